// ThemedApp: the theme for the mode and the platform's brightness, the
// animated switch between themes, locale resolution, the title, and the
// router or home page under it all.
#include "toolkit/navigation/themed_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/system_locale.h"
#include "toolkit/core/view_state.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// Two clearly different surface colours, so a test can tell which theme is in force from the
// probe's recorded surface or from one pixel of a captured frame.
constexpr Color kLightSurface{0xFFF0F0F0};
constexpr Color kDarkSurface{0xFF101010};

// Starts from the fallback light scheme and overrides only the surface, so the light theme is
// recognisable by kLightSurface; the brightness is set explicitly so the probe reads
// Brightness::light.
ThemeData lightTheme() {
  ColorScheme scheme = ColorScheme::fallback(Brightness::light);
  scheme.surface = kLightSurface;
  ThemeData theme = ThemeData::from(scheme);
  theme.brightness = Brightness::light;
  return theme;
}

// Mirrors lightTheme for dark, so a switch shows up both as kDarkSurface and as Brightness::dark.
ThemeData darkTheme() {
  ColorScheme scheme = ColorScheme::fallback(Brightness::dark);
  scheme.surface = kDarkSurface;
  ThemeData theme = ThemeData::from(scheme);
  theme.brightness = Brightness::dark;
  return theme;
}

// The message type TitleDelegate loads; a title generator reads it back with
// Localizations::of<Title>.
struct Title {
  std::string text;
};

// Titles in English and German, at once.
class TitleDelegate final : public LocalizationsDelegate<Title> {
 public:
  // Only the language code is compared, so a German locale with a country code such as AT is also
  // accepted.
  bool isSupported(const Locale& l) const override { return l.languageCode == "en" || l.languageCode == "de"; }
  // Returns an already completed future, so the messages are there in the same pump; "de" gives
  // the German title and every other accepted language the English one.
  engine::Future<Title> load(const Locale& l) const override {
    return engine::Future<Title>::ready(Title{l.languageCode == "de" ? "Notizen" : "Notes"});
  }
};

// What the page below the app sees.
struct Seen {
  // Rewritten by each build of ProbeState, so after a pump it holds what the latest build saw.
  Color surface;
  Brightness brightness = Brightness::light;
  std::optional<Locale> locale;
  TextDirection direction = TextDirection::ltr;
  bool hasNavigator = false;
  // Counted in initState, so a value of 1 after theme or locale changes shows the page's state was
  // kept, not recreated.
  int births = 0;
};

// Holds a raw pointer to a Seen owned by the test, so that Seen must outlive every pump of the
// view.
struct Probe : StatefulView {
  Seen* seen = nullptr;
  std::shared_ptr<ViewStateBase> createState() const;
};

class ProbeState final : public ViewState<Probe> {
 public:
  // Reads every inherited value the tests check and paints a box in the theme's surface colour, so
  // the theme can be checked both through Seen and in captured pixels.
  ViewRef build(BuildContext& context) override {
    Seen& seen = *view().seen;
    const ThemeData& theme = Theme::of(context);
    seen.surface = theme.colorScheme.surface;
    seen.brightness = theme.brightness;
    seen.locale = Localizations::localeOf(context);
    seen.direction = Directionality::of(context);
    // maybeOf yields null when no navigator is above, which is how the tests learn whether a page
    // can open dialogs or sheets.
    seen.hasNavigator = Navigator::maybeOf(context) != nullptr;
    return ColoredBox{.color = theme.colorScheme.surface};
  }

 protected:
  void initState() override { ++view().seen->births; }
};

std::shared_ptr<ViewStateBase> Probe::createState() const { return std::make_shared<ProbeState>(); }

// Both themes, a 200 ms theme animation and en, de and ar as supported locales; the locale
// defaults to English, and passing nullopt leaves it to the system locale.
ThemedApp app(Seen& seen, ThemeMode mode, std::optional<Locale> locale = Locale{.languageCode = "en"}) {
  return ThemedApp{.title = "Notes",
                   .theme = lightTheme(),
                   .darkTheme = darkTheme(),
                   .themeMode = mode,
                   .themeAnimationDuration = 200ms,
                   .locale = std::move(locale),
                   .supportedLocales = {{.languageCode = "en"}, {.languageCode = "de"}, {.languageCode = "ar"}},
                   .localizationsDelegates = {std::make_shared<TitleDelegate>()},
                   .home = Probe{.seen = &seen}};
}

