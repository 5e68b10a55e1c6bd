// UpdateController: the newer version of the app that the service offers,
// as the last check that reached the service found it. The root makes one
// for the run on the REST client and the interface language, and provides
// it (AppScope).
//
//   listenTo(read<UpdateController>(context).available, [this] { setState(); });
//   if (updates.available.value()) ...   // the settings dot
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
#include "services/settings/language_controller.h"
#include "update/app_update.h"
#include "update/updates_api.h"

namespace quibs {

class UpdateController : public std::enable_shared_from_this<UpdateController> {
 public:
  static constexpr auto kCheckInterval = std::chrono::hours(6);

  // Checks through `api`, sending the present code of `language`. Held by a
  // shared_ptr (a check holds it).
  UpdateController(UpdatesApi api, std::shared_ptr<const LanguageController> language);

  engine::Observable<std::optional<AppUpdate>> available;

  // The first call in a run starts a check; later calls do nothing.
  void init();
  // Asks the service when no check has reached it for 6 hours (the root
  // view calls it on every resume).
  engine::Future<void> check();

 private:
  // No check has reached the service yet, or the last one is old enough.
  [[nodiscard]] bool isStale() const;

  UpdatesApi updatesApi_;
  std::shared_ptr<const LanguageController> language_;
  std::optional<engine::WallTime> lastCheck_;
  bool initialized_ = false;
  bool checking_ = false;
};

}  // namespace quibs
