// The player page of one quib, as the feed pager shows it (compact in the
// tall window, wide in the wide one): the card on its cover, turned to the
// transcript and to the spectrum while the quib plays, the description
// expanded, a quib with nothing but a title (the default cover, no
// description, tags or transcript), and the lite look. Texts, transcript
// and author are in the picture's language.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "kit/ui_kit_test.h"
#include "player/audio_player_widget.h"
#include "player/description_text.h"
#include "player/waveform_fixture.h"
#include "services/audio/audio_service.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/glass/glass_theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// --- the shared player and the look while a picture is shown --------------------------

struct Setup {
  engine::Duration position = 42s;
  bool playing = false;
  bool lite = false;
};

// A shared player over a back end that plays nothing in place, with the
// quib loaded at `setup`'s position, and the lite look as asked, while
// `record` is shown on the page.
ViewRef pageStage(Setup setup, Value record) {
  const Cue cue{.position = setup.position, .playing = setup.playing, .buffered = setup.position + 20s};
  return LiteLook{.lite = setup.lite,
                  .child = QuietPlayer{.length = kHarbourLength,
                                       .cue = [cue](engine::ManualAudioBackend& backend,
                                                    AudioService& audio) { return cueQuib(backend, audio, cue); },
                                       .child = [record = std::move(record)]() -> ViewRef {
                                         return GlassTheme{
                                             .data = quibsGlassTheme(),
                                             .child = Builder{.builder = [record](BuildContext& context) -> ViewRef {
                                               return AudioPlayerWidget{
                                                   .post = record, .player = &read<AudioService>(context).player()};
                                             }}};
                                       }}};
}

// --- the quib ----------------------------------------------------------------------

struct Texts {
  const char* title;
  const char* description;
  const char* author;
  std::vector<const char*> tags;
};

const Texts& textsIn(const std::string& language) {
  static const Texts english{
      "Morning on the old pier",
      "Recorded at dawn on the pier: gulls, ropes against the posts, a ferry leaving for the islands and the "
      "fishmongers opening their stalls while the tide came in over the old stones of the harbour wall. Best "
      "with headphones, late at night, when the house is quiet.",
      "Bea Lind",
      {"field recording", "sea", "morning", "city sounds"}};
  static const Texts arabic{
      "صباح على الرصيف القديم",
      "سُجّل عند الفجر على الرصيف: النوارس، والحبال تضرب الأعمدة، وعبّارة تغادر إلى الجزر، وباعة السمك يفتحون "
      "أكشاكهم بينما يرتفع المد فوق حجارة سور الميناء القديم. يُستمع إليه بسماعات الرأس، في آخر الليل، حين "
      "يهدأ البيت.",
      "ليلى أحمد",
      {"تسجيل ميداني", "البحر", "الصباح"}};
  static const Texts japanese{
      "古い桟橋の朝",
      "夜明けの桟橋で録音しました。カモメ、杭に当たるロープ、島へ向かうフェリー、そして港の古い石垣に潮が満ちる"
      "なか店を開ける魚屋さんたち。夜遅く、家が静かなときにヘッドホンでどうぞ。",
      "佐藤 美咲",
      {"フィールド録音", "海", "朝"}};
  return language == "ar" ? arabic : language == "ja" ? japanese : english;
}

// 95 s of harbour sounds, four frames a second, twenty bands: a low swell
// with bursts (gulls, the bell) in the upper bands.
Value harbourWaveform() {
  constexpr int kBands = 20;
  constexpr int kFrames = 95 * 4;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::size_t(kBands) * kFrames);
  std::uint32_t noise = 2024;
  auto next = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<double>(noise >> 8) / 16777216.0;
  };
  for (int f = 0; f < kFrames; ++f) {
    const double swell = 0.55 + 0.35 * std::sin(f * 0.09);
    const bool burst = (f % 23) < 4;
    for (int b = 0; b < kBands; ++b) {
      const double low = std::exp(-b / 6.0) * swell;
      const double high = burst ? 0.6 * std::exp(-std::pow(b - 13, 2) / 10.0) : 0.05;
      bytes.push_back(static_cast<std::uint8_t>(std::clamp((low + high) * (0.75 + 0.5 * next()) * 100, 0.0, 110.0)));
    }
  }
  return testing::waveform(kBands, bytes);
}

