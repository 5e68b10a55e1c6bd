// ReportsApi: reporting a quib, comment, user or station to the moderators.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"

namespace quibs {

// One report, in the order of the request's parameters.
struct ReportRequest {
  // "quib", "comment", "user" or "station".
  std::string entityType;
  std::string entityId;
  // The reason's code.
  std::string reason;
  // The reporter's comment; sent only when not empty.
  std::string details;
};

class ReportsApi {
 public:
  explicit ReportsApi(ApiHandler api) : api_(std::move(api)) {}

  // POST Reports/Create: `entity_type`, `entity_id`, `reason`, `details`
  // when not empty. Whether `success` is true.
  [[nodiscard]] engine::Future<bool> create(ReportRequest report) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
