#include "root/start_app.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/debug.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/error.h"
#include "feed/feed_mode_controller.h"
#include "kit/glass_perf.h"
#include "kit/offline_sheet.h"
#include "root/app_scope.h"
#include "services/session/auth_state.h"
#include "services/settings/playback_settings_controller.h"
#include "services/settings/theme_controller.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/glass/glass_theme.h"

namespace quibs {
namespace {

// The binding start-up made on the running engine's view, if it made one.
std::unique_ptr<toolkit::ViewBinding>& ownBinding() {
  static std::unique_ptr<toolkit::ViewBinding> binding;
  return binding;
}

// The binding to show the app in: the one already running (a test's), else
// a new one on the engine's view, which lets go of the tree and the view
// while both still exist, when the engine shuts down. Null without either.
toolkit::ViewBinding* bindingToRunIn() {
  if (toolkit::ViewBinding* running = toolkit::ViewBinding::instanceOrNull()) return running;
  engine::PlatformView* view = engine::runningPlatformView();
  if (!view) return nullptr;
  ownBinding() = std::make_unique<toolkit::ViewBinding>(*view);
  engine::addEngineShutdownCallback([] { ownBinding().reset(); });
  return ownBinding().get();
}

// Awaits one settings step; its failure is reported and start-up goes on
// with that setting's default.
engine::Future<void> settingsStep(const char* name, engine::Future<void> step) {
  try {
    co_await step;
  } catch (...) {
    engine::debugPrint(std::string("[startup] ") + name + " failed: " + engine::describeException(std::current_exception()));
  }
}

void showRoot(toolkit::ViewBinding& binding, QuibsMobile root) {
  binding.runApp(toolkit::GlassTheme{.data = quibsGlassTheme(), .child = AppScope{.child = std::move(root)}});
}

}  // namespace

toolkit::GlassThemeData quibsGlassTheme() {
  toolkit::GlassThemeData data;
  data.dark.glassColor = toolkit::Color(0xBE2A2A2E);
  data.dark.thickness = 0;
  return data;
}

engine::Future<void> startApp(QuibsMobile root) {
  toolkit::ViewBinding* binding = bindingToRunIn();
  if (!binding) {
    engine::debugPrint("[startup] no view to show the app in");
    co_return;
  }
  // The audio back end needs nothing here: AudioService::player() makes it,
  // with its default settings, when something first plays.
  co_await AuthState::instance()->loadTokens();
  co_await settingsStep("playback settings", PlaybackSettingsController::instance()->init());
  co_await settingsStep("feed mode", FeedModeController::instance()->init());
  co_await settingsStep("theme mode", ThemeController::instance()->init());
  // The glass kit draws on the CPU: it has no shaders to prepare.
  co_await settingsStep("glass look", GlassPerf::init());
  // Push notifications do not exist on this platform: nothing to start.
  installOfflineSheet();
  showRoot(*binding, std::move(root));
}

}  // namespace quibs
