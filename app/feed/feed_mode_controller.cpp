/*
 * Maps feed modes to and from their stored names and keeps the chosen mode as a preference.
 * Missing or unknown names become mixed, and the controller's preference uses the same names
 * through a codec built from kModes, defaulting to mixed.
 */
#include "feed/feed_mode_controller.h"

#include <string>
#include <utility>
#include <vector>

namespace quibs {
namespace {

// Both name parsing and the codec iterate this list, so a mode absent here is never parsed or
// stored.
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

FeedModeController::FeedModeController(PreferencesSource preferences)
    : mode(
          std::move(preferences), kPreferenceKey, [] { return FeedMode::mixed; },
          [] {
            std::vector<std::pair<FeedMode, std::string>> names;
            for (FeedMode value : kModes) names.emplace_back(value, std::string(nameOf(value)));
            return namedCodec<FeedMode>(std::move(names));
          }()) {}

engine::Future<void> FeedModeController::set(FeedMode value) {
  // An unchanged value skips the write and returns an already completed future.
  if (mode.value() == value) return engine::readyFuture();
  return mode.store(value);
}

}  // namespace quibs
