/*
 * Builds the report's parameters, posts them to Reports/Create and resolves to whether the reply's
 * success is true.
 */
#include "report/reports_api.h"

#include "services/rest/reply_rules.h"

namespace quibs {

engine::Future<bool> ReportsApi::create(ReportRequest report) const {
  const engine::Value params = engine::Value::map(
      {{"entity_type", report.entityType}, {"entity_id", report.entityId}, {"reason", report.reason}});
  // details joins the map only when the reporter wrote something.
  setIfNotEmpty(params, "details", report.details);
  auto reply = api_.request("Create", "Reports", {.params = params, .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

}  // namespace quibs
