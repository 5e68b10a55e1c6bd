#include "root/quibs_mobile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/platform/system_locale.h"
#include "engine/store/preferences.h"
#include "feed/feed_body.h"
#include "feed/feed_mode_controller.h"
#include "kit/alert.h"
#include "kit/glass.h"
#include "kit/navigation.h"
#include "player/quibs_feed.h"
#include "root/app_scope.h"
#include "root/start_app.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/settings/language_controller.h"
#include "services/settings/theme_controller.h"
#include "support/shell_test.h"
#include "support/temp_dir.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/navigation/themed_app.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// What the feed's stand-in page saw of the app around it.
struct FeedPageProbe {
  std::string text;
  Brightness brightness = Brightness::light;
  // Stays null when no AuthState is provided above the page.
  AuthState* auth = nullptr;
  bool hasApi = false;
  // The theme's primary colour, used to catch a theme blend part-way.
  Color page;
};

// The feed's page: a message of the interface language, and a count that
// survives rebuilds of the app above it (the page keeps its state).
struct FeedStandIn : StatefulView {
  FeedPageProbe* probe = nullptr;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class FeedStandInState final : public ViewState<FeedStandIn> {
 public:
  // Lives in the state, so it keeps counting across rebuilds as long as the page is kept rather
  // than recreated.
  int builds = 0;
  ViewRef build(BuildContext& context) override {
    ++builds;
    FeedPageProbe& probe = *view().probe;
    // Each build overwrites the probe, so it always holds what the latest build saw.
    probe.text = S::of(context).seo_title();
    probe.brightness = Theme::of(context).brightness;
    probe.page = Theme::of(context).colorScheme.primary;
    probe.auth = maybeRead<AuthState>(context);
    probe.hasApi = maybeRead<ApiHandler>(context) != nullptr;
    return Text{.text = probe.text, .key = probeKey("feed.standin")};
  }
};

std::shared_ptr<ViewStateBase> FeedStandIn::createState() const { return std::make_shared<FeedStandInState>(); }

// The app's title message in English, German and Japanese; tests compare the page text and the
// window title against these.
const std::string kEnglishTitle = "Quibs — Short Audio Podcasts";
const std::string kGermanTitle = "Quibs — kurze Audio-Podcasts";
const std::string kJapaneseTitle = "Quibs — 短い音声ポッドキャスト";

class QuibsMobileTest : public testing::ShellTest {
 protected:
  QuibsMobileTest() {
    // The window size and the German locale are fixed before the services are built.
    tester.setWindowSize(testing::kWideWindow);
    engine::setSystemLocaleForTesting(engine::SystemLocale{.languageCode = "de", .countryCode = "DE"});
    // The language setting starts from the system's language of the moment.
    services = makeServices(transport);
    // Unanswered calls would otherwise wait for ever; the update check and
    // the badge's poll get a plain refusal.
    transport->answer("App/Version", engine::Error("refused", engine::Error::Kind::socket));
  }
  ~QuibsMobileTest() override {
    tester.pumpView(SizedBox{});
    loop.runUntilIdle();
    // nullopt hands the locale back to the real system so the next test starts clean.
    engine::setSystemLocaleForTesting(std::nullopt);
  }

  // The preferences file as the app finds it at start ("" for none).
  void storePreferences(const std::string& json) {
    // An empty string writes no file, so open finds none; otherwise the temporary stream is
    // flushed and closed at the end of the statement, before open reads the file.
    if (!json.empty()) std::ofstream(preferencesFile) << json;
    preferences = engine::Preferences::open(preferencesFile);
  }

  // A session in the secure store, as a sign-in in an earlier run left it.
  void storeSession() {
    (*store)[AuthState::kAuthToken] = "access-1";
    (*store)[AuthState::kTokenExpiry] = std::to_string(now() + 3600);
    (*store)[AuthState::kRefreshToken] = "refresh-1";
    (*store)[AuthState::kRefreshTokenExpiry] = std::to_string(now() + 86400);
    (*store)[AuthState::kUsername] = "ann";
    (*store)[AuthState::kUserId] = "u1";
  }

