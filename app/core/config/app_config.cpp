/*
 * Builds the service URLs the app uses from one base address: QUIBS_API_BASE from the environment
 * when set and not empty, else the build's QUIBS_API_BASE_URL, with a trailing slash added if it
 * is missing. Tests may swap the base and clear the avatar versions. A per-user counter adds
 * "&v=<n>" to avatar URLs once bumped.
 */
#include "core/config/app_config.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/value/readers.h"

#ifndef QUIBS_API_BASE_URL
#define QUIBS_API_BASE_URL "https://api.quibs.example/"
#endif

namespace quibs {
namespace {

// For example "x" gives "x/" and "" gives "/".
std::string withTrailingSlash(std::string url) {
  if (url.empty() || url.back() != '/') url.push_back('/');
  return url;
}

std::string configuredBaseUrl() {
  if (const char* local = std::getenv("QUIBS_API_BASE"); local && *local) return withTrailingSlash(local);
  return withTrailingSlash(QUIBS_API_BASE_URL);
}

std::optional<std::string>& testBaseUrl() {
  static std::optional<std::string> url;
  return url;
}

std::map<std::string, std::int64_t>& avatarVersions() {
  static std::map<std::string, std::int64_t> versions;
  return versions;
}

}  // namespace

const std::string& AppConfig::apiBaseUrl() {
  if (testBaseUrl()) return *testBaseUrl();
  // Computed once, on the first call made without a test override; later changes to the
  // environment are not seen.
  static const std::string url = configuredBaseUrl();
  return url;
}

std::string AppConfig::avatarUrl() { return apiBaseUrl() + "User/Avatar?user_id="; }

std::string AppConfig::defaultArtworkUrl() { return apiBaseUrl() + "static/images/default_artwork.jpg"; }

std::string AppConfig::defaultArtworkInversedUrl() {
  return apiBaseUrl() + "static/images/default_artwork_inversed.jpg";
}

std::string AppConfig::avatarUrlFor(const engine::Value& userId) {
  const std::string id = engine::textOrEmpty(userId);
  std::string url = avatarUrl() + id;
  // An id of 42 bumped twice gives an avatar URL ending in "user_id=42&v=2"; an id never bumped
  // gets no "&v".
  if (auto it = avatarVersions().find(id); it != avatarVersions().end()) url += "&v=" + std::to_string(it->second);
  return url;
}

void AppConfig::bumpAvatarVersion(const engine::Value& userId) { ++avatarVersions()[engine::textOrEmpty(userId)]; }

void AppConfig::setApiBaseUrlForTesting(const std::string* url) {
  if (url) {
    testBaseUrl() = withTrailingSlash(*url);
  } else {
    testBaseUrl().reset();
  }
}

void AppConfig::resetAvatarVersionsForTesting() { avatarVersions().clear(); }

}  // namespace quibs
