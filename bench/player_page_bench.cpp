// The player page of one quib (cover, title, author, description, tags,
// transcript, spectrum, seek bar, controls, action buttons, the blurred
// cover behind) in the wide window (1280×720) and the compact one (430×900),
// at device scale 1 and 2, in two states:
// - moving: the quib plays and the card shows its spectrum; a position
//   report comes in every frame, so the bars and the seek bar change in
//   each one (the page's heaviest steady state);
// - still: paused on the cover; nothing on the page asks for frames, so each
//   one is a frame forced from outside (another part of the window, the
//   platform) that the page itself leaves unchanged.
//
// Each also in the lite look (flat fills for the glass buttons), and each
// rasterized as the window does (only what changed; layers' pixels kept)
// and with full redraws (the switch `full`), side by side in one run.
//
// With `listening`, assistive technology listens (the headless view keeps
// the semantics tree the toolkit sends, as a screen reader's bridge does);
// without, nothing is built for it.
//
//   BM_PlayerPage/<window 0 wide, 1 compact>/<scale>/<moving>/<lite>/<full>/<listening>
// Counters: build_ms (build + layout + paint, the UI thread's part; with
// `listening` the semantics update too), raster_ms and raster_p95_ms
// (median and 95th percentile per frame), layers_drawn (median per frame);
// fps of wall time; heap_mb, the bytes malloc holds in use after the run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/embedder/pointer_event.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/value.h"
#include "headless_frame_rig.h"
#include "kit/glass_perf.h"
#include "kit/theme/light.h"
#include "player/audio_player_widget.h"
#include "root/app_scope.h"
#include "services/audio/audio_service.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/session/auth_state.h"
#include "services/session/token_storage.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

constexpr engine::Duration kLength = 95s;

// Keeps the session in memory: the page only asks whether one exists.
class MemoryTokenStorage final : public TokenStorage {
 public:
  engine::Future<std::optional<std::string>> read(std::string key) override {
    auto it = values_.find(key);
    return engine::Future<std::optional<std::string>>::ready(it == values_.end() ? std::nullopt
                                                                                 : std::optional(it->second));
  }
  engine::Future<void> write(std::string key, std::string value) override {
    values_[key] = std::move(value);
    return engine::readyFuture();
  }
  engine::Future<void> remove(std::string key) override {
    values_.erase(key);
    return engine::readyFuture();
  }

 private:
  std::map<std::string, std::string> values_;
};

// Twenty bands, four frames a second.
Value waveform() {
  constexpr int kBands = 20;
  constexpr int kFrames = 95 * 4;
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  for (int f = 0; f < kFrames; ++f) {
    for (int b = 0; b < kBands; ++b) {
      bytes.push_back(static_cast<std::uint8_t>(50 + 45 * std::sin(f * 0.3 + b * 0.7) * std::exp(-b / 12.0)));
    }
  }
  std::string data;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];  // a multiple of 3
    for (int j = 0; j < 4; ++j) data += kAlphabet[(group >> (18 - 6 * j)) & 63];
  }
  return Value::map({{"bands", kBands}, {"data", data}});
}

Value record() {
  Value tags = Value::list();
  for (const char* tag : {"field recording", "sea", "morning", "city sounds"}) {
    tags.asList()->push_back(Value::map({{"id", tag}, {"title", tag}}));
  }
  Value lines = Value::list();
  const char* texts[] = {"Good morning from the old pier.", "The tide is coming in over the stones.",
                         "You can hear the ropes against the posts,", "and somewhere a ferry leaving for the islands."};
  for (int i = 0; i < 4; ++i) lines.asList()->push_back(Value::map({{"t", i * 6.0}, {"text", texts[i]}}));
  return Value::map(
      {{"id", 7},
       {"title", "Harbour"},  // fits: a title that scrolls would keep frames coming
       {"description",
        "Recorded at dawn on the pier: gulls, ropes against the posts, a ferry leaving for the islands "
        "and the fishmongers opening their stalls while the tide came in over the old stones."},
       {"artwork_url", "media/covers/7-v1.png"},
       {"file_url", "https://cdn.test/7.m4a"},
       {"ai_generated", true},
       {"tags", tags},
       {"transcript", lines},
       {"waveform", waveform()},
       {"user",
        Value::map({{"id", "u1"}, {"username", "bea"}, {"display_name", "Bea Lind"}, {"followers_count", 1280}})},
       {"stats", Value::map({{"likes", 214}, {"comments", 18}, {"bookmarks", 9}, {"shares", 3}})}});
}

