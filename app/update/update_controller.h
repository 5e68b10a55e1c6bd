// UpdateController: the newer version of the app that the service offers,
// as the last check that reached the service found it. One instance for
// the whole run, made on first use.
//
//   listenTo(UpdateController::instance()->available, [this] { setState(); });
//   if (UpdateController::instance()->available.value()) ...   // the settings dot
//
// `available` starts as none; only a check that reached the service
// replaces it, with its offer or with none (an offer that went away). Each
// offer is published as a new value: listeners hear it even when the same
// version is offered again.
//
// A check goes to the service only when none has reached it yet, or the
// last one that did is at least kCheckInterval old (on the loop's wall
// clock); a check that failed does not count, so the next resume asks
// again. A call while a check runs returns at once. Failures are silent.
// UI thread only.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "update/app_update.h"
#include "update/updates_api.h"

namespace quibs {

class UpdateController : public std::enable_shared_from_this<UpdateController> {
 public:
  static constexpr auto kCheckInterval = std::chrono::hours(6);

  // Made on first use; lives for the run.
  static const std::shared_ptr<UpdateController>& instance();
  // Tests: the next instance() is a new controller on the API base address
  // set then.
  static void resetForTesting();

  engine::Observable<std::optional<AppUpdate>> available;

  // The first call in a run starts a check; later calls do nothing.
  void init();
  // Asks the service when no check has reached it for 6 hours (the root
  // view calls it on every resume).
  engine::Future<void> _check();

 private:
  UpdateController() = default;

  // No check has reached the service yet, or the last one is old enough.
  [[nodiscard]] bool _isStale() const;

  // Its own client: the shared one belongs to the view tree.
  UpdatesApi _updatesApi;
  std::optional<engine::WallTime> _lastCheck;
  bool _initialized = false;
  bool _checking = false;
};

}  // namespace quibs
