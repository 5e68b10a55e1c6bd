// The mini player at the bottom of a page, as the shell places it, playing
// and paused with a long title (glass and lite look), and the now-playing
// sheet it opens with a tap, over a queue of four quibs with the second one
// current. The shared player plays nothing (a back end that reports items
// ready at once); the covers are drawn here and served from a table.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/navigation.h"
#include "core/audio/audio_service.h"
#include "core/audio/play_quibs_in_mini_player.h"
#include "core/audio/playback_settings_controller.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_stage.h"
#include "theme/ui/glass_perf.h"
#include "theme/ui/ui_kit_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/finder.h"
#include "toolkit/theme/theme.h"
#include "widgets/mini_player.h"
#include "widgets/probe_key.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

constexpr auto kSettle = std::chrono::milliseconds(1500);
const std::string kBase = "https://api.test/";

const std::string kLongTitle =
    "Dawn chorus on the harbour wall, with gulls, ropes against the posts and a ferry leaving for the islands";

// A cover: a diagonal blend of two colours with a soft light disc.
std::vector<std::uint8_t> cover(Color from, Color to) {
  constexpr int kSize = 240;
  std::vector<std::uint32_t> pixels(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double t = double(x + y) / (2.0 * (kSize - 1));
      const double dx = x - kSize * 0.68, dy = y - kSize * 0.32;
      const double light = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / (kSize * 0.45)) * 0.35;
      const auto channel = [&](int a, int b) {
        const double base = a + (b - a) * t;
        return static_cast<std::uint32_t>(base + (255 - base) * light + 0.5);
      };
      pixels[std::size_t(y) * kSize + x] = 0xFF000000u | channel(from.red(), to.red()) << 16 |
                                           channel(from.green(), to.green()) << 8 | channel(from.blue(), to.blue());
    }
  }
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

std::string coverPath(int id) { return "covers/q" + std::to_string(id) + ".png"; }

// Covers for quibs 1 to 4; any other address fails as a 404 would.
void serveCovers(GalleryStage& stage) {
  static const std::pair<Color, Color> kCovers[] = {{Color(0xFFFF6B6B), Color(0xFF5F27CD)},
                                                    {Color(0xFF1DD1A1), Color(0xFF2E86DE)},
                                                    {Color(0xFFFECA57), Color(0xFFFF6348)},
                                                    {Color(0xFF48DBFB), Color(0xFF341F97)}};
  auto table = std::make_shared<std::map<std::string, std::vector<std::uint8_t>>>();
  for (int id = 1; id <= 4; ++id) (*table)[kBase + coverPath(id)] = cover(kCovers[id - 1].first, kCovers[id - 1].second);
  stage.tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [table](const std::string& url) -> engine::Future<std::vector<std::uint8_t>> {
        if (auto it = table->find(url); it != table->end()) {
          return engine::Future<std::vector<std::uint8_t>>::ready(it->second);
        }
        return engine::Future<std::vector<std::uint8_t>>::failed(std::make_exception_ptr(
            engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client)));
      }}));
}

Value quib(int id, std::string title, std::string author, bool withCover) {
  Value record = Value::map({{"id", id},
                             {"title", std::move(title)},
                             {"file_url", "https://cdn.test/" + std::to_string(id) + ".m4a"},
                             {"user", Value::map({{"username", "user" + std::to_string(id)},
                                                  {"display_name", std::move(author)}})}});
  if (withCover) record.set("artwork_url", coverPath(id));
  return record;
}

std::vector<Value> queue() {
  return {quib(1, "Night ferry", "Ann Lee", true), quib(2, kLongTitle, "Bea Lind, field recordings", true),
          quib(3, "Rain on the skylight", "Cleo", true), quib(4, "Tram bells", "Dan", false)};
}

struct Setup {
  bool playing = true;
  bool lite = false;
};

