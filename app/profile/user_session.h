// UserSession: one signed-in device of the user, as the sessions list shows
// it, parsed from the service's session record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/async/event_loop.h"
#include "engine/value/value.h"

namespace quibs {

struct UserSession {
  // The record's `id` in its text form ("null" when missing).
  std::string id;
  // A readable device or browser name, and the platform's name.
  std::string deviceName;
  std::string platform;
  // The address as the service reports it; empty when missing.
  std::string ip;
  // City and country, the non-empty ones joined with ", "; none when both
  // are empty.
  std::optional<std::string> location;
  // Last activity; none when missing or unreadable.
  std::optional<engine::WallTime> lastActive;
  // This device's own session.
  bool isCurrent = false;

  // Reads a session record; a missing `ua`, `city`, `country`, `ip` or
  // `last_active` counts as the empty text. Never fails.
  [[nodiscard]] static UserSession fromJson(const engine::Value& record);

  // (device name, platform) of a user-agent text. The service's own apps
  // name themselves ("Quibs (iOS)", "Quibs (Android)", "Quibs (Web)");
  // anything else is "Web", named after its browser and system:
  // "Chrome • Windows", "Firefox", "Linux", or "Unknown device".
  [[nodiscard]] static std::pair<std::string, std::string> parseUserAgent(std::string_view userAgent);
};

}  // namespace quibs
