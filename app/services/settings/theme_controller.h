// ThemeController: which of the two themes the app shows, as an observable
// ThemeMode, kept in the preferences under "theme_mode" as "light", "dark"
// or "system". Only this class reads or writes that key.
//
//   co_await ThemeController::instance()->init();       // once, at start-up
//   ObservableBuilder<ThemeMode>{.observable = &ThemeController::instance()->mode, ...}
//   unawaited(ThemeController::instance()->setTheme(ThemeMode::dark));
//
// The mode starts as `system` (follow the platform's light or dark
// setting) and stays so until init() has read a stored choice. Failures of
// the preferences store are not caught here: they reach the caller.
#pragma once

#include <memory>

#include "engine/async/future.h"
#include "engine/async/observable.h"

namespace quibs {

enum class ThemeMode { system, light, dark };

class ThemeController : public std::enable_shared_from_this<ThemeController> {
 public:
  static constexpr const char* kPreferenceKey = "theme_mode";

  // Made on first use; lives for the run.
  static const std::shared_ptr<ThemeController>& instance();
  static void resetForTesting();

  // Observers hear only real changes.
  engine::Observable<ThemeMode> mode{ThemeMode::system};

  // Reads the stored choice: exactly "light" or "dark" picks that theme;
  // anything else, a missing value included, means `system` (also when
  // another mode was set before).
  [[nodiscard]] engine::Future<void> init();
  // Takes `value` at once, so the app re-themes before anything is stored,
  // then stores it, even when it did not change; completes once it is
  // written. A failing store fails the future; the mode stays changed.
  [[nodiscard]] engine::Future<void> setTheme(ThemeMode value);

 private:
  ThemeController() = default;
};

}  // namespace quibs
