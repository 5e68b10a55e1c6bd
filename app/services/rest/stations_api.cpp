/*
 * Wraps the Stations endpoints: listing and feed read a data list, reading, saving and subscribing
 * answer a copy of the whole reply, and deletion answers the success flag. create and update share
 * save, which flattens a StationDraft into request parameters.
 */
#include "services/rest/stations_api.h"

namespace quibs {
namespace {

using engine::Future;
using engine::Value;

// Joins ids with commas and no spaces: {"a","b","c"} gives "a,b,c", one id gives itself, and none
// gives the empty text.
std::string joinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += ids[i];
  }
  return text;
}

}  // namespace

Future<RecordList> StationsApi::list(StationListOptions options) const {
  const Value params = Value::map();
  if (options.userId) params.set("user_id", *options.userId);
  // `subscribed` is left out when false rather than sent as 0.
  if (options.subscribed) params.set("subscribed", 1);
  setIfNotEmpty(params, "lang", options.lang);
  // A successful reply whose list holds a non-object fails the call.
  return applyRule(api_.request("Index", "Stations", {.params = params}), dataList);
}

Future<std::optional<Value>> StationsApi::get(std::string stationId) const {
  return applyRule(api_.request("Get", "Stations", {.params = Value::map({{"id", stationId}})}), replyCopy);
}

Future<RecordList> StationsApi::feed(std::string stationId, StationFeedOptions options) const {
  auto reply = api_.request("Feed", "Stations",
                            {.params = Value::map({{"station_id", stationId}, {"limit", options.limit}, {"page", 1}})});
  return applyRule(std::move(reply), dataList);
}

Future<std::optional<Value>> StationsApi::create(StationDraft draft) const { return save("Create", draft); }

Future<std::optional<Value>> StationsApi::update(std::string stationId, StationDraft draft) const {
  return save("Update", draft, std::move(stationId));
}

Future<std::optional<Value>> StationsApi::subscribe(std::string stationId) const {
  auto reply =
      api_.request("Subscribe", "Stations", {.params = Value::map({{"station_id", stationId}}), .isPost = true});
  return applyRule(std::move(reply), replyCopy);
}

Future<bool> StationsApi::delete_(std::string stationId) const {
  auto reply = api_.request("Delete", "Stations", {.params = Value::map({{"id", stationId}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

Future<std::optional<Value>> StationsApi::save(std::string action, const StationDraft& draft,
                                               std::optional<std::string> id) const {
  const Value params = Value::map();
  // Only update passes an id; create sends the same parameters without it.
  if (id) params.set("id", *id);
  params.set("name", draft.name);
  // visibility is a text, never a bool: true gives "public", false "private".
  params.set("visibility", draft.isPublic ? "public" : "private");
  params.set("tag_ids", joinIds(draft.tagIds));
  params.set("author_ids", joinIds(draft.authorIds));
  params.set("quib_ids", joinIds(draft.quibIds));
  return applyRule(api_.request(std::move(action), "Stations", {.params = params, .isPost = true}), replyCopy);
}

}  // namespace quibs
