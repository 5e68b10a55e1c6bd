#include "root/start_app.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/debug.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/error.h"
#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/offline_sheet.h"
#include "root/app_scope.h"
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
    engine::debugPrint(std::string("[startup] ") + name +
                       " failed: " + engine::describeException(std::current_exception()));
  }
}

void showRoot(toolkit::ViewBinding& binding, QuibsMobile root, std::shared_ptr<AppServices> services) {
  binding.runApp(toolkit::GlassTheme{.data = quibsGlassTheme(),
                                     .child = AppScope{.services = std::move(services), .child = std::move(root)}});
}

}  // namespace

engine::Future<void> startApp(QuibsMobile root, std::shared_ptr<AppServices> services) {
  toolkit::ViewBinding* binding = bindingToRunIn();
  if (!binding) {
    engine::debugPrint("[startup] no view to show the app in");
    co_return;
  }
  if (!services) services = makeAppServices();
  // The audio back end needs nothing here: AudioService::player() makes it,
  // with its default settings, when first asked for (the root view follows
  // its sound output; the feed plays through it).
  co_await services->auth->loadTokens();
  co_await settingsStep("playback settings", services->playback->init());
  co_await settingsStep("feed mode", services->feedMode->init());
  co_await settingsStep("theme mode", services->theme->init());
  // The glass kit draws on the CPU: it has no shaders to prepare.
  co_await settingsStep("glass look", GlassPerf::init(services->preferences, &binding->scheduler()));
  // Push notifications do not exist on this platform: nothing to start.
  installOfflineSheet(*services->offline);
  showRoot(*binding, std::move(root), std::move(services));
}

}  // namespace quibs
