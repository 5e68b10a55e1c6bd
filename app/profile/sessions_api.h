// SessionsApi: the signed-in devices of the user, through the ApiHandler it
// was made with.
//
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "profile/user_session.h"
#include "services/rest/api_handler.h"

namespace quibs {

class SessionsApi {
 public:
  explicit SessionsApi(ApiHandler api) : api_(std::move(api)) {}

  // GET User/Sessions: one session for each object item of a `data` list,
  // in order (other items skipped; an empty list when `data` is not a list).
  // None when `success` is not true.
  [[nodiscard]] engine::Future<std::optional<std::vector<UserSession>>> getSessions() const;
  // POST User/RevokeSession (`session_id`): whether `success` is true.
  [[nodiscard]] engine::Future<bool> revokeSession(std::string sessionId) const;
  // POST User/RevokeOtherSessions: whether `success` is true.
  [[nodiscard]] engine::Future<bool> revokeOtherSessions() const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
