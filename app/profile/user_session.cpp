/*
 * Turns a service session record into a UserSession, and a user-agent text into a device name and
 * platform. The app's own agents are recognised first. Any other agent is checked against two
 * ordered tables of browser and system marks, and the first match in each table names it.
 */
#include "profile/user_session.h"

#include <cstddef>
#include <tuple>

#include "engine/value/readers.h"
#include "services/utils/date_time.h"

namespace quibs {
namespace {

// A name and the one or two texts that reveal it.
struct Mark {
  std::string_view name;
  std::string_view text;
  std::string_view otherText = {};
};

// Order decides ties because firstMatch returns the first hit: an agent containing both "Edg" and
// "Chrome" is named Edge, and one containing "OPR" and "Chrome" is named Opera, so the more
// specific marks come first.
constexpr Mark kBrowsers[] = {
    {"Edge", "Edg"}, {"Opera", "OPR", "Opera"}, {"Chrome", "Chrome"}, {"Firefox", "Firefox"}, {"Safari", "Safari"}};
constexpr Mark kSystems[] = {{"Windows", "Windows"},
                             {"Android", "Android"},
                             {"iOS", "iPhone", "iPad"},
                             {"macOS", "Mac OS", "Macintosh"},
                             {"Linux", "Linux"}};

bool contains(std::string_view text, std::string_view part) {
  // An empty part never matches; otherwise a mark without `otherText` would match every agent,
  // because find of an empty text returns 0.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

// The name of the first mark the user agent contains (case-sensitive), or
// the empty text.
template <std::size_t N>
std::string_view firstMatch(std::string_view userAgent, const Mark (&marks)[N]) {
  for (const Mark& mark : marks) {
    if (contains(userAgent, mark.text) || contains(userAgent, mark.otherText)) return mark.name;
  }
  return {};
}

}  // namespace

UserSession UserSession::fromJson(const engine::Value& record) {
  UserSession session;
  std::tie(session.deviceName, session.platform) = parseUserAgent(engine::textOrEmpty(record["ua"]));

  const std::string city = engine::textOrEmpty(record["city"]);
  const std::string country = engine::textOrEmpty(record["country"]);
  // With city "Berlin" and an empty country this gives "Berlin"; with both empty no location is
  // set.
  std::string location = city;
  if (!location.empty() && !country.empty()) location += ", ";
  location += country;
  if (!location.empty()) session.location = std::move(location);

  session.id = engine::textOf(record["id"]);
  session.ip = engine::textOrEmpty(record["ip"]);
  session.lastActive = parseDateTime(engine::textOrEmpty(record["last_active"]));
  session.isCurrent = engine::isTrue(record["is_current"]);
  return session;
}

std::pair<std::string, std::string> UserSession::parseUserAgent(std::string_view userAgent) {
  // The app's own tags are checked first, so an app agent is never named after a browser it may
  // also mention.
  if (contains(userAgent, "Quibs (iOS)")) return {"iPhone / iPad", "iOS"};
  if (contains(userAgent, "Quibs (Android)")) return {"Android", "Android"};
  if (contains(userAgent, "Quibs (Web)")) return {"Quibs Web", "Web"};

  const std::string_view browser = firstMatch(userAgent, kBrowsers);
  const std::string_view system = firstMatch(userAgent, kSystems);
  std::string device;
  if (browser.empty() && system.empty()) {
    device = "Unknown device";
  } else if (browser.empty()) {
    device = system;
  } else if (system.empty()) {
    device = browser;
  } else {
    // Both found: the browser and the system joined by the separator, browser first.
    device = std::string(browser) + " \xE2\x80\xA2 " + std::string(system);
  }
  return {std::move(device), "Web"};
}

}  // namespace quibs
