// QuibsMobile: the root view of the app, shown once by startApp() under the
// glass theme and the app-wide providers (AppScope), and never removed.
//
//   binding.runApp(GlassTheme{.data = quibsGlassTheme(),
//                             .child = AppScope{.services = services, .child = QuibsMobile{}}});
//
// The controllers below are AppScope's. When mounted its state, in this
// order and without waiting for any of them: follows the application
// lifecycle, starts LanguageController::init
// (the stored language, else the system's), NotificationBadge::init, the
// shake reporter's start and UpdateController::init (the first update check). It also follows the
// shared player's outputFailed: the first time the sound output cannot
// start (no sound device) it shows S::audio_unavailable as an alert in the
// root navigator's overlay, once for the run.
//
// Lifecycle: resumed starts the badge's poll (it polls only while signed in),
// tells the shake reporter the app is active and asks for an update check
// (the controller skips it while one runs or within 6 hours of the last one
// that reached the service); paused stops the poll and tells the shake
// reporter the app is inactive; inactive, hidden and detached change nothing.
//
// Build: the routed app (ThemedApp) inside an observer of
// ThemeController::mode and, inside that, one of LanguageController::
// language, so a change of either rebuilds the app (the pages keep their
// state): title kTitle, the title generator S::seo_title, the app's light
// and dark themes with a 200 ms linear blend between them, the locale of
// the bare language code (one outside the supported locales shows English,
// the first of them), the AppLocalizationDelegate and the fifteen locales
// of AppLocalizationDelegate::supportedLocales(), in their order. The
// toolkit's own texts (ToolkitLocalizations) follow the locale with no
// delegate of their own.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace toolkit {
class Router;
}

namespace quibs {

struct QuibsMobile : toolkit::StatefulView {
  static constexpr const char* kTitle = "Quibs";
  // How long a change of theme takes to blend the colours (linear).
  static constexpr int kThemeAnimationMilliseconds = 200;

  // The routes shown; none: the app's own (makeAppRouter(), made once by
  // this view's state; tests give their own, so that each test starts at
  // its own location).
  std::shared_ptr<toolkit::Router> router;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;

  // The language code of the locale shown for the language `code`: `code`
  // when a supported locale has it, else the first supported one's.
  static std::string shownLanguage(const std::string& code);
};

}  // namespace quibs
