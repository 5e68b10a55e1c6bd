/*
 * Sends a feedback message as a POST Feedback/Create request through the held ApiHandler, with the
 * diagnostics' fields merged into the same parameter map. applyRule with isSuccess reduces the
 * reply to a bool.
 */
#include "settings/feedback_api.h"

#include "services/rest/reply_rules.h"

namespace quibs {

engine::Future<bool> FeedbackApi::send(std::string kind, std::string message,
                                       std::optional<ReportDiagnostics> diagnostics) const {
  const engine::Value params = engine::Value::map({{"kind", kind}, {"message", message}});
  if (diagnostics) {
    const engine::Value extra = diagnostics->toParams();
    // The five diagnostic keys are set after kind and message. None of them shares a name with
    // those two, so nothing is overwritten.
    for (const auto& [key, value] : *extra.asMap()) params.set(key, value);
  }
  auto reply = api_.request("Create", "Feedback", {.params = params, .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

}  // namespace quibs
