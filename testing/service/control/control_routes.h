// The control endpoint under /__control/, for tests only (the app never
// calls it): faults, token expiry and revocation, moderation decisions,
// notifications, the update offer, the clock, the request log, extra users
// and a reset.
// See docs/service.md for the calls.
#pragma once

#include <filesystem>
#include <functional>

#include <httplib.h>

#include "control/fault_plan.h"
#include "control/request_log.h"
#include "service/context.h"

namespace quibs_service {

struct ControlDeps {
  ServiceContext& context;
  FaultPlan& faults;
  RequestLog& log;
  std::filesystem::path statePath;  // empty: nothing is saved
  std::function<void()> resetData;  // reseeds; called with the store locked
};

void addControlRoutes(httplib::Server& server, ControlDeps& deps);

}  // namespace quibs_service