// Checks ThemedApp::themeFor directly, then the same choice on screen after a real pump at the
// given platform brightness.
TEST(ThemedAppTest, TheThemeForEachModeAndPlatformBrightness) {
  struct Case {
    ThemeMode mode;
    Brightness platform;
    bool hasDark;
    Color surface;
  };
  // System mode follows the platform, light and dark modes ignore it, and without a dark theme
  // both dark mode and system mode on a dark platform fall back to the light theme.
  const Case cases[] = {
      {ThemeMode::system, Brightness::light, true, kLightSurface},
      {ThemeMode::system, Brightness::dark, true, kDarkSurface},
      {ThemeMode::light, Brightness::dark, true, kLightSurface},
      {ThemeMode::dark, Brightness::light, true, kDarkSurface},
      {ThemeMode::dark, Brightness::dark, false, kLightSurface},
      {ThemeMode::system, Brightness::dark, false, kLightSurface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.mode)) + " on " + std::to_string(int(c.platform)) +
                 (c.hasDark ? "" : ", no dark theme"));
    Seen seen;
    ThemedApp view = app(seen, c.mode);
    // Clearing darkTheme is what the hasDark = false rows exercise.
    if (!c.hasDark) view.darkTheme.reset();
    EXPECT_EQ(view.themeFor(c.mode, c.platform).colorScheme.surface, c.surface);
    ViewTester tester({.brightness = c.platform});
    tester.pumpView(view);
    EXPECT_EQ(seen.surface, c.surface) << "the first theme shows at once";
    EXPECT_EQ(tester.captureImage().pixelAt(10, 10), c.surface);
  }
}

TEST(ThemedAppTest, SystemModeFollowsThePlatformBrightnessLive) {
  Seen seen;
  ViewTester tester;
  tester.pumpView(app(seen, ThemeMode::system));
  EXPECT_EQ(seen.surface, kLightSurface);
  tester.setBrightness(Brightness::dark);
  tester.pump();
  // The first pump handles the brightness change; 100 ms is half the 200 ms duration, so the
  // surface must lie between the two colours.
  tester.pump(100ms);
  EXPECT_NE(seen.surface, kLightSurface) << "on its way";
  EXPECT_NE(seen.surface, kDarkSurface);
  tester.pump(100ms);
  EXPECT_EQ(seen.surface, kDarkSurface);
  EXPECT_EQ(seen.brightness, Brightness::dark);
  tester.setBrightness(Brightness::light);
  tester.pumpAndSettle();
  EXPECT_EQ(seen.surface, kLightSurface);
  // Two brightness switches and their animations still leave the one page state created by the
  // first pump.
  EXPECT_EQ(seen.births, 1) << "the page stays";
}

// The 200 × 100 window makes (100, 50) its centre pixel.
TEST(ThemedAppTest, ASwitchBlendsLinearlyOverTheDurationAndKeepsThePage) {
  Seen seen;
  ViewTester tester({.windowSize = {200, 100}});
  tester.pumpView(app(seen, ThemeMode::light));
  tester.pumpView(app(seen, ThemeMode::dark));
  struct Step {
    engine::Duration after;
    Color surface;
  };
  // Linear: at half the time, half-way.
  for (const Step& step : {Step{50ms, Color::lerp(kLightSurface, kDarkSurface, 0.25)},
                           Step{50ms, Color::lerp(kLightSurface, kDarkSurface, 0.5)},
                           Step{50ms, Color::lerp(kLightSurface, kDarkSurface, 0.75)}, Step{50ms, kDarkSurface}}) {
    // Each step advances 50 ms, a quarter of 200 ms, so the blend fraction goes 0.25, 0.5, 0.75,
    // then 1 at the dark surface.
    tester.pump(step.after);
    EXPECT_EQ(seen.surface, step.surface);
    // Only at the midpoint is the on-screen pixel also compared and the frame saved as a PNG.
    if (step.surface == Color::lerp(kLightSurface, kDarkSurface, 0.5)) {
      EXPECT_EQ(tester.captureImage().pixelAt(100, 50), step.surface);
      tester.capturePng(std::filesystem::path(::testing::TempDir()) / "toolkit_themed_app_mid_switch.png");
    }
  }
  EXPECT_EQ(seen.brightness, Brightness::dark);
  // No frame left to schedule after 4 × 50 ms shows the animation ended exactly at its duration.
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame()) << "arrived after 200 ms";
  EXPECT_EQ(seen.births, 1);
}

