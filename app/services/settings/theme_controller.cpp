#include "services/settings/theme_controller.h"

#include <optional>
#include <string>

#include "engine/store/preferences.h"

namespace quibs {
namespace {

std::shared_ptr<ThemeController>& slot() {
  static std::shared_ptr<ThemeController> controller;
  return controller;
}

const char* storedName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return "light";
    case ThemeMode::dark:
      return "dark";
    case ThemeMode::system:
      break;
  }
  return "system";
}

// Exact names only: "Light" or "DARK" were never written by us.
ThemeMode modeFromStored(const std::optional<std::string>& stored) {
  if (stored == "light") return ThemeMode::light;
  if (stored == "dark") return ThemeMode::dark;
  return ThemeMode::system;
}

}  // namespace

const std::shared_ptr<ThemeController>& ThemeController::instance() {
  auto& controller = slot();
  if (!controller) controller.reset(new ThemeController());
  return controller;
}

void ThemeController::resetForTesting() { slot().reset(); }

engine::Future<void> ThemeController::init() {
  auto self = shared_from_this();
  auto preferences = co_await engine::Preferences::instance();
  mode.set(modeFromStored(preferences->getString(kPreferenceKey)));
}

engine::Future<void> ThemeController::setTheme(ThemeMode value) {
  auto self = shared_from_this();
  mode.set(value);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setString(kPreferenceKey, storedName(value));
}

}  // namespace quibs
