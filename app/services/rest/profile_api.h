// ProfileApi: profiles, activity, bookmarks, following and blocking, and the
// signed-in user's own profile, quibs and account.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

// What updateProfile sends, in the order of the request's parameters.
struct ProfileUpdate {
  std::string displayName;
  std::string description;
  std::string website;
  std::string username;
  // Activity kind → shown to others; sent as JSON text.
  engine::Value activityVisibility = engine::Value::map();
  // Interest ids and language codes; each sent as a JSON array text.
  engine::Value interests = engine::Value::list();
  engine::Value languages = engine::Value::list();
  // A new picture (JPEG bytes); with one the update is an upload.
  std::optional<std::string> avatarBytes;
};

class ProfileApi {
 public:
  explicit ProfileApi(ApiHandler api) : api_(std::move(api)) {}

  // GET User/Profile (`username`): a copy of `data` (which must be an
  // object) when `success` is true and `data` is set; otherwise an empty
  // object. An empty name answers an empty object without a request.
  [[nodiscard]] engine::Future<engine::Value> getProfile(std::string username) const;
  // GET User/Activity: `user_id`, `offset`, `limit` 20, `filter` when given
  // (like, comment, share or station). The items of a `data` list as they
  // are.
  [[nodiscard]] engine::Future<RecordList> getActivity(std::string userId, int offset,
                                                       std::optional<std::string> filter = std::nullopt) const;
  // GET User/Bookmarks: `offset`, `limit` 20; the signed-in user's. As
  // getActivity.
  [[nodiscard]] engine::Future<RecordList> getBookmarks(int offset) const;
  // GET User/Follows: `user_id`, `type` ("followers" or "following"),
  // `offset`, `limit` 30. Data list.
  [[nodiscard]] engine::Future<RecordList> getFollows(std::string userId, std::string type, int offset) const;
  // POST User/Follow (`user_id`), a toggle: a copy of the reply (with
  // `following` and `followers_count`), or none.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> follow(std::string userId) const;
  // POST User/Block (`user_id`), a toggle: a copy of the reply (with
  // `blocked`), or none.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> block(std::string userId) const;
  // GET User/Blocked: a copy of each object item of a `data` list, other
  // items skipped, whatever `success` says.
  [[nodiscard]] engine::Future<RecordList> blocked() const;
  // POST User/Patch, or an upload with the main file "avatar"
  // ("avatar.jpg"): when `success` is true, a copy of the profile as the
  // service stored it (`data`; an empty object when it is not an object),
  // which may differ from what was sent (the user name is trimmed);
  // otherwise none.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> updateProfile(ProfileUpdate update) const;
  // POST User/DeleteAccount: whether `success` is true.
  [[nodiscard]] engine::Future<bool> deleteAccount() const;
  // POST Quibs/Delete (`quib_id`): whether `success` is true.
  [[nodiscard]] engine::Future<bool> deleteQuib(std::string quibId) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
