/*
 * Builds the app's addresses from build settings, each given a default here when the build sets
 * none. The API base may come from the QUIBS_API_BASE variable instead, and is read once into a
 * static. Every base and web address goes through withTrailingSlash, so the paths appended later
 * need no separator. A user's picture address carries that id's counter from avatarVersions_.
 */
#include "services/settings/app_config.h"

#include <cstdlib>
#include <string>

#include "engine/value/readers.h"

#ifndef QUIBS_API_BASE_URL
#define QUIBS_API_BASE_URL "https://api.quibs.example/"
#endif
#ifndef QUIBS_WEB_URL
#define QUIBS_WEB_URL "https://quibs.example/"
#endif
#ifndef QUIBS_LEGAL_URL
#define QUIBS_LEGAL_URL "https://quibs.example/"
#endif
#ifndef QUIBS_SIGNIN_BOT
#define QUIBS_SIGNIN_BOT "quibs_signin_bot"
#endif
#ifndef QUIBS_BOT_LINK_HOST
#define QUIBS_BOT_LINK_HOST "t.me"
#endif

namespace quibs {
namespace {

// Adds "/" only when it is missing: "a" becomes "a/", "a/" stays as it is, and an empty text
// becomes "/".
std::string withTrailingSlash(std::string url) {
  if (url.empty() || url.back() != '/') url.push_back('/');
  return url;
}

std::string configuredBaseUrl() {
  // A variable that is unset or empty falls back to the build setting.
  if (const char* local = std::getenv("QUIBS_API_BASE"); local && *local) return withTrailingSlash(local);
  return withTrailingSlash(QUIBS_API_BASE_URL);
}

}  // namespace

const std::string& AppConfig::configuredApiBaseUrl() {
  // Computed on the first call only, so later changes to the environment in the same run are not
  // seen.
  static const std::string url = configuredBaseUrl();
  return url;
}

const std::string& AppConfig::configuredWebUrl() {
  static const std::string url = withTrailingSlash(QUIBS_WEB_URL);
  return url;
}

AppConfig::AppConfig(const std::string& apiBaseUrl, const std::string& webUrl)
    : apiBaseUrl_(withTrailingSlash(apiBaseUrl)), webUrl_(withTrailingSlash(webUrl)) {}

std::string AppConfig::avatarUrl() const { return apiBaseUrl() + "User/Avatar?user_id="; }

std::string AppConfig::defaultArtworkUrl() const { return apiBaseUrl() + "static/images/default_artwork.jpg"; }

std::string AppConfig::defaultArtworkInversedUrl() const {
  return apiBaseUrl() + "static/images/default_artwork_inversed.jpg";
}

std::string AppConfig::avatarUrlFor(const engine::Value& userId) const {
  const std::string id = engine::textOrEmpty(userId);
  std::string url = avatarUrl() + id;
  // An id that was never bumped has no entry and gets no "&v". The first bump inserts 0 and raises
  // it to 1, so after two bumps the address ends in "&v=2".
  if (auto it = avatarVersions_.find(id); it != avatarVersions_.end()) url += "&v=" + std::to_string(it->second);
  return url;
}

void AppConfig::bumpAvatarVersion(const engine::Value& userId) { ++avatarVersions_[engine::textOrEmpty(userId)]; }

std::string AppConfig::termsUrl() { return withTrailingSlash(QUIBS_LEGAL_URL) + "terms"; }

std::string AppConfig::privacyUrl() { return withTrailingSlash(QUIBS_LEGAL_URL) + "privacy"; }

std::string AppConfig::signInBotHandle() { return std::string("@") + QUIBS_SIGNIN_BOT; }

std::string AppConfig::signInBotLink() {
  return std::string("https://") + QUIBS_BOT_LINK_HOST + "/" + QUIBS_SIGNIN_BOT + "?start=login";
}

}  // namespace quibs
