/*
 * Wraps the three User session endpoints of the ApiHandler it holds. Each request's reply goes
 * through applyRule: isSuccess decides success for the two revoke calls, and the list call reads
 * `data` only after isSuccess passes.
 */
#include "profile/sessions_api.h"

#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

using engine::Future;
using engine::Value;
using SessionList = std::optional<std::vector<UserSession>>;

Future<SessionList> SessionsApi::getSessions() const {
  return applyRule(api_.request("Sessions", "User"), [](const Value& r) -> SessionList {
    if (!isSuccess(r)) return std::nullopt;
    std::vector<UserSession> sessions;
    const Value& data = r["data"];
    // A successful reply without a `data` list gives an empty list, not none, so the sheet shows
    // its empty state rather than the failure.
    if (!data.isList()) return sessions;
    for (const Value& item : *data.asList()) {
      // Items that are not maps are skipped, so the result can be shorter than the reply's list.
      if (item.isMap()) sessions.push_back(UserSession::fromJson(item));
    }
    return sessions;
  });
}

Future<bool> SessionsApi::revokeSession(std::string sessionId) const {
  auto reply =
      api_.request("RevokeSession", "User", {.params = Value::map({{"session_id", sessionId}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

Future<bool> SessionsApi::revokeOtherSessions() const {
  return applyRule(api_.request("RevokeOtherSessions", "User", {.isPost = true}), isSuccess);
}

}  // namespace quibs
