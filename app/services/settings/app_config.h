// AppConfig: the run's addresses, derived from the API base address, the
// web address of shared links, and the users' picture versions of the run.
// One for the run: the root makes it (AppServices) on the configured
// addresses and AppScope provides it; tests make theirs on their own.
//
//   const AppConfig& config = toolkit::read<AppConfig>(context);
//   Image{.source = engine::ImageSource::network(config.avatarUrlFor(user["id"]))}
//
// The base address is a build setting (QUIBS_API_BASE_URL). For local runs
// against the stand-in service the environment variable QUIBS_API_BASE may
// replace it; it is read once, on first use. Both addresses always end
// with "/".
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/value/value.h"

namespace quibs {

class AppConfig {
 public:
  // The configured base address (QUIBS_API_BASE, else the build setting).
  static const std::string& configuredApiBaseUrl();
  // The configured web address of the shared listen, station and profile
  // links (a build setting, QUIBS_WEB_URL).
  static const std::string& configuredWebUrl();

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

  // On these addresses (a "/" added to one without it).
  explicit AppConfig(const std::string& apiBaseUrl = configuredApiBaseUrl(),
                     const std::string& webUrl = configuredWebUrl());

  const std::string& apiBaseUrl() const { return apiBaseUrl_; }
  const std::string& webUrl() const { return webUrl_; }
  // The base address followed by "User/Avatar?user_id=".
  std::string avatarUrl() const;
  // The default cover pictures for the light and the dark theme.
  std::string defaultArtworkUrl() const;
  std::string defaultArtworkInversedUrl() const;

  // The picture address of a user: avatarUrl() and the id's text (empty for
  // a missing id), then "&v=" and the user's picture version once
  // bumpAvatarVersion() was called for that id in this run.
  std::string avatarUrlFor(const engine::Value& userId) const;
  // Makes every picture address of that user new, so the picture is fetched
  // again (after the user saved a new one).
  void bumpAvatarVersion(const engine::Value& userId);

 private:
  std::string apiBaseUrl_;
  std::string webUrl_;
  std::map<std::string, std::int64_t> avatarVersions_;
};

}  // namespace quibs
