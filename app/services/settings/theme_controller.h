// ThemeController: which of the two themes the app shows, as an observable
// ThemeMode, kept in the preferences under "theme_mode" as "light", "dark"
// or "system". Only this class reads or writes that key. The root makes one
// for the run and provides it (AppScope):
//
//   ObservableBuilder<ThemeMode>{.observable = &read<ThemeController>(context).mode, ...}
//   unawaited(read<ThemeController>(context).setTheme(ThemeMode::dark));
//
// The mode starts as `system` (follow the platform's light or dark
// setting) and stays so until init() has read a stored choice. Failures of
// the preferences store are not caught here: they reach the caller.
#pragma once

#include "engine/async/future.h"
#include "services/settings/persisted_setting.h"

namespace quibs {

enum class ThemeMode { system, light, dark };

class ThemeController {
 public:
  static constexpr const char* kPreferenceKey = "theme_mode";

  explicit ThemeController(PreferencesSource preferences);

  // Observers hear only real changes.
  PersistedSetting<ThemeMode> mode;

  // Reads the stored choice: exactly "light" or "dark" picks that theme;
  // anything else, a missing value included, means `system` (also when
  // another mode was set before).
  [[nodiscard]] engine::Future<void> init() { return mode.load(); }
  // Takes `value` at once, so the app re-themes before anything is stored,
  // then stores it, even when it did not change; completes once it is
  // written. A failing store fails the future; the mode stays changed.
  [[nodiscard]] engine::Future<void> setTheme(ThemeMode value) { return mode.store(value); }
};

}  // namespace quibs
