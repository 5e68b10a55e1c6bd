// AppServices: the app's shared objects for one run, made together by the
// root and handed down: to the views through AppScope's providers, to the
// objects outside the tree as constructor arguments. Nothing reaches them
// through a global.
//
//   auto services = makeAppServices();                          // the app
//   auto services = makeAppServices({.transport = fake, .tokens = store,
//                                    .preferences = preferencesIn(dir)});   // tests
//
// The REST client and the session send through one AppHttp on `transport`;
// the REST client asks `offline` before repeating a request; the settings
// read and write `preferences`; the unread count and the update check ask
// the service through the REST client.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_transport.h"
#include "feed/feed_mode_controller.h"
#include "feed/home_feed_cache.h"
#include "kit/alert.h"
#include "kit/glass_perf.h"
#include "kit/modal_state.h"
#include "notifications/notification_badge.h"
#include "notifications/notification_settings_controller.h"
#include "services/audio/audio_service.h"
#include "services/models/quib_changes.h"
#include "services/network/offline_gate.h"
#include "services/rest/api_handler.h"
#include "services/rest/app_http.h"
#include "services/session/auth_state.h"
#include "services/session/token_storage.h"
#include "services/settings/app_config.h"
#include "services/settings/language_controller.h"
#include "services/settings/persisted_setting.h"
#include "services/settings/playback_settings_controller.h"
#include "services/settings/theme_controller.h"
#include "services/utils/system_openers.h"
#include "settings/shake_report_controller.h"
#include "update/update_controller.h"

namespace quibs {

struct AppServices {
  // Where the settings are kept (and the glass look's decision).
  PreferencesSource preferences;
  // The run's addresses and picture versions.
  std::shared_ptr<AppConfig> config;
  std::shared_ptr<AppHttp> http;
  std::shared_ptr<AuthState> auth;
  std::shared_ptr<OfflineGate> offline;
  std::shared_ptr<ApiHandler> api;
  std::shared_ptr<PlaybackSettingsController> playback;
  std::shared_ptr<FeedModeController> feedMode;
  std::shared_ptr<ThemeController> theme;
  std::shared_ptr<LanguageController> language;
  std::shared_ptr<NotificationBadge> notifications;
  std::shared_ptr<NotificationSettingsController> pushSettings;
  std::shared_ptr<UpdateController> updates;
  std::shared_ptr<ShakeReportController> shakeReports;
  // Raised while the comments or the sign-in sheet is open.
  std::shared_ptr<ModalState> modal;
  // Quibs published or edited in this run.
  std::shared_ptr<QuibChanges> quibChanges;
  // The one audio player and its queue.
  std::shared_ptr<AudioService> audio;
  // What opens addresses and starts installers (tests: stand-ins).
  std::shared_ptr<SystemOpeners> openers;
  // The one alert on screen.
  std::shared_ptr<AlertSlot> alerts;
  // What the home feed keeps between its screens.
  std::shared_ptr<HomeFeedCache> homeFeed;
  // The glass look of the run (init() at start-up).
  std::shared_ptr<GlassPerf> glass;
};

// What the services are made on; each left out is the platform's.
struct AppServiceOptions {
  // The system's HTTP transport.
  std::shared_ptr<engine::HttpTransport> transport;
  // The platform's encrypted store (getTokenStorage()).
  std::unique_ptr<TokenStorage> tokens;
  // The engine's preferences file (engine::Preferences::instance).
  PreferencesSource preferences;
  // The addresses of AppConfig (empty: the configured ones).
  std::string apiBaseUrl;
  std::string webUrl;
  // A player over libmpv, made when first asked for.
  std::unique_ptr<engine::AudioPlayer> player;
  // The system's (systemOpeners()).
  std::optional<SystemOpeners> openers;
};

[[nodiscard]] std::shared_ptr<AppServices> makeAppServices(AppServiceOptions options = {});

}  // namespace quibs
