// toolkit::ThemedApp: the root of an app: picks the light or dark theme,
// resolves the locale, and shows the app's router (or a home page) under
// the localization scope and the theme.
//
//   ThemedApp{.title = "Notes",
//             .theme = lightTheme(), .darkTheme = darkTheme(), .themeMode = mode,
//             .locale = Locale{.languageCode = language},
//             .supportedLocales = {{"en"}, {"de"}, {"fr"}},
//             .localizationsDelegates = {messages},
//             .router = router}
//
// Theme: `theme` in light mode, `darkTheme` (when given) in dark mode, and
// in system mode the one matching the media query's platform brightness,
// followed as it changes. A change of theme blends the theme's colours
// (colour roles, text and icon colours; see lerp(ThemeData)) from the old
// to the new over themeAnimationDuration with themeAnimationCurve; the
// first theme shows at once.
//
// Locale: `locale` (the system's when none) when its language is among the
// supported locales' languages, else the first supported locale (with none
// supported, the locale as it is). Localizations sets the text direction
// of the resolved locale.
//
// Content: a RouterView of `router` (it holds the root navigator), else a
// Navigator with `home` as its first page, so dialogs and sheets have a
// navigator and an overlay either way. Rebuilding the app with the same
// router or home keeps the pages and their state; a change of theme or
// brightness rebuilds only what depends on the theme.
//
// Title: onGenerateTitle (when given) is called below the localization
// scope on each build, so it can use the loaded messages; else `title`.
// The engine has no window-title channel yet, so the title is only held
// (ThemedAppState::title()) for when one comes: the host names the window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/l10n/locale.h"
#include "toolkit/l10n/localizations_delegate.h"
#include "toolkit/navigation/router.h"
#include "toolkit/theme/theme_data.h"

namespace toolkit {

enum class ThemeMode { system, light, dark };

struct ThemedApp : StatefulView {
  std::string title;
  // The title for the context below the localization scope.
  std::function<std::string(BuildContext&)> onGenerateTitle;
  ThemeData theme = ThemeData::fallback(Brightness::light);
  std::optional<ThemeData> darkTheme;
  ThemeMode themeMode = ThemeMode::system;
  engine::Duration themeAnimationDuration = kImplicitAnimationDuration;
  Curve themeAnimationCurve;
  std::optional<Locale> locale;
  std::vector<Locale> supportedLocales = {Locale{.languageCode = "en"}};
  std::vector<std::shared_ptr<const LocalizationsDelegateBase>> localizationsDelegates;
  std::shared_ptr<Router> router;
  // The first page when there is no router.
  ViewRef home;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // The locale shown for `locale` (see the file comment).
  static Locale resolveLocale(const Locale& locale, const std::vector<Locale>& supported);
  // The theme shown in `mode` when the platform is `platform`.
  const ThemeData& themeFor(ThemeMode mode, Brightness platform) const;
};

class ThemedAppState final : public ViewState<ThemedApp> {
 public:
  // The title of the last build (onGenerateTitle's, else the view's).
  const std::string& title() const { return title_; }

  // ViewState:
  ViewRef build(BuildContext& context) override;

 protected:
  void initState() override;
  void didUpdateView(const ThemedApp& old) override;

 private:
  void makeContent();

  // The router's view or the home navigator; kept while they stay, so a
  // theme change does not rebuild the pages.
  ViewRef content_;
  std::string title_;
};

}  // namespace toolkit
