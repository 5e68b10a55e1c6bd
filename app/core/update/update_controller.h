// UpdateController: the newer version of the app that the service offers,
// as the last check that reached the service found it. One instance for
// the whole run, made on first use.
//
//   listenTo(UpdateController::instance()->available, [this] { setState(); });
//   if (UpdateController::instance()->available.value()) ...   // the settings dot
//
// `available` starts as none; only a check that reached the service
// replaces it, with its offer or with none (an offer that went away).
// UI thread only.
#pragma once

#include <memory>
#include <optional>

#include "core/update/app_update.h"
#include "engine/async/observable.h"

namespace quibs {

class UpdateController {
 public:
  // Made on first use; lives for the run.
  static const std::shared_ptr<UpdateController>& instance();

  engine::Observable<std::optional<AppUpdate>> available;

 private:
  UpdateController() = default;
};

}  // namespace quibs