struct Content {
  bool cover = true;
  bool full = true;  // description, tags, transcript, spectrum, AI mark
};

Value quibRecord(const std::string& language, Content content) {
  const Texts& texts = textsIn(language);
  Value record = Value::map({{"id", 7},
                             {"title", texts.title},
                             {"file_url", "https://cdn.test/pier.m4a"},
                             {"user", Value::map({{"id", "u-bea"},
                                                  {"username", "bea"},
                                                  {"display_name", texts.author},
                                                  {"followers_count", 1280},
                                                  {"followed", false}})},
                             {"stats", Value::map({{"likes", 214}, {"comments", 18}, {"bookmarks", 9}, {"shares", 3}})},
                             {"actions", Value::map({{"liked", true}})}});
  if (content.cover) record.set("artwork_url", "media/covers/7-v1.png");
  if (!content.full) return record;
  record.set("description", texts.description);
  record.set("ai_generated", true);
  Value tags = Value::list();
  int id = 1;
  for (const char* tag : texts.tags) tags.asList()->push_back(Value::map({{"id", id++}, {"title", tag}}));
  record.set("tags", tags);
  Value lines = Value::list();
  for (Value& line : harbourTranscript(language, 10)) lines.asList()->push_back(std::move(line));
  record.set("transcript", lines);
  record.set("waveform", harbourWaveform());
  return record;
}

// A colourful 512 × 512 cover: a sea, a sky and a sun, so both the card
// and the blur behind the page show it.
std::vector<std::uint8_t> harbourCover() {
  constexpr int kSize = 512;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - 350.0;
      const double dy = y - 190.0;
      Color c;
      if (dx * dx + dy * dy < 70.0 * 70.0) {
        c = Color(0xFFFFD54F);
      } else if (y < 300) {
        c = Color::lerp(Color(0xFFFF8A65), Color(0xFF7E57C2), y / 300.0);
      } else {
        const bool wave = ((x / 24 + y / 10) % 5) == 0;
        c = wave ? Color(0xFF4FC3F7) : Color::lerp(Color(0xFF1565C0), Color(0xFF0D2B52), (y - 300) / 212.0);
      }
      pixels.push_back(c.value);  // opaque: as premultiplied
    }
  }
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

// Serves the cover at every network address.
void serveCover(GalleryStage& stage) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(harbourCover());
  stage.tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [bytes](const std::string&) { return engine::Future<std::vector<std::uint8_t>>::ready(*bytes); }}));
}

ViewRef page(GalleryStage& stage, Setup setup, Content content = {}) {
  if (content.cover) serveCover(stage);
  return pageStage(setup, quibRecord(stage.variant().language, content));
}

// Taps the card `times` near its top corner (clear of the transcript's
// lines), letting each turn finish.
void turnCard(GalleryStage& stage, int times) {
  for (int i = 0; i < times; ++i) {
    const Rect card = stage.tester.rectOf(find::byKey(probeKey("player.card")));
    stage.tester.tapAt({card.left + 12, card.top + 12});
    stage.tester.pump(500ms);
  }
}

const GalleryRegistration kPlayerPage{{
    {.name = "player_page.cover",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {}); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_page.transcript",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {.position = 25s}); },
     .act = [](GalleryStage& stage) { turnCard(stage, 1); }},
    {.name = "player_page.spectrum",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {.playing = true}); },
     .act = [](GalleryStage& stage) { turnCard(stage, 2); }},
    {.name = "player_page.expanded",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {}); },
     .act =
         [](GalleryStage& stage) {
           stage.tester.tap(find::byType<DescriptionText>());
           stage.tester.pump(500ms);
         }},
    {.name = "player_page.title_only",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {}, {.cover = false, .full = false}); }},
    {.name = "player_page.lite",
     .build = [](GalleryStage& stage) -> ViewRef { return page(stage, {.playing = true, .lite = true}); }},
}};

}  // namespace
}  // namespace quibs::gallery
