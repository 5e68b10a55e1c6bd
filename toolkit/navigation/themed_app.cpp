/*
 * Builds an app's root. Localizations with a resolved locale sits above an AnimatedTheme, chosen
 * by theme mode and platform brightness. Below it is the content: a RouterView when a router is
 * given, otherwise a Navigator with the home view. The content is made in initState and remade
 * only when the router or home changes, so other updates rebuild around the same content view. The
 * title is worked out inside a Builder below the theme and the localizations, so onGenerateTitle
 * gets a context under both.
 */
#include "toolkit/navigation/themed_app.h"

#include <algorithm>

#include "engine/platform/system_locale.h"
#include "toolkit/animation/animated_theme.h"
#include "toolkit/core/builder.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

namespace {

Locale platformLocale() {
  const engine::SystemLocale system = engine::systemLocale();
  Locale locale{.languageCode = system.languageCode};
  // An empty platform country code leaves countryCode unset rather than set to an empty string.
  if (!system.countryCode.empty()) locale.countryCode = system.countryCode;
  return locale;
}

}  // namespace

std::shared_ptr<ViewStateBase> ThemedApp::createState() const { return std::make_shared<ThemedAppState>(); }

// Matching is by language only. With supported {en-US}, de-DE falls back to en-US, while en-GB is
// kept as given even though its country is not listed. An empty list keeps any locale.
Locale ThemedApp::resolveLocale(const Locale& locale, const std::vector<Locale>& supported) {
  if (supported.empty()) return locale;
  const bool known = std::any_of(supported.begin(), supported.end(),
                                 [&](const Locale& s) { return s.languageCode == locale.languageCode; });
  return known ? locale : supported.front();
}

const ThemeData& ThemedApp::themeFor(ThemeMode mode, Brightness platform) const {
  const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && platform == Brightness::dark);
  // Without a dark theme, dark mode uses the light theme.
  return dark && darkTheme ? *darkTheme : theme;
}

void ThemedAppState::initState() { makeContent(); }

void ThemedAppState::didUpdateView(const ThemedApp& old) {
  // Other changes (theme, locale, title) are read in build and need no new content.
  if (old.router == view().router && old.home == view().home) return;
  makeContent();
}

void ThemedAppState::makeContent() {
  const ThemedApp& v = view();
  content_ = v.router ? ViewRef(RouterView{.router = v.router}) : ViewRef(Navigator{.home = v.home});
}

ViewRef ThemedAppState::build(BuildContext& context) {
  const ThemedApp& v = view();
  // Only system mode follows the platform (and rebuilds when it changes).
  const Brightness platform =
      v.themeMode == ThemeMode::system ? MediaQuery::platformBrightnessOf(context) : Brightness::light;
  // An explicit locale wins over the platform's; either one then goes through resolveLocale.
  const Locale locale = ThemedApp::resolveLocale(v.locale ? *v.locale : platformLocale(), v.supportedLocales);
  return Localizations{.locale = locale,
                       .delegates = v.localizationsDelegates,
                       .child = AnimatedTheme{.data = v.themeFor(v.themeMode, platform),
                                              .duration = v.themeAnimationDuration,
                                              .curve = v.themeAnimationCurve,
                                              .child = Builder{.builder = [this](BuildContext& below) {
                                                const ThemedApp& app = view();
                                                title_ = app.onGenerateTitle ? app.onGenerateTitle(below) : app.title;
                                                return content_;
                                              }}}};
}

}  // namespace toolkit
