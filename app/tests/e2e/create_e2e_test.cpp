// The create screen against the stand-in service, recording through the
// audio-recorder plug-in as the host loads it, from a private sound
// server's test tone: a take, a cover, the details, publishing; the quib is
// then on the user's profile and, once approved, in the feed; edited and
// saved, the service holds the new details.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "build_path.h"
#include "built_plugin.h"
#include "create/create_quib_body.h"
#include "engine/audio/audio_player.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "feed/feed_api.h"
#include "kit/alert.h"
#include "kit/fields.h"
#include "kit/probe_key.h"
#include "profile/profile_body.h"
#include "scoped_env.h"
#include "services/audio/audio_service.h"
#include "services/rest/profile_api.h"
#include "sound_server.h"
#include "support/fake_file_picker.h"
#include "support/service_screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace toolkit;
using engine::Value;

class CreateEndToEndTest : public testing::ServiceScreenTest {
 protected:
  CreateEndToEndTest() {
    tester.setWindowSize({430, 2000});
    // The shared player plays the preview through libmpv, heard nowhere.
    usePlayer(TestPlayer::silentMpv);
  }
  ~CreateEndToEndTest() override {
    tester.pumpView(SizedBox{});
    tester.pump();
  }

  void SetUp() override {
    if (sound.address().empty()) GTEST_SKIP() << "no PulseAudio server could be started (scripts/setup installs it)";
    ASSERT_NO_FATAL_FAILURE(plugin_testing::registerBuiltPlugin(
        registry, {testing::buildPath(QUIBS_RECORDER_PLUGIN_LIBRARY), "AudioRecorderPluginRegisterWithRegistrar",
                   "AudioRecorderPlugin"}));
  }

  std::shared_ptr<Router> open(const std::string& location, Value extra = {}) {
    auto router = openPath(
        {GoRoute{.path = "/start",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "start"}; }},
         GoRoute{.path = "/create",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return CreateQuibBody{}; }},
         GoRoute{.path = "/quib/edit",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   return CreateQuibBody{.quib = state.extra.shallowCopy()};
                 }},
         GoRoute{
             .path = "/profile",
             .builder = [](BuildContext&, const RouterState&) -> ViewRef { return ProfileBody{.username = "demo"}; }}},
        "/start");
    engine::unawaited(router->pushLocation(location, std::move(extra)));
    tester.pump();
    return router;
  }

  bool exists(const Key& key) const { return tester.exists(find::byKey(key)); }
  void tap(const Key& key) {
    tester.tap(find::byKey(key));
    tester.pump();
  }
  // Lets `span` of real time pass while the screen's clock follows it.
  void live(engine::Duration span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      tester.runUntil([] { return false; }, 20ms);
      tester.pump(20ms);
    }
  }

  // The demo user's quib of that title, from the service.
  Value ownQuib(const std::string& title) {
    const Value profile = await(ProfileApi(api()).getProfile("demo"));
    const Value& quibs = profile["quibs"];
    for (std::size_t i = 0; i < quibs.size(); ++i) {
      if (engine::textOrEmpty(quibs[i]["title"]) == title) return quibs[i];
    }
    return {};
  }

  plugin_testing::SoundServer sound;
  testing::ScopedEnv pulse{"PULSE_SERVER", sound.address()};
  testing::FakeFilePicker picker;
  engine::PluginRegistry registry{picker.hub().pluginMessenger()};
};

