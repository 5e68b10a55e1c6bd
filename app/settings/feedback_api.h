// FeedbackApi: a message to the service's team, signed in or not.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"
#include "settings/report_diagnostics.h"

namespace quibs {

class FeedbackApi {
 public:
  explicit FeedbackApi(ApiHandler api) : api_(std::move(api)) {}

  // POST Feedback/Create: `kind` ("bug", "idea", "other"), `message`, then
  // the diagnostics' parameters when given. Whether `success` is true.
  [[nodiscard]] engine::Future<bool> send(std::string kind, std::string message,
                                          std::optional<ReportDiagnostics> diagnostics = std::nullopt) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
