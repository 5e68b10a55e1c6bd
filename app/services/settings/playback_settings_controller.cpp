/*
 * Builds the three playback settings on one preferences source with their defaults, and loads them
 * one after another.
 */
#include "services/settings/playback_settings_controller.h"

namespace quibs {

PlaybackSettingsController::PlaybackSettingsController(PreferencesSource preferences)
    : autoplay(
          preferences, kAutoplayKey, [] { return true; }, boolCodec()),
      speed(
          preferences, kSpeedKey, [] { return 1.0; }, doubleCodec()),
      shuffle(
          preferences, kShuffleKey, [] { return false; }, boolCodec()) {}

engine::Future<void> PlaybackSettingsController::init() {
  // Keeps the controller alive across the awaits, so the settings are still there when each load
  // resumes.
  auto self = shared_from_this();
  co_await speed.load();
  co_await autoplay.load();
  co_await shuffle.load();
}

}  // namespace quibs
