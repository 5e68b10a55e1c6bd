#include "root/start_app.h"

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/future.h"
#include "engine/debug.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/error.h"
#include "engine/text/paragraph.h"
#include "feed/feed_body.h"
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
  // process-wide: the root owns the binding until the engine shuts down.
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

// What the first frames need once, made ready before the first build: the
// fonts (fontconfig's configuration, the bundle's fonts, the text engine's
// font thread, shaped once) and the picture cache. Each of them asks the
// process's loader (dladdr, a new thread's storage), which waits while
// another thread loads a library (libmpv, once the feed has shown its first
// result: FeedBody).
void prepareFirstFrames(toolkit::ViewBinding& binding) {
  engine::Paragraph text({}, "Quibs", {});
  text.layout(std::numeric_limits<double>::infinity());
  (void)binding.imageCache();
}

// The app's routes open on the home feed: its first requests go out as soon
// as the session and the feed mode are known (they decide the mode asked
// for), so that their answers come while the other settings are read and
// the first frames are built, and the first quib's cover is asked for as
// soon as the first page is in. The language is the one the first build
// shows (the stored choice is read after it).
void prefetchFirstPage(const AppServices& services, toolkit::ViewBinding& binding) {
  const std::string language = QuibsMobile::shownLanguage(services.language->language.value());
  const FeedMode mode = services.auth->isLoggedIn() ? services.feedMode->mode.value() : FeedMode::mixed;
  FeedBody::prefetchHome(*services.homeFeed, *services.api,
                         language.empty() ? std::nullopt : std::optional<std::string>(language), mode, &binding);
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
  // The audio back end needs nothing here: the services' AudioService makes it,
  // with its default settings, when first asked for (the root view follows
  // its sound output; the feed plays through it and has it load libmpv once
  // the feed is on screen).
  co_await services->auth->loadTokens();
  co_await settingsStep("feed mode", services->feedMode->init());
  // Push notifications do not exist on this platform: nothing to start.
  installOfflineSheet(*services->offline);
  if (!root.router) prefetchFirstPage(*services, *binding);
  // While the feed's answers are on their way, this thread gets ready what
  // the first frames need once (prepareFirstFrames).
  prepareFirstFrames(*binding);
  co_await settingsStep("playback settings", services->playback->init());
  co_await settingsStep("theme mode", services->theme->init());
  // The glass kit draws on the CPU: it has no shaders to prepare.
  co_await settingsStep("glass look", services->glass->init(services->preferences, &binding->scheduler()));
  showRoot(*binding, std::move(root), std::move(services));
}

}  // namespace quibs