TEST_F(CreateEndToEndTest, ARecordedQuibWithACoverIsPublishedShownOnTheProfileAndInTheFeedThenEdited) {
  signInAsDemo();
  auto router = open("/create");

  // A take of the tone, about two seconds long.
  tap(probeKey("create.record"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("Tap to stop")); })) << "the recording did not start";
  live(2300ms);
  tap(probeKey("create.record"));
  ASSERT_TRUE(waitFor([&] { return exists(probeKey("create.hero")); })) << "the take did not end";
  EXPECT_FALSE(tester.exists(find::text("00:00"))) << "a take of no length";

  picker.paths = {testing::samplePicture().string()};
  tap(probeKey("create.cover"));

  ASSERT_TRUE(waitFor([&] { return exists(probeKey("create.cover_picture")); }));

  const std::string title = "Tone at dawn";
  tester.enterText(find::byKey(probeKey("create.title")), title);
  tester.enterText(find::byKey(probeKey("create.description")), "A test tone, recorded.");
  tester.enterText(find::byKey(probeKey("create.tags")), "tone test");
  tester.sendKey(Keys::enter);
  tester.pump();
  tap(probeKey("create.publish"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("Quib sent for moderation")); })) << "not published";
  tester.pump(300ms);
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("start")); })) << "the screen did not leave";

  // On the user's own profile at once (waiting for review).
  const Value quib = ownQuib(title);
  ASSERT_TRUE(quib.isMap()) << "not on the profile";
  EXPECT_FALSE(engine::textOrEmpty(quib["artwork_url"]).empty()) << "the cover was sent";
  router->go("/profile");
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text(title)); })) << "the profile page does not show it";

  // Approved, it is in the feed.
  control("moderate", Value::map({{"quib_id", quib["id"]}, {"decision", "approve"}}));
  bool inFeed = false;
  for (int page = 1; page <= 10 && !inFeed; ++page) {
    const FeedPage found = await(FeedApi(api()).getQuibs(std::nullopt, {.limit = 100, .page = page}));
    for (const Value& record : found.quibs) inFeed |= engine::textOrEmpty(record["title"]) == title;
    if (found.quibs.empty()) break;
  }
  EXPECT_TRUE(inFeed) << "not in the feed";

  // Edited from its record: a new title, saved.
  router->go("/start");
  tester.pump();
  engine::unawaited(router->pushLocation("/quib/edit", ownQuib(title)));
  ASSERT_TRUE(waitFor([&] { return exists(probeKey("create.publish")); }));
  tester.pump(1s);  // the page's way in
  tester.pump(1s);
  EXPECT_EQ(tester.viewOf<AppField>(find::byKey(probeKey("create.title"))).controller->text(), title);
  tester.enterText(find::byKey(probeKey("create.title")), "Tone at dusk");
  tap(probeKey("create.publish"));
  ASSERT_TRUE(waitFor([&] {
    return tester.exists(find::text("Edit sent for review")) || tester.exists(find::text("Changes saved"));
  })) << "the edit was not saved";
  control("moderate", Value::map({{"quib_id", quib["id"]}, {"decision", "approve"}}));
  EXPECT_TRUE(ownQuib("Tone at dusk").isMap());
}

// With nothing to record from (a sound server without an input, or no
// sound server at all), a press of the record button tells the user so and
// leaves the stage ready: another press asks again.
TEST_F(CreateEndToEndTest, WithoutAMicrophoneTheRecordButtonSaysSoAndStaysReady) {
  constexpr const char* kCannotRecord = "Couldn't start recording — check microphone access";
  signInAsDemo();
  ASSERT_TRUE(sound.unplugTheTone());
  for (const bool server : {true, false}) {
    SCOPED_TRACE(server ? "a sound server without an input" : "no sound server");
    const testing::ScopedEnv where{
        "PULSE_SERVER", server ? sound.address() : "unix:" + (fs::temp_directory_path() / "no-server").string()};
    auto router = open("/create");
    for (int press = 0; press < 2; ++press) {
      tap(probeKey("create.record"));
      ASSERT_TRUE(waitFor([&] { return tester.exists(find::text(kCannotRecord)); })) << "nothing told";
      EXPECT_TRUE(tester.exists(find::text("Tap to start recording")));
      EXPECT_FALSE(tester.exists(find::text("Tap to stop")));
      tester.pump(kAlertDuration);
      tester.pump();
      EXPECT_FALSE(tester.exists(find::text(kCannotRecord))) << "the alert went";
    }
    tester.pumpView(SizedBox{});
  }
}

}  // namespace
}  // namespace quibs
