// The player page against the stand-in service and a real player: two quibs
// of the service's feed are loaded into the shared player, which plays their
// generated audio through libmpv with a null output, and the page of the
// first one is shown as the feed pager shows it. Its play, pause, seek and
// next controls, and its keys, change the player's state, and the page
// shows what the player then reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "patience.h"
#include "player/audio_player_widget.h"
#include "player/bars_side.h"
#include "service/options.h"
#include "service/service.h"
#include "services/audio/audio_service.h"
#include "services/audio/quib_audio_source.h"
#include "services/settings/app_config.h"
#include "services/settings/playback_settings_controller.h"
#include "support/screen_test.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

double seconds(engine::Duration d) { return std::chrono::duration<double>(d).count(); }

class PlayerPageEndToEndTest : public testing::ScreenTest {
 protected:
  PlayerPageEndToEndTest() {
    if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread = std::thread([this] { service->run(); });
    baseUrl = service->baseUrl();
    apiBase = baseUrl;
    services = makeServices(nullptr);
    usePlayer(TestPlayer::silentMpv);
  }
  ~PlayerPageEndToEndTest() override {
    tester.pumpView(SizedBox{});  // the views let go of the player and the service first
    services->http->client().close();
    service->stop();
    serviceThread.join();
  }

  engine::AudioPlayer& player() { return services->audio->player(); }

  // Pumps frames until `done` (at most kPatience of real time).
  bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + quibs::testing::kPatience;
    while (std::chrono::steady_clock::now() < until) {
      tester.pump();
      if (done()) return true;
      tester.runUntil(done, 50ms);
    }
    tester.pump();
    return done();
  }
  template <class T>
  T await(engine::Future<T> future) {
    EXPECT_TRUE(waitFor([&] { return future.isCompleted(); })) << "no answer within 20 s";
    return future.value();
  }

  const SeekBar& bar() const { return tester.viewOf<SeekBar>(find::byType<SeekBar>()); }
  bool middleShows(const IconData& glyph) const {
    return tester.exists(find::byPredicate("icon", [glyph](const Node& node) {
                           const auto* icon = node.view() ? node.view()->as<Icon>() : nullptr;
                           return icon && icon->icon == glyph;
                         }).within(find::byKey(probeKey("player.play"))));
  }
  // The page shows what the player last reported (within a report's lag).
  bool pageAgrees() {
    const auto duration = player().duration();
    return duration && bar().duration == *duration && std::abs(seconds(bar().position - player().position())) < 0.3;
  }

  std::unique_ptr<quibs_service::Service> service =
      std::make_unique<quibs_service::Service>(quibs_service::testOptions());
  std::thread serviceThread;
  std::string baseUrl;
};

TEST_F(PlayerPageEndToEndTest, PlayPauseSeekAndNextChangeThePlayerAsThePageShows) {
  const FeedPage feed = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 6}));
  const std::vector<Value> quibs = playableQuibs(feed.quibs);
  ASSERT_GE(quibs.size(), 2u);
  // The pager's part: the queue of the feed's first two quibs.
  auto loaded = player().load({quibAudioSource(*services->config, engine::Brightness::light, quibs[0]),
                               quibAudioSource(*services->config, engine::Brightness::light, quibs[1])});
  const auto firstLength = await(loaded);
  ASSERT_TRUE(firstLength.has_value());

  tester.setWindowSize(testing::kWideWindow);
  show(AudioPlayerWidget{.post = quibs[0], .player = &player(), .key = Key(engine::textOf(quibs[0]["id"]))});
  ASSERT_TRUE(waitFor([&] { return pageAgrees(); }));
  EXPECT_EQ(bar().position, 0s);
  EXPECT_TRUE(middleShows(AppIcons::play_arrow));

  // Play: the position moves on the bar, the middle button offers pause.
  tester.tap(find::byKey(probeKey("player.play")));
  ASSERT_TRUE(waitFor([&] { return player().playing() && bar().position > 400ms; }));
  EXPECT_TRUE(middleShows(AppIcons::pause));

  // The spectrum side follows the service's summary of the same audio.
  // (The card turns to it through the transcript when the quib has one.)
  const Rect card = tester.rectOf(find::byKey(probeKey("player.card")));
  for (int turn = 0; turn < 2 && !tester.exists(find::byType<BarsSide>()); ++turn) {
    tester.tapAt({card.left + 12, card.top + 12});
    tester.pump(500ms);
  }
  ASSERT_TRUE(tester.exists(find::byType<BarsSide>()));
  const auto spectrum = tester.viewOf<BarsSide>(find::byType<BarsSide>()).spectrum;
  ASSERT_NE(spectrum, nullptr);
  EXPECT_EQ(spectrum->bands, 20);

  // Pause: the player stops where the bar stops.
  tester.tap(find::byKey(probeKey("player.play")));
  ASSERT_TRUE(waitFor([&] { return !player().playing() && middleShows(AppIcons::play_arrow); }));
  // The last report of the playing item may still be on its way: the
  // position settles, then stays.
  engine::Duration paused = player().position();
  ASSERT_TRUE(waitFor([&] {
    tester.runUntil([] { return false; }, 300ms);
    const bool still = player().position() == paused;
    paused = player().position();
    return still;
  }));
  ASSERT_TRUE(waitFor([&] { return pageAgrees(); }));
  EXPECT_EQ(bar().position, paused);

  // Seek by the keyboard: 10 s on, clamped to the end of the item. A seek
  // to the very end lands on the start of the last audio frame (a slow
  // machine pauses later, so the clamp can be what is reached), and on a
  // loaded machine the paused position's last report can trail the
  // player's by a fraction of a second: a step of 10 s shows within 0.3 s.
  const engine::Duration target = std::min(paused + 10s, *firstLength);
  EXPECT_TRUE(tester.sendKey(Keys::arrowRight));
  ASSERT_TRUE(waitFor([&] { return std::abs(seconds(player().position() - target)) < 0.3 && pageAgrees(); }))
      << "at " << seconds(player().position()) << " s, wanted " << seconds(target) << " s";

  // Seek by the bar: a tap a quarter of the way along.
  const Rect seek = tester.rectOf(find::byKey(probeKey("player.seek")));
  const engine::Duration quarter = *firstLength / 4;
  tester.tapAt({seek.left + seek.width() / 4, seek.top + 10});
  ASSERT_TRUE(waitFor([&] { return std::abs(seconds(player().position() - quarter)) < 0.5 && pageAgrees(); }))
      << "at " << seconds(player().position()) << " s, wanted about " << seconds(quarter) << " s";

  // Space plays again; next moves on to the second quib, from its start.
  EXPECT_TRUE(tester.sendKey(Keys::space));
  ASSERT_TRUE(waitFor([&] { return player().playing() && middleShows(AppIcons::pause); }));
  tester.tap(find::byKey(probeKey("player.next")));
  ASSERT_TRUE(waitFor([&] {
    return player().currentIndex() == 1 && player().processingState() == engine::ProcessingState::ready && pageAgrees();
  }));
  EXPECT_LT(bar().position, 2s);
  EXPECT_TRUE(player().playing());
  const engine::AudioSource* now = player().sequenceState().currentSource();
  ASSERT_NE(now, nullptr);
  ASSERT_TRUE(now->tag.has_value());
  EXPECT_EQ(now->tag->id, engine::textOf(quibs[1]["id"]));
}

}  // namespace
}  // namespace quibs
