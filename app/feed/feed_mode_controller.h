// FeedMode and FeedModeController: what the home feed shows to a signed-in
// listener who has subscriptions (everything mixed, only the subscriptions,
// or recommendations), kept in the preferences under "feed_mode".
//
//   FeedModeController& modes = read<FeedModeController>(context);   // the root provides it
//   listenTo(modes.mode, [this] { reload(); });
//   unawaited(modes.set(FeedMode::subscriptions));
//
// Only this class reads or writes "feed_mode". `hasSubscriptions` is never
// stored: it starts false in every run and the home feed sets it from each
// first page it loads, so the choice is offered only once the service said
// the user has subscriptions. Failures of the preferences store are not
// caught here: they reach the caller. UI thread only.
#pragma once

#include <optional>
#include <string_view>

#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "services/settings/persisted_setting.h"

namespace quibs {

// In this order; a value's name is what is stored and what the home feed
// sends as its `mode` parameter.
enum class FeedMode { mixed, subscriptions, recommendations };

// "mixed", "subscriptions", "recommendations".
[[nodiscard]] std::string_view nameOf(FeedMode mode);
// The mode whose name is exactly `name` (case counts); `mixed` for any
// other text and for none.
[[nodiscard]] FeedMode feedModeFromName(std::optional<std::string_view> name);

class FeedModeController {
 public:
  static constexpr const char* kPreferenceKey = "feed_mode";

  explicit FeedModeController(PreferencesSource preferences);

  // The chosen mode; `mixed` until init() has read a stored one. Observers
  // hear only real changes.
  PersistedSetting<FeedMode> mode;
  // The service reported subscriptions for the signed-in user on the home
  // feed's last first page.
  engine::Observable<bool> hasSubscriptions{false};

  // Reads the stored name (feedModeFromName of it; a value that is not a
  // text counts as none).
  [[nodiscard]] engine::Future<void> init() { return mode.load(); }
  // The mode already chosen: nothing happens, nothing is written. Otherwise
  // `mode` changes at once (its listeners run before the write), then the
  // name is stored; completes once it is written.
  [[nodiscard]] engine::Future<void> set(FeedMode value);
};

}  // namespace quibs