  // Runs start-up to its end and draws the frames that follow.
  void start() {
    auto pages = testing::plainPages();
    pages["/feed"] = [this](BuildContext&, const RouterState&) -> ViewRef {
      return FeedStandIn{.probe = &feed, .key = Key("feed.page")};
    };
    appRouter = std::make_shared<Router>(
        RouterConfig{.routes = appRoutes(pages), .initialLocation = "/feed", .navigatorKey = rootNavigatorKey()});
    auto started = startApp(QuibsMobile{.router = appRouter}, services);
    // runUntil drives the loop until start-up's result completes; the assertion fails if it never
    // does.
    ASSERT_TRUE(tester.runUntil([&] { return started.isCompleted(); }));
    started.value();
    settle();
  }

  // The title the window shows, as the themed app's title generator gives it.
  std::string title() const { return tester.stateOf<ThemedAppState>(find::byType<ThemedApp>()).title(); }
  const ThemedApp& app() const { return tester.viewOf<ThemedApp>(find::byType<ThemedApp>()); }
  int feedBuilds() const { return tester.stateOf<FeedStandInState>(find::byKey(Key("feed.page"))).builds; }

  // Declared before preferencesFile, which is built from it, so member order makes the directory
  // exist first.
  const testing::TempDir dir{"quibs-mobile-test"};
  const std::filesystem::path preferencesFile = dir / "preferences.json";
  std::shared_ptr<Router> appRouter;
  FeedPageProbe feed;
};

// ---------------------------------------------------------------------------
// What start-up restores, from what the stores hold.

struct StoredCase {
  const char* name;
  // The preferences file ("" for none).
  std::string preferences;
  bool session = false;
  // The system's language.
  std::string system = "de";

  // Expectations after start-up; each default is what a store holding nothing gives.
  bool signedIn = false;
  ThemeMode theme = ThemeMode::system;
  double speed = 1.0;
  bool autoplay = true;
  bool shuffle = false;
  FeedMode feedMode = FeedMode::mixed;
  // LanguageController's code, and the language the interface shows.
  std::string language;
  std::string shownTitle;
  Brightness brightness = Brightness::light;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class QuibsMobileStartTest : public QuibsMobileTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(QuibsMobileStartTest, RestoresWhatWasStored) {
  const StoredCase& c = GetParam();
  // Overrides the fixture's German locale for this case before anything is stored or started.
  engine::setSystemLocaleForTesting(engine::SystemLocale{.languageCode = c.system});
  storePreferences(c.preferences);
  if (c.session) storeSession();
  start();

  EXPECT_EQ(services->auth->isLoggedIn(), c.signedIn);
  EXPECT_EQ(services->theme->mode.value(), c.theme);
  EXPECT_EQ(services->playback->speed.value(), c.speed);
  EXPECT_EQ(services->playback->autoplay.value(), c.autoplay);
  EXPECT_EQ(services->playback->shuffle.value(), c.shuffle);
  EXPECT_EQ(services->feedMode->mode.value(), c.feedMode);
  EXPECT_EQ(services->language->language.value(), c.language);
  // The interface: its messages, the window title's generator, the theme.
  EXPECT_EQ(feed.text, c.shownTitle);
  EXPECT_EQ(title(), c.shownTitle);
  EXPECT_EQ(feed.brightness, c.brightness);
  EXPECT_TRUE(tester.exists(find::text(c.shownTitle)));
}

// In everything_stored the session signs in, each preference is read back, and the stored Japanese
// outranks the German system language; the dark mode turns into dark brightness.
INSTANTIATE_TEST_SUITE_P(
    Stores, QuibsMobileStartTest,
    ::testing::Values(
        StoredCase{.name = "nothing_stored", .language = "de", .shownTitle = kGermanTitle},
        StoredCase{.name = "everything_stored",
                   .preferences = R"({"theme_mode": "dark", "playback_speed": 1.5, "playback_autoplay": false,
                                      "playback_shuffle": true, "feed_mode": "subscriptions", "app_language": "ja"})",
                   .session = true,
                   .signedIn = true,
                   .theme = ThemeMode::dark,
                   .speed = 1.5,
                   .autoplay = false,
                   .shuffle = true,
                   .feedMode = FeedMode::subscriptions,
                   .language = "ja",
                   .shownTitle = kJapaneseTitle,
                   .brightness = Brightness::dark},
        StoredCase{.name = "light_theme_stored",
                   .preferences = R"({"theme_mode": "light"})",
                   .theme = ThemeMode::light,
                   .language = "de",
                   .shownTitle = kGermanTitle},
        // The interface has no Swedish: English, the first supported
        // locale, while the controller keeps the system's code.
        StoredCase{
            .name = "unsupported_system_language", .system = "sv", .language = "sv", .shownTitle = kEnglishTitle},
        StoredCase{.name = "unsupported_stored_language",
                   .preferences = R"({"app_language": "xx"})",
                   .language = "xx",
                   .shownTitle = kEnglishTitle},
        // A file that is not JSON reads as empty: every default.
        StoredCase{.name = "unreadable_preferences",
                   .preferences = "{not json",
                   .language = "de",
                   .shownTitle = kGermanTitle}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The home feed's first requests, with the app's own routes.

struct PrefetchCase {
  const char* name;
  std::string preferences;
  bool session = false;
  // The mode the requests ask for.
  std::string mode;
};

void PrintTo(const PrefetchCase& c, std::ostream* os) { *os << c.name; }

class QuibsMobilePrefetchTest : public QuibsMobileTest, public ::testing::WithParamInterface<PrefetchCase> {
 protected:
  ~QuibsMobilePrefetchTest() override {
    tester.pumpView(SizedBox{});
    loop.runUntilIdle();
  }

