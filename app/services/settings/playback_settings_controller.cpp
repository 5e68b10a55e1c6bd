#include "services/settings/playback_settings_controller.h"

#include "engine/store/preferences.h"

namespace quibs {
namespace {

std::shared_ptr<PlaybackSettingsController>& slot() {
  static std::shared_ptr<PlaybackSettingsController> controller;
  return controller;
}

}  // namespace

const std::shared_ptr<PlaybackSettingsController>& PlaybackSettingsController::instance() {
  auto& controller = slot();
  if (!controller) controller.reset(new PlaybackSettingsController());
  return controller;
}

void PlaybackSettingsController::resetForTesting() { slot().reset(); }

engine::Future<void> PlaybackSettingsController::init() {
  auto self = shared_from_this();
  auto preferences = co_await engine::Preferences::instance();
  speed.set(preferences->getDouble(kSpeedKey).value_or(1.0));
  autoplay.set(preferences->getBool(kAutoplayKey).value_or(true));
  shuffle.set(preferences->getBool(kShuffleKey).value_or(false));
}

engine::Future<void> PlaybackSettingsController::setSpeed(double value) {
  auto self = shared_from_this();
  speed.set(value);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setDouble(kSpeedKey, value);
}

engine::Future<void> PlaybackSettingsController::setShuffle(bool value) {
  auto self = shared_from_this();
  shuffle.set(value);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setBool(kShuffleKey, value);
}

engine::Future<void> PlaybackSettingsController::setAutoplay(bool value) {
  auto self = shared_from_this();
  autoplay.set(value);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setBool(kAutoplayKey, value);
}

}  // namespace quibs
