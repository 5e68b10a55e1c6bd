// App-wide addresses derived from the API base address, and the web
// address of shared links.
//
// The base address is a build setting (QUIBS_API_BASE_URL). For local runs
// against the stand-in service the environment variable QUIBS_API_BASE may
// replace it; it is read once, on first use. It always ends with "/".
#pragma once

#include <string>

#include "engine/value/value.h"

namespace quibs {

class AppConfig {
 public:
  static const std::string& apiBaseUrl();
  // The base address followed by "User/Avatar?user_id=".
  static std::string avatarUrl();
  // The default cover pictures for the light and the dark theme.
  static std::string defaultArtworkUrl();
  static std::string defaultArtworkInversedUrl();

  // The web address of the shared listen, station and profile links (a build
  // setting, QUIBS_WEB_URL); it always ends with "/".
  static const std::string& webUrl();

  // The terms of service and the privacy policy: the legal pages' base
  // address (a build setting, QUIBS_LEGAL_URL) followed by "terms" or
  // "privacy" (a "/" between them when the base has none).
  static std::string termsUrl();
  static std::string privacyUrl();
  // The sign-in bot (build settings QUIBS_SIGNIN_BOT, its user name, and
  // QUIBS_BOT_LINK_HOST, the messaging service's link host): its handle
  // ("@" and the name) and the link that opens it with the start parameter
  // "login" ("https://<host>/<name>?start=login").
  static std::string signInBotHandle();
  static std::string signInBotLink();

  // The picture address of a user: avatarUrl() and the id's text (empty for
  // a missing id), then "&v=" and the user's picture version once
  // bumpAvatarVersion() was called for that id in this run.
  static std::string avatarUrlFor(const engine::Value& userId);
  // Makes every picture address of that user new, so the picture is fetched
  // again (after the user saved a new one).
  static void bumpAvatarVersion(const engine::Value& userId);

  // Tests: another base address (null restores the configured one) and an
  // empty version table.
  static void setApiBaseUrlForTesting(const std::string* url);
  static void setWebUrlForTesting(const std::string* url);
  static void resetAvatarVersionsForTesting();
};

}  // namespace quibs
