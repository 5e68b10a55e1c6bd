/*
 * Builds one run's shared services, taking each dependency from the options when given and from
 * the platform otherwise. The order of construction matters: the config comes before the session
 * and the REST client, which both take its API address. The HTTP client is shared by both. The
 * REST client exists before the notification, push and update objects that are built on wrappers
 * over it.
 */
#include "root/app_services.h"

#include <utility>

#include "engine/store/preferences.h"

namespace quibs {

std::shared_ptr<AppServices> makeAppServices(AppServiceOptions options) {
  auto services = std::make_shared<AppServices>();
  // Preferences are settled first because the four settings controllers below read from them.
  services->preferences =
      options.preferences ? std::move(options.preferences) : PreferencesSource(engine::Preferences::instance);
  const PreferencesSource& preferences = services->preferences;
  services->config =
      std::make_shared<AppConfig>(options.apiBaseUrl.empty() ? AppConfig::configuredApiBaseUrl() : options.apiBaseUrl,
                                  options.webUrl.empty() ? AppConfig::configuredWebUrl() : options.webUrl);
  // A reference into the config, which services holds for as long as this function runs.
  const std::string& apiBaseUrl = services->config->apiBaseUrl();
  services->http =
      std::make_shared<AppHttp>(options.transport ? std::move(options.transport) : engine::systemHttpTransport());
  services->auth = std::make_shared<AuthState>(options.tokens ? std::move(options.tokens) : getTokenStorage(),
                                               services->http, apiBaseUrl);
  services->offline = std::make_shared<OfflineGate>();
  services->api = std::make_shared<ApiHandler>(services->http, services->auth, services->offline, apiBaseUrl);
  services->playback = std::make_shared<PlaybackSettingsController>(preferences);
  services->feedMode = std::make_shared<FeedModeController>(preferences);
  services->theme = std::make_shared<ThemeController>(preferences);
  services->language = std::make_shared<LanguageController>(preferences);
  // The unread count and the push setting each take the session plus a wrapper over the shared
  // REST client.
  services->notifications = std::make_shared<NotificationBadge>(services->auth, NotificationsApi(*services->api));
  services->pushSettings = std::make_shared<NotificationSettingsController>(services->auth, PushApi(*services->api));
  services->updates = std::make_shared<UpdateController>(UpdatesApi(*services->api), services->language);
  services->shakeReports = std::make_shared<ShakeReportController>();
  services->modal = std::make_shared<ModalState>();
  services->quibChanges = std::make_shared<QuibChanges>();
  // The player is moved in as given, even when none was supplied.
  services->audio = std::make_shared<AudioService>(std::move(options.player));
  services->alerts = std::make_shared<AlertSlot>();
  services->homeFeed = std::make_shared<HomeFeedCache>();
  services->glass = std::make_shared<GlassPerf>();
  services->openers = std::make_shared<SystemOpeners>(options.openers ? std::move(*options.openers) : systemOpeners());
  return services;
}

}  // namespace quibs