// A 512 × 512 cover of colour bands.
std::shared_ptr<const std::vector<std::uint8_t>> cover() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      const std::uint32_t bands[] = {0xFFE53935, 0xFFFDD835, 0xFF43A047, 0xFF1E88E5, 0xFF8E24AA};
      pixels.push_back(bands[((x + y) / 110) % 5]);
    }
  }
  return std::make_shared<const std::vector<std::uint8_t>>(
      engine::encodePng(engine::Image::fromPixels(512, 512, std::move(pixels))));
}

void BM_PlayerPage(benchmark::State& state) {
  const bool compact = state.range(0) != 0;
  const double scale = static_cast<double>(state.range(1));
  const bool moving = state.range(2) != 0;
  const bool lite = state.range(3) != 0;
  const bool full = state.range(4) != 0;
  const bool listening = state.range(5) != 0;

  bench::HeadlessFrameRig rig;
  if (full) rig.view.setRedraw(engine::Redraw::everything);
  rig.view.setSemanticsEnabled(listening);
  auto metrics = rig.metrics;
  metrics.size = compact ? engine::Size{430, 900} : engine::Size{1280, 720};
  metrics.pixelRatio = scale;
  rig.view.setMetrics(metrics);
  auto bytes = cover();
  rig.binding.setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [bytes](const std::string&) { return engine::Future<std::vector<std::uint8_t>>::ready(*bytes); }}));
  auto backend = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, kLength);
  engine::ManualAudioBackend* manual = backend.get();
  auto services = makeAppServices({.tokens = std::make_unique<MemoryTokenStorage>(),
                                   .player = std::make_unique<engine::AudioPlayer>(std::move(backend))});
  services->glass->lite.set(lite);
  engine::AudioPlayer& player = services->audio->player();
  auto loaded = player.load({{.uri = "https://cdn.test/7.m4a"}});
  rig.loop.runUntil([&] { return loaded.isCompleted(); }, 5s);
  manual->sendPosition(42s);

  rig.binding.runApp(AppScope{
      .services = services,
      .child = Localizations{
          .locale = {.languageCode = "en"},
          .delegates = {std::make_shared<AppLocalizationDelegate>()},
          .child = Theme{.data = lightTheme(), .child = AudioPlayerWidget{.post = record(), .player = &player}}}});
  // Settles: the messages, the cover and its blur.
  for (int i = 0; i < 20; ++i) {
    rig.runFrame();
    rig.loop.runUntil([&] { return rig.binding.imageCache().pendingCount() == 0; }, 2s);
  }
  if (moving) {
    // The card turned to the spectrum (cover, transcript, bars) while the
    // quib plays.
    auto played = player.play();
    rig.loop.runUntilIdle();
    for (int turn = 0; turn < 2; ++turn) {
      // A tap near the card's top-left corner, clear of the transcript's
      // lines: the hero card starts 16·s in; the wide one, 560 high and
      // centred, at the 1100-wide content's margin (90 + 25.6, 80).
      const engine::Offset at = compact ? engine::Offset{40, 40} : engine::Offset{140, 110};
      rig.view.sendPointer({.phase = engine::PointerPhase::down,
                            .position = at,
                            .buttons = engine::kPrimaryButton,
                            .timeStamp = rig.loop.now()});
      rig.loop.runUntilIdle();
      rig.view.sendPointer({.phase = engine::PointerPhase::up, .position = at, .timeStamp = rig.loop.now()});
      rig.loop.runUntilIdle();
      for (int i = 0; i < 40; ++i) rig.runFrame();
    }
  }
  rig.timings.clear();
  std::vector<double> drawn;
  engine::Duration position = 42s;
  for (auto _ : state) {
    if (moving) {
      // A position report in every frame (libmpv sends one every 50 to
      // 100 ms): the bars follow the summary and the seek bar moves.
      position += 16ms;
      if (position > kLength) position = 0s;
      manual->sendPosition(position);
      rig.loop.runUntilIdle();
    }
    rig.runFrame();
    drawn.push_back(rig.view.lastRaster().stats.layersDrawn);
  }

  bench::reportFrames(state, rig, drawn);
  state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
  // The page lets go of the player before it goes.
  rig.binding.runApp(SizedBox{});
  rig.runFrame();
}
BENCHMARK(BM_PlayerPage)
    ->ArgNames({"compact", "scale", "moving", "lite", "full", "listening"})
    ->ArgsProduct({{0, 1}, {1, 2}, {1, 0}, {0, 1}, {0, 1}, {0}})
    // The same page with assistive technology listening, at scale 1.
    ->ArgsProduct({{0, 1}, {1}, {1, 0}, {0}, {0}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
