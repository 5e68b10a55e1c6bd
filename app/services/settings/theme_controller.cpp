/*
 * Keeps the theme mode as a setting stored under the mode's exact name, with `system` as the
 * fallback.
 */
#include "services/settings/theme_controller.h"

#include <utility>

namespace quibs {

ThemeController::ThemeController(PreferencesSource preferences)
    : mode(
          std::move(preferences), kPreferenceKey, [] { return ThemeMode::system; },
          namedCodec<ThemeMode>(
              {{ThemeMode::system, "system"}, {ThemeMode::light, "light"}, {ThemeMode::dark, "dark"}})) {}

}  // namespace quibs