  // Compares only the part before '?', so an action named in a query does not count; for example
  // …Quibs/Feed?lang=de&mode=mixed matches "Quibs/Feed".
  std::vector<std::string> sentTo(const std::string& action) const {
    std::vector<std::string> urls;
    for (const auto& sent : transport->sent()) {
      if (sent.url.substr(0, sent.url.find('?')).ends_with(action)) urls.push_back(sent.url);
    }
    return urls;
  }
};

// Asked for by start-up (the mode the session and the stored mode give, the
// language the first build shows), the answer is the feed's: the feed asks
// for nothing itself.
TEST_P(QuibsMobilePrefetchTest, StartUpAsksForTheFeedAndTheFeedTakesTheAnswer) {
  const PrefetchCase& c = GetParam();
  storePreferences(c.preferences);
  if (c.session) storeSession();
  transport->answer("Tags/Feed", testing::replyFixture("home/tags"));
  transport->answer("Quibs/Feed", testing::replyFixture("home/first_page_subscriptions"));
  // No router is passed, so the app's own routes and its real feed are used.
  auto started = startApp(QuibsMobile{}, services);
  ASSERT_TRUE(tester.runUntil([&] { return started.isCompleted(); }));
  started.value();
  settle();
  const std::vector<std::string> pages = sentTo("Quibs/Feed");
  // Start-up's request is the only one; a second would mean the feed asked again instead of taking
  // start-up's answer.
  ASSERT_EQ(pages.size(), 1u) << "the feed took the answer";
  // German because the fixture's system locale is German and nothing stores a language.
  EXPECT_NE(pages[0].find("lang=de"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("mode=" + c.mode), std::string::npos) << pages[0];
  EXPECT_EQ(sentTo("Tags/Feed").size(), 1u);
  EXPECT_TRUE(tester.exists(find::byType<QuibsFeed>()));
}

// Signed out with nothing stored asks for mixed; signed in with subscriptions stored asks for
// subscriptions.
INSTANTIATE_TEST_SUITE_P(Sessions, QuibsMobilePrefetchTest,
                         ::testing::Values(PrefetchCase{.name = "signed_out", .preferences = "", .mode = "mixed"},
                                           PrefetchCase{.name = "signed_in",
                                                        .preferences = R"({"feed_mode": "subscriptions"})",
                                                        .session = true,
                                                        .mode = "subscriptions"}),
                         [](const ::testing::TestParamInfo<PrefetchCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The tree start-up builds.

TEST_F(QuibsMobileTest, ShowsTheRoutedAppInTheGlassThemeUnderTheAppWideObjects) {
  storePreferences("");
  start();

  EXPECT_TRUE(tester.exists(find::byKey(Key("feed.page"))));
  const GlassThemeData& glass = tester.viewOf<GlassTheme>(find::byType<GlassTheme>()).data;
  EXPECT_EQ(glass, quibsGlassTheme());
  EXPECT_EQ(glass.light, GlassSettings::defaultLight());
  EXPECT_EQ(glass.dark.glassColor, Color(0xBE2A2A2E));
  EXPECT_EQ(glass.dark.thickness, 0);
  // Copies the dark settings, puts back the kit's default colour and thickness, and compares with
  // the default: equality means those two fields are the only ones that differ.
  GlassSettings darkRest = glass.dark;
  darkRest.glassColor = GlassSettings::defaultDark().glassColor;
  darkRest.thickness = GlassSettings::defaultDark().thickness;
  EXPECT_EQ(darkRest, GlassSettings::defaultDark()) << "only the colour and the thickness differ from the kit's";
  EXPECT_EQ(glass.interaction, GlassInteraction{});

  // The page sees an ApiHandler and the services' own AuthState, so both are provided above the
  // routed app.
  EXPECT_TRUE(feed.hasApi);
  EXPECT_EQ(feed.auth, services->auth.get());
  BuildContext& page = tester.findOne(find::byKey(Key("feed.page")));
  // read finds the very objects the services hold, not copies.
  EXPECT_EQ(&read<ModalState>(page), services->modal.get());
  EXPECT_FALSE(services->modal->isModalVisible());
  EXPECT_EQ(&read<ShakeReportController>(page), services->shakeReports.get());
  EXPECT_TRUE(services->shakeReports->enabled.value());

  const ThemedApp& routed = app();
  EXPECT_EQ(routed.title, "Quibs");
  EXPECT_EQ(routed.router, appRouter);
  EXPECT_EQ(routed.themeAnimationDuration, 200ms);
  // A linear curve maps each sample time to itself.
  for (double t : {0.1, 0.25, 0.5, 0.9}) EXPECT_DOUBLE_EQ(routed.themeAnimationCurve.transform(t), t) << "linear";
  EXPECT_EQ(routed.locale, Locale{.languageCode = "de"});
  std::vector<std::string> locales;
  for (const Locale& locale : routed.supportedLocales) {
    // Every supported locale is language-only, with no country or script code.
    EXPECT_FALSE(locale.countryCode || locale.scriptCode) << locale.toString();
    locales.push_back(locale.languageCode);
  }
  // English is listed first; the unsupported-language cases fall back to it.
  EXPECT_EQ(locales, (std::vector<std::string>{"en", "ar", "de", "es", "fr", "hi", "it", "ja", "ko", "pl", "pt", "ru",
                                               "tr", "uk", "zh"}));
  ASSERT_EQ(routed.localizationsDelegates.size(), 1u);
  EXPECT_NE(dynamic_cast<const AppLocalizationDelegate*>(routed.localizationsDelegates[0].get()), nullptr);
}

TEST_F(QuibsMobileTest, FailingRequestsOpenTheOfflineSheet) {
  storePreferences("");
  start();
  // The prompt count from the fixture's scripted prompt; an unchanged count shows that the offline
  // sheet answered instead.
  const int promptsBefore = prompts;
  transport->answer("Quibs/Listen", engine::Error("unreachable", engine::Error::Kind::socket));
  // The request stays open until the sheet gets its answer.
  auto reply = api().request("Listen", "Quibs");
  settle();
  EXPECT_EQ(prompts, promptsBefore) << "the scripted prompt is no longer the gate's";
  ASSERT_TRUE(S::current());
  EXPECT_TRUE(tester.exists(find::text(S::current()->offline_title()))) << "the sheet is open on the root navigator";
  EXPECT_FALSE(reply.isCompleted()) << "the request waits for the answer to the sheet";
  // Closed without "Try again": the request fails with its own error.
  tester.sendKey(Keys::escape);
  settle();
  EXPECT_FALSE(tester.exists(find::text(S::current()->offline_title())));
  ASSERT_TRUE(reply.isCompleted());
  EXPECT_TRUE(reply.error());
}

// ---------------------------------------------------------------------------
// Changes after start.

TEST_F(QuibsMobileTest, SaysOnceForTheRunThatNoSoundCanBeHeard) {
  // The raw pointer is kept before ownership moves into the player, so the test can fire backend
  // events; it stays valid while services->audio holds the player.
  auto owned = std::make_unique<engine::ManualAudioBackend>();
  engine::ManualAudioBackend* backend = owned.get();
  // Replaced before start, so the app is built around this player.
  services->audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(owned)));
  storePreferences("");
  start();
  engine::AudioPlayer& player = services->audio->player();
  // Two quibs, so a failure that stops the list shows up as staying at index 0.
  unawaited(player.load({{"https://cdn.example/1.m4a"}, {"https://cdn.example/2.m4a"}}));
  // Plays the current quib and answers how it went.
  const auto playAndEnd = [&](bool heard) {
    unawaited(player.play());
    settle();
    if (heard) {
      backend->sendEnded();
    } else {
      backend->sendOutputFailed("audio output initialization failed");
    }
    settle();
  };
  ASSERT_TRUE(S::current());
  const std::string said = S::current()->audio_unavailable();

  // First failure: one alert, playback stops and the index stays 0.
  playAndEnd(false);
  EXPECT_EQ(tester.count(find::text(said)), 1u);
  EXPECT_FALSE(player.playing()) << "the list stops there";
  EXPECT_EQ(player.currentIndex(), 0);

  // A second failure while the alert is up adds no second card; after kAlertDuration the alert is
  // gone.
  playAndEnd(false);
  EXPECT_EQ(tester.count(find::text(said)), 1u) << "no second card over the first";
  tester.pump(kAlertDuration);
  EXPECT_FALSE(shows(said));

  // A sound device that comes and goes again: the user knows already.
  playAndEnd(true);
  // A success followed by a new failure marks the output failed again but shows no alert, since
  // the alert is given once per run.
  playAndEnd(false);
  EXPECT_TRUE(player.outputFailed());
  EXPECT_FALSE(shows(said));
}

TEST_F(QuibsMobileTest, AStoredLanguageThatArrivesLaterRebuildsTheAppInItAndKeepsThePage) {
  storePreferences("");
  start();
  ASSERT_EQ(feed.text, kGermanTitle);
  const int buildsBefore = feedBuilds();

  // The language load finishes after the first frames with a stored choice.
  auto stored = engine::Preferences::open(preferencesFile);
  preferences = stored;
  auto written = stored->setString(LanguageController::kPreferenceKey, "ja");
  ASSERT_TRUE(tester.runUntil([&] { return written.isCompleted(); }));
  auto loaded = services->language->init();
  settle();
  ASSERT_TRUE(loaded.isCompleted());

  EXPECT_EQ(feed.text, kJapaneseTitle);
  EXPECT_EQ(title(), kJapaneseTitle);
  EXPECT_EQ(app().locale, Locale{.languageCode = "ja"});
  EXPECT_GT(feedBuilds(), buildsBefore) << "the same page, rebuilt";
  EXPECT_EQ(appRouter->location().toString(), "/feed");
}

TEST_F(QuibsMobileTest, AThemeChangeBlendsOverTwoHundredMillisecondsAndKeepsThePage) {
  storePreferences("");
  start();
  ASSERT_EQ(feed.brightness, Brightness::light);
  auto set = services->theme->setTheme(ThemeMode::dark);
  tester.pump();
  // Half of the 200 ms blend: the primary colour lies between the light and dark ones.
  tester.pump(100ms);
  const Color halfway = feed.page;
  EXPECT_NE(halfway, lightTheme().colorScheme.primary);
  EXPECT_NE(halfway, darkTheme().colorScheme.primary);
  // The second 100 ms ends the blend, and the extra pump draws its final frame.
  tester.pump(100ms);
  tester.pump();
  EXPECT_EQ(feed.brightness, Brightness::dark);
  EXPECT_EQ(feed.page, darkTheme().colorScheme.primary);
  EXPECT_TRUE(tester.exists(find::byKey(Key("feed.page"))));
  // setTheme's own result completes once the theme is set.
  ASSERT_TRUE(tester.runUntil([&] { return set.isCompleted(); }));
}

// ---------------------------------------------------------------------------
// The lifecycle: the badge's poll and the update check.

class QuibsMobileLifecycleTest : public QuibsMobileTest {
 protected:
  std::size_t polls() const { return transport->countSentTo("Notifications/Feed"); }
  std::size_t checks() const { return transport->countSentTo("App/Version"); }
  // Delivers the state to the binding, then settles so any poll or check it starts is sent.
  void lifecycle(AppLifecycleState state) {
    tester.binding().handleAppLifecycleStateChanged(state);
    settle();
  }
  // Advances fake time, then settles so timers that fired send their requests and take their
  // answers.
  void wait(engine::Duration time) {
    tester.pump(time);
    settle();
  }
};

TEST_F(QuibsMobileLifecycleTest, ResumingWhileSignedOutStartsNoPoll) {
  storePreferences("");
  start();
  lifecycle(AppLifecycleState::resumed);
  // A full minute with no poll: signed out, the poll never starts.
  wait(60s);
  EXPECT_EQ(polls(), 0u);
}

TEST_F(QuibsMobileLifecycleTest, PausingStopsThePollAndResumingStartsItAgain) {
  transport->answer("Notifications/Feed", testing::FakeReply{200, R"({"success": true, "data": [], "unread": 0})"});
  storePreferences("");
  storeSession();
  start();
  ASSERT_TRUE(services->auth->isLoggedIn());
  // With a stored session the poll starts at once at start-up.
  EXPECT_EQ(polls(), 1u) << "signed in at start: one poll at once";

  lifecycle(AppLifecycleState::paused);
  wait(60s);
  EXPECT_EQ(polls(), 1u) << "no poll while paused";

  // Hidden and inactive are not paused: they change nothing.
  lifecycle(AppLifecycleState::resumed);
  EXPECT_EQ(polls(), 2u) << "a poll at once on resume";
  lifecycle(AppLifecycleState::hidden);
  lifecycle(AppLifecycleState::inactive);
  wait(25s);
  // Hidden and inactive left the poll running, so 25 s after the resume poll the next one follows.
  EXPECT_EQ(polls(), 3u) << "the 25 s poll runs on";
}

TEST_F(QuibsMobileLifecycleTest, ChecksForAnUpdateAtStartAndAgainOnResumeAfterAFailedCheck) {
  storePreferences("");
  start();
  // The fixture refuses App/Version, so this first check fails.
  EXPECT_EQ(checks(), 1u) << "the first check at start";
  lifecycle(AppLifecycleState::inactive);
  lifecycle(AppLifecycleState::hidden);
  EXPECT_EQ(checks(), 1u);
  // The first check never reached the service: a resume asks again.
  lifecycle(AppLifecycleState::resumed);
  // Only resumed asks again; inactive and hidden leave the count at one.
  EXPECT_EQ(checks(), 2u);
}

}  // namespace
}  // namespace quibs
