// The mini player at the bottom of a page, as the shell places it, playing
// and paused with a long title (glass and lite look), and the now-playing
// sheet it opens with a tap, over a queue of four quibs with the second one
// current. The shared player plays nothing (a back end that reports items
// ready at once); the covers are drawn here and served from a table.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "player/mini_player.h"
#include "services/audio/audio_service.h"
#include "services/audio/play_quibs_in_mini_player.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/finder.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

const std::string kBase = "https://api.test/";

const std::string kLongTitle =
    "Dawn chorus on the harbour wall, with gulls, ropes against the posts and a ferry leaving for the islands";

std::string coverPath(int id) { return "covers/q" + std::to_string(id) + ".png"; }

// Covers for quibs 1 to 4; any other address fails as a 404 would.
void serveCovers(GalleryStage& stage) {
  static const std::pair<Color, Color> kCovers[] = {{Color(0xFFFF6B6B), Color(0xFF5F27CD)},
                                                    {Color(0xFF1DD1A1), Color(0xFF2E86DE)},
                                                    {Color(0xFFFECA57), Color(0xFFFF6348)},
                                                    {Color(0xFF48DBFB), Color(0xFF341F97)}};
  std::map<std::string, std::vector<std::uint8_t>> table;
  for (int id = 1; id <= 4; ++id) {
    table[kBase + coverPath(id)] = diagonalCover(kCovers[id - 1].first, kCovers[id - 1].second);
  }
  serveImageTable(stage, std::move(table));
}

std::vector<Value> queue() {
  return {sampleQuib(1, "Night ferry", "Ann Lee", coverPath(1)),
          sampleQuib(2, kLongTitle, "Bea Lind, field recordings", coverPath(2)),
          sampleQuib(3, "Rain on the skylight", "Cleo", coverPath(3)), sampleQuib(4, "Tram bells", "Dan")};
}

struct Setup {
  bool playing = true;
  bool lite = false;
};

// Starts the queue in the stage's shared player at the second quib, 40 %
// into it.
engine::Future<void> arrange(engine::ManualAudioBackend& backend, AudioService& audio, Setup setup,
                             std::shared_ptr<const PlaybackSettingsController> settings,
                             std::shared_ptr<const AppConfig> config) {
  const std::vector<Value> records = queue();
  auto started =
      playQuibsInMiniPlayer(audio, std::move(settings), *config, engine::Brightness::light, records, records[1]);
  co_await started;
  if (!setup.playing) {
    auto paused = audio.player().pause();
    co_await paused;
  }
  backend.sendPosition(12s);
}

// A page of colour and text for the glass to lie over, the mini player
// below it as the shell stacks it.
ViewRef pageWithMiniPlayer() {
  std::vector<ViewRef> stripes = colourStripes(7, "Quibs ♪ Quibs ♪ Quibs ♪ Quibs", 15);
  // The last stripes run on under the bar, as the page does under the
  // shell's bottom bars.
  return Builder{.builder = [stripes = std::move(stripes)](BuildContext& context) -> ViewRef {
    return ColoredBox{
        .color = Theme::of(context).scaffoldBackgroundColor,
        .child =
            Stack{.fit = StackFit::expand,
                  .children = {Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = stripes},
                               Align{.alignment = Alignment::bottomCenter(),
                                     .child = Padding{.padding = EdgeInsets{.bottom = 24}, .child = MiniPlayer{}}}}}};
  }};
}

// The page under the app's root navigator (where the sheet opens) while the
// queue plays; the lite flag as asked.
ViewRef stage(GalleryStage& gallery, Setup setup) {
  serveCovers(gallery);
  // The player is the navigator's too: the sheet opens on it.
  return QuietPlayer{.cue = [setup, settings = gallery.services->playback, config = gallery.services->config](
                                engine::ManualAudioBackend& backend,
                                AudioService& audio) { return arrange(backend, audio, setup, settings, config); },
                     .child = [lite = setup.lite] { return appNavigator(pageWithMiniPlayer(), lite); }};
}

// Opens the sheet as a user does: a tap on the bar.
void tapTheBar(GalleryStage& gallery) { gallery.tester.tap(find::byKey(probeKey("mini_player.title"))); }

const GalleryRegistration kMiniPlayer{{
    {.name = "mini_player.playing_long_title",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = true}); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "mini_player.paused_long_title",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false}); },
     .settle = kLongSettle},
    {.name = "mini_player.paused_lite",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false, .lite = true}); },
     .settle = kLongSettle},
    {.name = "mini_player.now_playing_sheet",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = true}); },
     .settle = kLongSettle,
     .act = tapTheBar},
    {.name = "mini_player.now_playing_sheet_lite",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false, .lite = true}); },
     .settle = kLongSettle,
     .act = tapTheBar},
}};

}  // namespace
}  // namespace quibs::gallery
