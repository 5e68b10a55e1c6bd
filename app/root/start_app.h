// startApp: the app's start-up, run once by the library's entry (main.cpp).
//
//   engine::unawaited(startApp());           // the entry, on the UI loop
//   auto started = startApp(QuibsMobile{.router = testRouter}, services);   // tests
//
// The run's services are the given ones, else makeAppServices() on the
// platform's transport and stores. In this order, each awaited step done
// before the next starts:
//  1. the toolkit's binding: the running one (a test's ViewTester), else a
//     new one on the running engine's view, released when the engine shuts
//     down; with neither, one debug line and nothing more is done;
//  2. the audio back end: nothing to do here, the shared player makes its
//     libmpv back end with the default settings on first use;
//  3. the session restored from the secure store (AuthState::loadTokens;
//     a store that cannot be read leaves the user signed out);
//  4. the feed mode, from the preferences;
//  5. push notifications: none on this platform; the offline sheet as the
//     offline gate's prompt;
//  6. with the app's own routes (no `root.router`), which open on the home
//     feed, the feed's first requests, not awaited
//     (FeedBody::prefetchHome: the language the first build shows, the
//     effective feed mode), so that their answers come while the steps
//     below run and the first frames are built; meanwhile the fonts and the
//     picture cache are made ready for the first frames, before the shared
//     player is made;
//  7. the playback settings and the theme mode, from the preferences;
//  8. the glass kit: it draws on the CPU and has nothing to prepare;
//     the services' GlassPerf::init (the stored lite look, else the frame-time probe);
//  9. the root view QuibsMobile under the app-wide providers (AppScope on
//     the services) in the kit's glass theme (quibsGlassTheme()), handed to
//     the binding, which schedules the first frame.
// A settings step (4, 7, 8) that fails (a preferences store that cannot be
// opened) is reported as one debug line, "[startup] <step> failed: <why>",
// and leaves its setting at the default; start-up goes on, so the window
// always opens. The returned future completes once the root view is shown.
#pragma once

#include <memory>

#include "engine/async/future.h"
#include "root/app_services.h"
#include "root/quibs_mobile.h"

namespace quibs {

[[nodiscard]] engine::Future<void> startApp(QuibsMobile root = {}, std::shared_ptr<AppServices> services = nullptr);

}  // namespace quibs
