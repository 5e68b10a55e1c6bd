// The screen test kit: a screen shown the way the app shows it, against the
// scripted service, so that a screen's test reads as a table of "given this
// reply, the user sees this / can do this".
//
//   class BlockedSheetTest : public testing::ScreenTest {};
//   TEST_F(BlockedSheetTest, ...) {
//     transport->answer("User/Blocked", replyFixture("blocked/two_users"));
//     show(blockedSheet());
//     EXPECT_TRUE(tester.exists(find::text("Ann")));
//     tester.tap(find::byKey(probeKey("blocked.unblock", "u7")));
//   }
//
// What it fixes: the manual clock and wall time, the app's services
// (ApiTestBase: the fake transport behind the app's HTTP client, an
// in-memory token store (signed out until signIn()), a preferences file of
// the test's own, an offline prompt that records its prompts and answers
// from a queue; useOfflineSheet() puts the app's sheet in its place),
// handed to the screen through the app-wide providers (AppScope) as the
// root hands them, English messages, the app's light theme and a 430 × 900
// window. Frames and time move only through the tester. usePlayer() gives
// the screens the shared player; a fixture that uses it lets go of the views
// first when it ends (tester.pumpView(SizedBox{})).
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "build_path.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/audio/mpv_audio_backend.h"
#include "kit/navigation.h"
#include "kit/offline_sheet.h"
#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "root/app_scope.h"
#include "services/audio/audio_service.h"
#include "services/intl/intl_test_api.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/l10n/s_test_api.h"
#include "support/api_test_base.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/navigation/router.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace quibs::testing {

// The window sizes the app is laid out for: its compact and wide layouts.
inline constexpr toolkit::Size kCompactWindow{430, 900};
inline constexpr toolkit::Size kWideWindow{1280, 720};

// The body of app/tests/fixtures/replies/<name>.json as a 200 reply.
inline FakeReply replyFixture(const std::string& name) {
  const auto path = std::filesystem::path(quibs::testing::buildPath(QUIBS_SOURCE_DIR)) / "app/tests/fixtures/replies" /
                    (name + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no reply fixture " + path.string());
  return FakeReply{200, std::string(std::istreambuf_iterator<char>(in), {})};
}

class ScreenTest : public ApiTestBase {
 protected:
  ScreenTest() { resetMessages(); }
  ~ScreenTest() override { resetMessages(); }

  // Shows `screen` under the app's providers, messages and theme.
  void show(toolkit::ViewRef screen, engine::Duration settle = {}) {
    tester.pumpView(scoped(std::move(screen)), settle);
    tester.pump();  // the messages load asynchronously: one more frame shows them
  }

  // Shows the routed app at `location`; routes as the app declares them.
  // Its root navigator is the app's (rootNavigatorKey), as in the app.
  std::shared_ptr<toolkit::Router> openPath(std::vector<toolkit::RouteBase> routes, std::string location) {
    auto router = std::make_shared<toolkit::Router>(toolkit::RouterConfig{
        .routes = std::move(routes), .initialLocation = std::move(location), .navigatorKey = rootNavigatorKey()});
    show(toolkit::RouterView{.router = router});
    return router;
  }

  // The shared player the screens play on: items that load at once and
  // last 30 s on the manual clock, or libmpv heard nowhere.
  enum class TestPlayer { manual, silentMpv };
  void usePlayer(TestPlayer kind) {
    services->audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(
        kind == TestPlayer::manual ? std::unique_ptr<engine::AudioBackend>(std::make_unique<engine::ManualAudioBackend>(
                                         engine::ManualAudioBackend::AutoReady::yes, std::chrono::seconds(30)))
                                   : engine::createMpvAudioBackend({.mpvOptions = {{"ao", "null"}}})));
  }

  // Failing requests open the real offline sheet on the root navigator
  // instead of the scripted prompt (`prompts`, `promptAnswers`).
  void useOfflineSheet() { installOfflineSheet(*services->offline); }

  // The view a screen sees above it in the app.
  toolkit::ViewRef scoped(toolkit::ViewRef screen) const {
    return AppScope{
        .services = services,
        .child = toolkit::Localizations{
            .locale = {.languageCode = language},
            .delegates = {std::make_shared<AppLocalizationDelegate>()},
            .child = toolkit::Theme{.data = brightness == toolkit::Brightness::dark ? darkTheme() : lightTheme(),
                                    .child = std::move(screen)}}};
  }

  std::string language = "en";
  toolkit::Brightness brightness = toolkit::Brightness::light;
  toolkit::ViewTester tester{{.windowSize = kCompactWindow}};

 private:
  static void resetMessages() {
    intl::IntlTestApi::reset();
    STestApi::reset();
  }
};

}  // namespace quibs::testing
