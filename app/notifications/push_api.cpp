/*
 * Reads and sets the user's push setting with one User/PushSettings request each, and passes each
 * reply through applyRule to get the value returned.
 */
#include "notifications/push_api.h"

#include "engine/value/readers.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<std::optional<bool>> PushApi::getPushEnabled() const {
  return applyRule(api_.request("PushSettings", "User"), [](const Value& r) -> std::optional<bool> {
    // A refusal gives no value rather than false, so callers can tell "off" from "refused".
    if (!isSuccess(r)) return std::nullopt;
    return engine::isTrue(r["enabled"]);
  });
}

Future<bool> PushApi::setPushEnabled(bool enabled) const {
  auto reply = api_.request("PushSettings", "User", {.params = Value::map({{"enabled", enabled}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

}  // namespace quibs
