#include "feed/feed_mode_controller.h"

#include <string>

#include "engine/store/preferences.h"

namespace quibs {
namespace {

std::shared_ptr<FeedModeController>& slot() {
  static std::shared_ptr<FeedModeController> controller;
  return controller;
}

constexpr FeedMode kModes[] = {FeedMode::mixed, FeedMode::subscriptions, FeedMode::recommendations};

}  // namespace

std::string_view nameOf(FeedMode mode) {
  switch (mode) {
    case FeedMode::mixed:
      return "mixed";
    case FeedMode::subscriptions:
      return "subscriptions";
    case FeedMode::recommendations:
      return "recommendations";
  }
  return "mixed";  // not reached: every value is handled above
}

FeedMode feedModeFromName(std::optional<std::string_view> name) {
  if (!name) return FeedMode::mixed;
  for (FeedMode mode : kModes) {
    if (nameOf(mode) == *name) return mode;
  }
  return FeedMode::mixed;
}

const std::shared_ptr<FeedModeController>& FeedModeController::instance() {
  auto& controller = slot();
  if (!controller) controller.reset(new FeedModeController());
  return controller;
}

void FeedModeController::resetForTesting() { slot().reset(); }

engine::Future<void> FeedModeController::init() {
  auto self = shared_from_this();
  auto preferences = co_await engine::Preferences::instance();
  const std::optional<std::string> stored = preferences->getString(kPreferenceKey);
  mode.set(feedModeFromName(stored ? std::optional<std::string_view>(*stored) : std::nullopt));
}

engine::Future<void> FeedModeController::set(FeedMode value) {
  auto self = shared_from_this();
  if (mode.value() == value) co_return;
  mode.set(value);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setString(kPreferenceKey, std::string(nameOf(value)));
}

}  // namespace quibs