TEST(ThemedAppTest, ResolvesTheLocaleAgainstTheSupportedOnes) {
  const std::vector<Locale> supported = {{.languageCode = "en"}, {.languageCode = "de"}, {.languageCode = "ar"}};
  struct Case {
    Locale given;
    std::vector<Locale> supported;
    Locale expected;
  };
  // An exact match wins; an unknown language falls to the first supported locale (en, or ar in the
  // fourth row); de-AT keeps its country when de is supported; an empty list returns the given
  // locale unchanged.
  const Case cases[] = {
      {{.languageCode = "de"}, supported, {.languageCode = "de"}},
      {{.languageCode = "en"}, supported, {.languageCode = "en"}},
      {{.languageCode = "xx"}, supported, {.languageCode = "en"}},
      {{.languageCode = "fr"}, {{.languageCode = "ar"}, {.languageCode = "en"}}, {.languageCode = "ar"}},
      {{.languageCode = "de", .countryCode = "AT"}, supported, {.languageCode = "de", .countryCode = "AT"}},
      {{.languageCode = "fr"}, {}, {.languageCode = "fr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given.toString());
    EXPECT_EQ(ThemedApp::resolveLocale(c.given, c.supported), c.expected);
  }
}

TEST(ThemedAppTest, TheResolvedLocaleReachesThePageWithItsDirection) {
  struct Case {
    std::optional<Locale> given;
    std::optional<engine::SystemLocale> system;
    Locale shown;
    TextDirection direction;
  };
  // With no given locale the system one is resolved instead: de-CH keeps its country, ko falls
  // back to en; ar is the one case laid out right to left.
  const Case cases[] = {
      {Locale{.languageCode = "de"}, std::nullopt, {.languageCode = "de"}, TextDirection::ltr},
      {Locale{.languageCode = "ar"}, std::nullopt, {.languageCode = "ar"}, TextDirection::rtl},
      {Locale{.languageCode = "ja"}, std::nullopt, {.languageCode = "en"}, TextDirection::ltr},
      {std::nullopt, engine::SystemLocale{"de", "CH"}, {.languageCode = "de", .countryCode = "CH"}, TextDirection::ltr},
      {std::nullopt, engine::SystemLocale{"ko", ""}, {.languageCode = "en"}, TextDirection::ltr},
  };
  for (const Case& c : cases) {
    // c.system is only dereferenced when no locale is given, and every such row has a system
    // locale.
    SCOPED_TRACE(c.given ? c.given->toString() : "system " + c.system->languageCode);
    engine::setSystemLocaleForTesting(c.system);
    Seen seen;
    ViewTester tester;
    tester.pumpView(app(seen, ThemeMode::light, c.given));
    EXPECT_EQ(seen.locale, c.shown);
    EXPECT_EQ(seen.direction, c.direction);
  }
  // The system locale override outlives each tester, so it is reset after the loop to keep it from
  // reaching other tests.
  engine::setSystemLocaleForTesting(std::nullopt);
}

TEST(ThemedAppTest, TheTitleGeneratorReadsTheLoadedMessages) {
  Seen seen;
  ViewTester tester;
  ThemedApp view = app(seen, ThemeMode::light);
  tester.pumpView(view);
  // Re-reads the title from the app's state on every call, so each check sees the latest pump.
  const auto title = [&] { return tester.stateOf<ThemedAppState>(find::byType<ThemedApp>()).title(); };
  EXPECT_EQ(title(), "Notes") << "no generator: the title";
  auto generated = [](BuildContext& context) {
    const Title* t = Localizations::of<Title>(context);
    // "(none)" would show that the Title messages were not loaded when the generator ran.
    return t ? t->text + " · app" : std::string("(none)");
  };
  view.onGenerateTitle = generated;
  tester.pumpView(view);
  EXPECT_EQ(title(), "Notes · app");
  // Assigning a fresh app drops the generator, so it is set again on the German version.
  view = app(seen, ThemeMode::light, Locale{.languageCode = "de"});
  view.onGenerateTitle = generated;
  tester.pumpView(view);
  EXPECT_EQ(title(), "Notizen · app");
}

TEST(ThemedAppTest, ShowsTheRouterAndKeepsItsPageAcrossAThemeChange) {
  Seen seen;
  // A single route whose builder captures seen by reference, so the router must not be used after
  // seen goes away.
  auto router = std::make_shared<Router>(RouterConfig{
      .routes = {GoRoute{
          .path = "/feed",
          .builder = [&seen](BuildContext&, const RouterState&) -> ViewRef { return Probe{.seen = &seen}; }}},
      .initialLocation = "/feed"});
  ViewTester tester;
  ThemedApp routed = app(seen, ThemeMode::light);
  // Clearing home leaves the router as the only source of the page.
  routed.home = {};
  routed.router = router;
  tester.pumpView(routed);
  EXPECT_EQ(seen.births, 1);
  EXPECT_TRUE(seen.hasNavigator);
  EXPECT_EQ(seen.surface, kLightSurface);
  // A new theme mode rebuilds the app above the same router: the page stays.
  routed.themeMode = ThemeMode::dark;
  tester.pumpView(routed);
  tester.pumpAndSettle();
  EXPECT_EQ(seen.surface, kDarkSurface);
  EXPECT_EQ(seen.births, 1);
}

// The home page is built under the app's own navigator, which the probe records in hasNavigator.
TEST(ThemedAppTest, AHomePageGetsANavigator) {
  Seen home;
  ViewTester tester;
  tester.pumpView(app(home, ThemeMode::light));
  EXPECT_EQ(home.births, 1);
  EXPECT_TRUE(home.hasNavigator) << "dialogs and sheets have a navigator";
}

}  // namespace
}  // namespace toolkit
