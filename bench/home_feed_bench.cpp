// The home feed as the app opens on it: FeedBody on "/feed" inside the
// app's shell (routes, side bar, bars) in the glass look, 1280×720 (wide)
// and 430×900 (compact) at device scale 1 and 2, against a scripted service (tags and three quibs with
// generated covers), in two states:
// - playing: the first quib plays on its player page and a position report
//   comes in every frame (the seek bar and time move in each one);
// - still: paused; nothing on the page asks for frames, so each one is a
//   frame forced from outside that the page leaves unchanged.
// Each rasterized as the window does (only what changed; layers' pixels
// kept) and with full redraws (`full`), side by side in one run.
//
//   BM_HomeFeed/<scale>/<playing>/<full>/<compact>
// Counters: build_ms (build + layout + paint), raster_ms and raster_p95_ms
// (median and 95th percentile per frame), layers_drawn (median per frame),
// changed_frames (the share of frames whose pixels changed: the title, too
// long for its line, scrolls by itself in both states); fps of wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/error.h"
#include "engine/value/json.h"
#include "engine/value/value.h"
#include "feed/feed_body.h"
#include "feed/feed_mode_controller.h"
#include "headless_frame_rig.h"
#include "kit/glass.h"
#include "kit/navigation.h"
#include "kit/theme/light.h"
#include "player/quibs_feed.h"
#include "root/app_scope.h"
#include "root/router.h"
#include "root/start_app.h"
#include "services/audio/audio_service.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/session/auth_state.h"
#include "services/settings/playback_settings_controller.h"
#include "support/dusk_covers.h"
#include "support/fake_token_storage.h"
#include "support/fake_transport.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

constexpr engine::Duration kLength = 95s;

struct Quib {
  const char* title;
  const char* description;
  const char* author;
};
const Quib kQuibs[] = {
    {"Night ferry to the islands",
     "The last ferry of the day, recorded from the upper deck: engines, gulls and a conversation about the weather "
     "that never quite ends.",
     "Bea Lind"},
    {"Rain on the skylight", "Twenty minutes of rain, cut down to two.", "Ola Berg"},
    {"Tram bells at dawn", "The first trams leaving the depot.", "Kim Ito"},
};
const char* const kTags[] = {"field recording", "jazz", "city sounds", "stories",
                             "morning",         "news", "ambient",     "poetry"};

std::string tagsReply() {
  Value tags = Value::list();
  int id = 1;
  for (const char* title : kTags)
    tags.asList()->push_back(Value::map({{"id", "t" + std::to_string(id++)}, {"title", title}}));
  return engine::toJson(Value::map({{"success", true}, {"data", tags}}));
}

std::string pageReply() {
  Value quibs = Value::list();
  int i = 0;
  for (const Quib& q : kQuibs) {
    const std::string id = std::to_string(++i);
    Value tags = Value::list();
    tags.asList()->push_back(Value::map({{"id", "t1"}, {"title", kTags[0]}}));
    tags.asList()->push_back(Value::map({{"id", "t3"}, {"title", kTags[2]}}));
    quibs.asList()->push_back(Value::map(
        {{"id", "q" + id},
         {"title", q.title},
         {"description", q.description},
         {"file_url", "https://cdn.test/q" + id + ".m4a"},
         {"artwork_url", "media/covers/q" + id + "-v1.png"},
         {"tags", tags},
         {"user", Value::map({{"id", "u" + id}, {"username", "user" + id}, {"display_name", q.author}})},
         {"stats", Value::map({{"likes", 128 + 7 * i}, {"comments", 12}, {"bookmarks", 4}, {"shares", 2}})}}));
  }
  return engine::toJson(Value::map({{"success", true}, {"data", quibs}, {"has_subscriptions", false}}));
}

void BM_HomeFeed(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  const bool playing = state.range(1) != 0;
  const bool full = state.range(2) != 0;
  const bool compact = state.range(3) != 0;

  bench::HeadlessFrameRig rig;
  if (full) rig.view.setRedraw(engine::Redraw::everything);
  auto metrics = rig.metrics;
  metrics.pixelRatio = scale;
  if (compact) metrics.size = {430, 900};
  rig.view.setMetrics(metrics);

  rig.binding.setImageCache(testing::duskCoversOnly());
  auto transport = std::make_shared<testing::FakeTransport>();
  transport->answer("Tags/Feed", testing::FakeReply{200, tagsReply()});
  transport->answer("Quibs/Feed", testing::FakeReply{200, pageReply()});
  transport->answer("Quibs/Played", testing::FakeReply{200, R"({"success":true})"});
  auto backend = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, kLength);
  engine::ManualAudioBackend* manual = backend.get();
  auto services = makeAppServices(
      {.transport = transport,
       .tokens = std::make_unique<testing::FakeTokenStorage>(std::make_shared<std::map<std::string, std::string>>()),
       .apiBaseUrl = "https://api.test/",
       .player = std::make_unique<engine::AudioPlayer>(std::move(backend))});
  engine::AudioPlayer& player = services->audio->player();

  auto router = std::make_shared<Router>(RouterConfig{
      .routes = appRoutes(
          {{"/feed", [&player](BuildContext&, const RouterState&) -> ViewRef { return FeedBody{.player = &player}; }}}),
      .initialLocation = "/feed",
      .navigatorKey = rootNavigatorKey()});
  Locale locale;
  locale.languageCode = "en";
  rig.binding.runApp(GlassTheme{
      .data = quibsGlassTheme(),
      .child = AppScope{
          .services = services,
          .child = Localizations{.locale = std::move(locale),
                                 .delegates = {std::make_shared<AppLocalizationDelegate>()},
                                 .child = Theme{.data = lightTheme(), .child = RouterView{.router = router}}}}});
  // Settles: the messages, the replies, the covers and their blur, the
  // player taking the feed's quibs.
  for (int i = 0; i < 60; ++i) {
    rig.runFrame();
    rig.loop.runUntil([&] { return rig.binding.imageCache().pendingCount() == 0; }, 2s);
  }
  if (playing) {
    if (!player.playing()) (void)player.play();
  } else if (player.playing()) {
    (void)player.pause();
  }
  rig.loop.runUntilIdle();
  for (int i = 0; i < 40; ++i) rig.runFrame();
  if (!player.sequence() || player.sequence()->empty()) state.SkipWithError("the feed gave the player no quibs");

  rig.timings.clear();
  std::vector<double> drawn;
  double damagedFrames = 0;
  engine::Duration position = 12s;
  for (auto _ : state) {
    if (playing) {
      // A position report in every frame.
      position += 16ms;
      if (position > kLength) position = 0s;
      manual->sendPosition(position);
      rig.loop.runUntilIdle();
    }
    rig.runFrame();
    drawn.push_back(rig.view.lastRaster().stats.layersDrawn);
    damagedFrames += rig.view.lastRaster().damage.empty() ? 0 : 1;
  }

  bench::reportFrames(state, rig, drawn);
  state.counters["changed_frames"] = damagedFrames / double(std::max<std::size_t>(1, drawn.size()));
  // The views let go of the player before it goes.
  rig.binding.runApp(SizedBox{});
  rig.runFrame();
  rig.loop.runUntilIdle();
}
BENCHMARK(BM_HomeFeed)
    ->ArgNames({"scale", "playing", "full", "compact"})
    ->ArgsProduct({{1, 2}, {1, 0}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
