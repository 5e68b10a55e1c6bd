/*
 * Wraps the service's User endpoints and the Quibs delete call for the profile screens. Each
 * method builds its parameters as a Value map, sends them through the held ApiHandler, and passes
 * the reply future to applyRule. The rule is either one of the shared ones or a lambda that reads
 * `data`. updateProfile alone goes through the sendProfile coroutine, which picks between a plain
 * request and a multipart upload. A failure of the request or of a rule reaches the returned
 * future.
 */
#include "services/rest/profile_api.h"

#include "engine/value/json.h"

namespace quibs {
namespace {

using engine::Future;
using engine::Value;

// A coroutine, so that a map that cannot be written as JSON fails through
// the future, as a failed request does.
Future<std::optional<Value>> sendProfile(ApiHandler api, ProfileUpdate update) {
  // The three collections are sent as JSON text; the four text fields go as they are.
  const Value fields = Value::map({{"display_name", update.displayName},
                                   {"description", update.description},
                                   {"website", update.website},
                                   {"username", update.username},
                                   {"activity_visibility", engine::toJson(update.activityVisibility)},
                                   {"interests", engine::toJson(update.interests)},
                                   {"languages", engine::toJson(update.languages)}});
  // The request is made outside the co_await expression: GCC 12 destroys
  // some temporaries of a co_await expression twice.
  auto sent = update.avatarBytes
                  ? api.multipartRequest("Patch", "avatar", "User", fields,
                                         {.fileBytes = std::move(update.avatarBytes), .fileName = "avatar.jpg"})
                  : api.request("Patch", "User", {.params = fields, .isPost = true});
  // `sent` is the upload when avatar bytes were given, which moves them out of `update`, and a
  // plain POST otherwise; both answer the decoded reply.
  const Value reply = co_await sent;
  if (!isSuccess(reply)) co_return std::nullopt;
  const Value& data = reply["data"];
  // Unlike getProfile, a non-object `data` on success is not a failure here: it gives an empty
  // map.
  co_return data.isMap() ? data.shallowCopy() : Value::map();
}

}  // namespace

Future<Value> ProfileApi::getProfile(std::string username) const {
  if (username.empty()) return Future<Value>::ready(Value::map());
  auto reply = api_.request("Profile", "User", {.params = Value::map({{"username", username}})});
  return applyRule(std::move(reply), [](const Value& r) {
    const Value& data = r["data"];
    // A refusal or a null `data` gives an empty map; only a `data` of another kind fails, through
    // unexpectedData.
    if (!isSuccess(r) || data.isNull()) return Value::map();
    if (!data.isMap()) std::rethrow_exception(unexpectedData());
    // The profile screen edits its follow and block members in place.
    return data.shallowCopy();
  });
}

Future<RecordList> ProfileApi::getActivity(std::string userId, int offset, std::optional<std::string> filter) const {
  const Value params = Value::map({{"user_id", userId}, {"offset", offset}, {"limit", 20}});
  // The filter is added whenever it is given, so an empty text is still sent, unlike
  // setIfNotEmpty.
  if (filter) params.set("filter", *filter);
  return applyRule(api_.request("Activity", "User", {.params = params}), dataItems);
}

Future<RecordList> ProfileApi::getBookmarks(int offset) const {
  auto reply = api_.request("Bookmarks", "User", {.params = Value::map({{"offset", offset}, {"limit", 20}})});
  return applyRule(std::move(reply), dataItems);
}

Future<RecordList> ProfileApi::getFollows(std::string userId, std::string type, int offset) const {
  auto reply =
      api_.request("Follows", "User",
                   {.params = Value::map({{"user_id", userId}, {"type", type}, {"offset", offset}, {"limit", 30}})});
  // dataList fails the call if any list item is not an object, whereas getActivity and
  // getBookmarks keep items of any kind.
  return applyRule(std::move(reply), dataList);
}

Future<std::optional<Value>> ProfileApi::follow(std::string userId) const {
  auto reply = api_.request("Follow", "User", {.params = Value::map({{"user_id", userId}}), .isPost = true});
  return applyRule(std::move(reply), replyCopy);
}

Future<std::optional<Value>> ProfileApi::block(std::string userId) const {
  auto reply = api_.request("Block", "User", {.params = Value::map({{"user_id", userId}}), .isPost = true});
  return applyRule(std::move(reply), replyCopy);
}

Future<RecordList> ProfileApi::blocked() const {
  return applyRule(api_.request("Blocked", "User"), [](const Value& r) {
    // `success` is not looked at: the list is read from whatever came.
    RecordList users;
    const Value& data = r["data"];
    if (!data.isList()) return users;
    for (const Value& item : *data.asList()) {
      if (item.isMap()) users.push_back(item.shallowCopy());
    }
    return users;
  });
}

Future<std::optional<Value>> ProfileApi::updateProfile(ProfileUpdate update) const {
  // `api_` is passed by value, so the coroutine frame owns its own handler while suspended, apart
  // from this ProfileApi.
  return sendProfile(api_, std::move(update));
}

Future<bool> ProfileApi::deleteAccount() const {
  // The bool is just the success flag; the rest of the reply is dropped.
  return applyRule(api_.request("DeleteAccount", "User", {.isPost = true}), isSuccess);
}

Future<bool> ProfileApi::deleteQuib(std::string quibId) const {
  auto reply = api_.request("Delete", "Quibs", {.params = Value::map({{"quib_id", quibId}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

}  // namespace quibs
