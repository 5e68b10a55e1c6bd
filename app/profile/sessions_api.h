// SessionsApi: the signed-in devices of the user. Static calls; each makes
// its own ApiHandler on the API base address.
//
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "profile/user_session.h"

namespace quibs {

class SessionsApi {
 public:
  SessionsApi() = delete;

  // GET User/Sessions: one session for each object item of a `data` list,
  // in order (other items skipped; an empty list when `data` is not a list).
  // None when `success` is not true.
  [[nodiscard]] static engine::Future<std::optional<std::vector<UserSession>>> getSessions();
  // POST User/RevokeSession (`session_id`): whether `success` is true.
  [[nodiscard]] static engine::Future<bool> revokeSession(std::string sessionId);
  // POST User/RevokeOtherSessions: whether `success` is true.
  [[nodiscard]] static engine::Future<bool> revokeOtherSessions();
};

}  // namespace quibs
