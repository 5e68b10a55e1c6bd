// FeedMode and FeedModeController: what the home feed shows to a signed-in
// listener who has subscriptions (everything mixed, only the subscriptions,
// or recommendations), kept in the preferences under "feed_mode".
//
//   co_await FeedModeController::instance()->init();           // once, at start-up
//   listenTo(FeedModeController::instance()->mode, [this] { reload(); });
//   unawaited(FeedModeController::instance()->set(FeedMode::subscriptions));
//
// Only this class reads or writes "feed_mode". `hasSubscriptions` is never
// stored: it starts false in every run and the home feed sets it from each
// first page it loads, so the choice is offered only once the service said
// the user has subscriptions. Failures of the preferences store are not
// caught here: they reach the caller. UI thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/async/future.h"
#include "engine/async/observable.h"

namespace quibs {

// In this order; a value's name is what is stored and what the home feed
// sends as its `mode` parameter.
enum class FeedMode { mixed, subscriptions, recommendations };

// "mixed", "subscriptions", "recommendations".
[[nodiscard]] std::string_view nameOf(FeedMode mode);
// The mode whose name is exactly `name` (case counts); `mixed` for any
// other text and for none.
[[nodiscard]] FeedMode feedModeFromName(std::optional<std::string_view> name);

class FeedModeController : public std::enable_shared_from_this<FeedModeController> {
 public:
  static constexpr const char* kPreferenceKey = "feed_mode";

  // Made on first use; lives for the run.
  static const std::shared_ptr<FeedModeController>& instance();
  static void resetForTesting();

  // The chosen mode; `mixed` until init() has read a stored one. Observers
  // hear only real changes.
  engine::Observable<FeedMode> mode{FeedMode::mixed};
  // The service reported subscriptions for the signed-in user on the home
  // feed's last first page.
  engine::Observable<bool> hasSubscriptions{false};

  // Reads the stored name (feedModeFromName of it; a value that is not a
  // text counts as none).
  [[nodiscard]] engine::Future<void> init();
  // The mode already chosen: nothing happens, nothing is written. Otherwise
  // `mode` changes at once (its listeners run before the write), then the
  // name is stored; completes once it is written.
  [[nodiscard]] engine::Future<void> set(FeedMode value);

 private:
  FeedModeController() = default;
};

}  // namespace quibs
