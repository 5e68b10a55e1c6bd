#include "services/settings/app_config.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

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

std::string withTrailingSlash(std::string url) {
  if (url.empty() || url.back() != '/') url.push_back('/');
  return url;
}

std::string configuredBaseUrl() {
  if (const char* local = std::getenv("QUIBS_API_BASE"); local && *local) return withTrailingSlash(local);
  return withTrailingSlash(QUIBS_API_BASE_URL);
}

std::optional<std::string>& testBaseUrl() {
  // process-wide: not yet moved into the root's services (a test seam).
  static std::optional<std::string> url;
  return url;
}

std::optional<std::string>& testWebUrl() {
  // process-wide: not yet moved into the root's services (a test seam).
  static std::optional<std::string> url;
  return url;
}

std::map<std::string, std::int64_t>& avatarVersions() {
  // process-wide: not yet moved into the root's services (the avatar versions of the run).
  static std::map<std::string, std::int64_t> versions;
  return versions;
}

}  // namespace

const std::string& AppConfig::apiBaseUrl() {
  if (testBaseUrl()) return *testBaseUrl();
  static const std::string url = configuredBaseUrl();
  return url;
}

const std::string& AppConfig::webUrl() {
  if (testWebUrl()) return *testWebUrl();
  static const std::string url = withTrailingSlash(QUIBS_WEB_URL);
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
  if (auto it = avatarVersions().find(id); it != avatarVersions().end()) url += "&v=" + std::to_string(it->second);
  return url;
}

void AppConfig::bumpAvatarVersion(const engine::Value& userId) { ++avatarVersions()[engine::textOrEmpty(userId)]; }

std::string AppConfig::termsUrl() { return withTrailingSlash(QUIBS_LEGAL_URL) + "terms"; }

std::string AppConfig::privacyUrl() { return withTrailingSlash(QUIBS_LEGAL_URL) + "privacy"; }

std::string AppConfig::signInBotHandle() { return std::string("@") + QUIBS_SIGNIN_BOT; }

std::string AppConfig::signInBotLink() {
  return std::string("https://") + QUIBS_BOT_LINK_HOST + "/" + QUIBS_SIGNIN_BOT + "?start=login";
}

void AppConfig::setApiBaseUrlForTesting(const std::string* url) {
  if (url) {
    testBaseUrl() = withTrailingSlash(*url);
  } else {
    testBaseUrl().reset();
  }
}

void AppConfig::setWebUrlForTesting(const std::string* url) {
  if (url) {
    testWebUrl() = withTrailingSlash(*url);
  } else {
    testWebUrl().reset();
  }
}

void AppConfig::resetAvatarVersionsForTesting() { avatarVersions().clear(); }

}  // namespace quibs
