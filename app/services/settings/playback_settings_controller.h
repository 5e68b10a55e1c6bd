// PlaybackSettingsController: the speed, autoplay and shuffle settings as
// observable values, kept in the preferences ("playback_speed",
// "playback_autoplay", "playback_shuffle"). The root makes one for the run
// and provides it (AppScope); what plays a list without a view is handed it.
//
// It only stores and announces; queue loads and the feed pager apply the
// values to the player. Until init() has run the values are the defaults
// (speed 1.0, autoplay on, shuffle off). Failures of the preferences store
// reach the caller; a setter that fails to store has already changed its
// value, which stays changed for the run.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/future.h"
#include "services/settings/persisted_setting.h"

namespace quibs {

class PlaybackSettingsController : public std::enable_shared_from_this<PlaybackSettingsController> {
 public:
  static constexpr const char* kSpeedKey = "playback_speed";
  static constexpr const char* kAutoplayKey = "playback_autoplay";
  static constexpr const char* kShuffleKey = "playback_shuffle";

  // With the defaults; init() needs it held by a shared_ptr.
  explicit PlaybackSettingsController(PreferencesSource preferences);

  PersistedSetting<bool> autoplay;
  // Any factor is kept as given; it is not matched against `speeds`.
  PersistedSetting<double> speed;
  // The speeds offered to the user, in this order.
  static inline const std::vector<double> speeds{0.5, 1.0, 1.25, 1.5, 2.0, 5.0, 10.0};
  PersistedSetting<bool> shuffle;

  // Loads the stored values (defaults for what is not stored).
  [[nodiscard]] engine::Future<void> init();
  // Each sets its value at once (listeners run before it is stored), then
  // stores it, even when it did not change; completes once it is written.
  [[nodiscard]] engine::Future<void> setSpeed(double value) { return speed.store(value); }
  [[nodiscard]] engine::Future<void> setShuffle(bool value) { return shuffle.store(value); }
  [[nodiscard]] engine::Future<void> setAutoplay(bool value) { return autoplay.store(value); }
};

}  // namespace quibs