// Starts the queue in the stage's shared player (over a back end that
// plays nothing) at the second quib, 40 % into it; keeps the lite flag as
// asked while shown and gives both back when it goes.
struct NowPlayingStage : StatefulView {
  Setup setup;
  ViewRef child;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

engine::Future<void> arrange(engine::ManualAudioBackend* backend, Setup setup) {
  const std::vector<Value> records = queue();
  auto started = playQuibsInMiniPlayer(engine::Brightness::light, records, records[1]);
  co_await started;
  if (!setup.playing) {
    auto paused = AudioService::player().pause();
    co_await paused;
  }
  backend->sendPosition(12s);
}

class NowPlayingStageState final : public ViewState<NowPlayingStage> {
 public:
  void initState() override {
    litBefore_ = GlassPerf::lite.value();
    GlassPerf::lite.set(view().setup.lite);
    auto backend = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, 30s);
    engine::ManualAudioBackend* manual = backend.get();
    AudioService::resetForTesting(std::make_unique<engine::AudioPlayer>(std::move(backend)));
    PlaybackSettingsController::resetForTesting();
    arranged_ = arrange(manual, view().setup);
  }
  ViewRef build(BuildContext&) override { return view().child; }
  void dispose() override {
    AudioService::resetForTesting();
    PlaybackSettingsController::resetForTesting();
    GlassPerf::lite.set(litBefore_);
  }

 private:
  bool litBefore_ = false;
  engine::Future<void> arranged_;
};

std::shared_ptr<ViewStateBase> NowPlayingStage::createState() const { return std::make_shared<NowPlayingStageState>(); }

// A page of colour and text for the glass to lie over, the mini player
// below it as the shell stacks it.
ViewRef pageWithMiniPlayer() {
  static const Color kColours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835), Color(0xFF43A047),
                                   Color(0xFF00ACC1), Color(0xFF1E88E5), Color(0xFF8E24AA)};
  std::vector<ViewRef> stripes;
  for (int i = 0; i < 7; ++i) {
    stripes.push_back(Expanded{
        .child = ColoredBox{.color = kColours[i],
                            .child = Center{.child = Text{.text = "Quibs ♪ Quibs ♪ Quibs ♪ Quibs",
                                                          .style = {.color = i % 2 ? Color(0xFF000000) : Color(0xFFFFFFFF),
                                                                    .fontSize = 15,
                                                                    .fontWeight = FontWeight::w700},
                                                          .maxLines = 1}}}});
  }
  // The last stripes run on under the bar, as the page does under the
  // shell's bottom bars.
  return Builder{.builder = [stripes = std::move(stripes)](BuildContext& context) -> ViewRef {
    return ColoredBox{
        .color = Theme::of(context).scaffoldBackgroundColor,
        .child = Stack{.fit = StackFit::expand,
                       .children = {Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = stripes},
                                    Align{.alignment = Alignment::bottomCenter(),
                                          .child = Padding{.padding = EdgeInsets{.bottom = 24}, .child = MiniPlayer{}}}}}};
  }};
}

ViewRef stage(GalleryStage& gallery, Setup setup) {
  serveCovers(gallery);
  return GlassTheme{.data = testing::appGlassTheme(),
                    .child = Navigator{.home = NowPlayingStage{.setup = setup, .child = pageWithMiniPlayer()},
                                       .key = rootNavigatorKey()}};
}

// Opens the sheet as a user does: a tap on the bar.
void tapTheBar(GalleryStage& gallery) {
  gallery.tester.tap(find::byKey(probeKey("mini_player.title")));
}

const GalleryRegistration kMiniPlayer{{
    {.name = "mini_player.playing_long_title",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = true}); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kSettle},
    {.name = "mini_player.paused_long_title",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false}); },
     .settle = kSettle},
    {.name = "mini_player.paused_lite",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false, .lite = true}); },
     .settle = kSettle},
    {.name = "mini_player.now_playing_sheet",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = true}); },
     .settle = kSettle,
     .act = tapTheBar},
    {.name = "mini_player.now_playing_sheet_lite",
     .build = [](GalleryStage& gallery) { return stage(gallery, {.playing = false, .lite = true}); },
     .settle = kSettle,
     .act = tapTheBar},
}};

}  // namespace
}  // namespace quibs::gallery
