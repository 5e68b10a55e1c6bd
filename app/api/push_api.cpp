/*
 * Reads and writes the user's push-notification switch through the User/PushSettings request of a
 * fresh ApiHandler. The read gives the reply's `enabled` as true or false on success and an empty
 * optional otherwise. The write posts `enabled` and gives whether the reply succeeded. Both
 * results pass through orNeutral.
 */
#include "api/push_api.h"

#include "api/api_handler.h"
#include "api/reply_rules.h"
#include "engine/value/readers.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<std::optional<bool>> PushApi::getPushEnabled() {
  return orNeutral(applyRule(ApiHandler().request("PushSettings", "User"),
                             [](const Value& r) -> std::optional<bool> {
                               // A refused reply gives an empty optional rather than false, so
                               // callers can tell "unknown" apart from "off".
                               if (!isSuccess(r)) return std::nullopt;
                               return engine::isTrue(r["enabled"]);
                             }),
                   std::optional<bool>());
}

Future<bool> PushApi::setPushEnabled(bool enabled) {
  auto reply =
      ApiHandler().request("PushSettings", "User", {.params = Value::map({{"enabled", enabled}}), .isPost = true});
  return orNeutral(applyRule(std::move(reply), isSuccess), false);
}

}  // namespace quibs
