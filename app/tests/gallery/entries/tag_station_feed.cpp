// The tag's page and the station's player: each with three quibs in the
// feed pager (the station opened on its second quib), the tag without
// quibs, and the station without quibs and after a failed request. The
// shared player plays nothing (a back end that reports items ready at
// once); the covers are drawn here; titles and authors are in the
// picture's language.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/json.h"
#include "engine/value/value.h"
#include "feed/station_feed_screen.h"
#include "feed/tag_feed_screen.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/ui_kit_test.h"
#include "support/screen_test.h"
#include "toolkit/glass/glass_theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// --- the quibs -------------------------------------------------------------------------

struct QuibTexts {
  const char* title;
  const char* author;
  const char* description;
};

std::vector<QuibTexts> textsIn(const std::string& language) {
  if (language == "ar") {
    return {{"عبّارة الليل", "ليلى أحمد", "آخر عبّارة تغادر الميناء، والمحرّك يهدر تحت النجوم."},
            {"مطر على النافذة العلوية", "سارة خالد", "مطر خفيف على الزجاج طوال ساعة."},
            {"أجراس الترام", "عمر يوسف", "الترام القديم يصعد التلّ عند الفجر."}};
  }
  if (language == "ja") {
    return {{"夜のフェリー", "佐藤 美咲", "港を出る最終フェリー。星空の下でエンジンが響きます。"},
            {"天窓に降る雨", "田中 蓮", "ガラスに一時間降り続く静かな雨。"},
            {"路面電車のベル", "鈴木 花", "夜明けに坂を上る古い路面電車。"}};
  }
  return {{"Night ferry", "Ann Lee", "The last ferry leaving the harbour, its engine humming under the stars."},
          {"Rain on the skylight", "Bea Lind", "An hour of soft rain on the glass."},
          {"Tram bells", "Cleo Marsh", "The old tram climbing the hill at dawn."}};
}

// "<prefix><id><suffix>", built by appending (GCC 12 warns wrongly about
// `"literal" + std::string` in optimised builds).
std::string numbered(std::string prefix, int id, const char* suffix = "") {
  prefix += std::to_string(id);
  prefix += suffix;
  return prefix;
}

std::string coverPath(int id) { return numbered("covers/q", id, ".png"); }

std::vector<Value> quibsIn(const std::string& language) {
  std::vector<Value> quibs;
  int id = 1;
  for (const QuibTexts& texts : textsIn(language)) {
    quibs.push_back(Value::map({{"id", id},
                                {"title", texts.title},
                                {"description", texts.description},
                                {"file_url", numbered("https://cdn.test/", id, ".m4a")},
                                {"artwork_url", coverPath(id)},
                                {"user", Value::map({{"id", numbered("u", id)},
                                                     {"username", numbered("user", id)},
                                                     {"display_name", texts.author},
                                                     {"followers_count", 120 * id}})},
                                {"stats", Value::map({{"likes", 40 * id}, {"comments", 3 * id}})}}));
    ++id;
  }
  return quibs;
}

testing::FakeReply feedReply(std::vector<Value> quibs) {
  Value data = Value::list();
  for (Value& quib : quibs) data.asList()->push_back(std::move(quib));
  return testing::FakeReply{200, engine::toJson(Value::map({{"success", true}, {"data", data}}))};
}

// A 320 × 320 cover: a vertical blend of two colours with soft stripes.
std::vector<std::uint8_t> cover(Color top, Color bottom) {
  constexpr int kSize = 320;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Color c = Color::lerp(top, bottom, double(y) / (kSize - 1));
      if (((x + y) / 20) % 4 == 0) c = Color::lerp(c, Color(0xFFFFFFFF), 0.15);
      pixels.push_back(c.value);  // opaque: as premultiplied
    }
  }
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

// Serves a cover for quibs 1 to 3 (by the digit in the address); any other
// address gets the first.
void serveCovers(GalleryStage& stage) {
  auto covers = std::make_shared<std::vector<std::vector<std::uint8_t>>>(std::vector<std::vector<std::uint8_t>>{
      cover(Color(0xFF2E86DE), Color(0xFF0B1D3A)), cover(Color(0xFF1DD1A1), Color(0xFF10375C)),
      cover(Color(0xFFFECA57), Color(0xFFB33939))});
  stage.tester.binding().setImageCache(
      std::make_unique<engine::ImageCache>(engine::ImageCache::Config{.fetch = [covers](const std::string& url) {
        std::size_t index = 0;
        for (std::size_t i = 0; i < covers->size(); ++i) {
          if (url.ends_with(coverPath(static_cast<int>(i) + 1))) index = i;
        }
        return engine::Future<std::vector<std::uint8_t>>::ready((*covers)[index]);
      }}));
}

// The screen over a shared player on a back end that plays nothing in
// place, with fresh playback settings, in the glass look.
ViewRef staged(GalleryStage& stage, ViewRef screen) {
  serveCovers(stage);
  return LiteLook{.lite = false,
                  .child = QuietPlayer{.length = 95s, .child = [screen = std::move(screen)]() -> ViewRef {
                                         return GlassTheme{.data = quibsGlassTheme(), .child = screen};
                                       }}};
}

const GalleryRegistration kTagStationFeed{{
    {.name = "tag_station_feed.tag_loaded",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Quibs/Feed", feedReply(quibsIn(stage.variant().language)));
       return staged(stage, TagFeedScreen{.id = "12", .title = "night"});
     },
     .settle = kLongSettle},
    {.name = "tag_station_feed.tag_empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Quibs/Feed", feedReply({}));
       return staged(stage, TagFeedScreen{.id = "12", .title = "night"});
     },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "tag_station_feed.station_loaded",
     .build = [](GalleryStage& stage) -> ViewRef {
       return staged(stage,
                     StationFeedScreen{.id = "s7", .quibs = quibsIn(stage.variant().language), .initialIndex = 1});
     },
     .settle = kLongSettle},
    {.name = "tag_station_feed.station_empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Stations/Feed", feedReply({}));
       return staged(stage, StationFeedScreen{.id = "s7"});
     },
     .settle = kLongSettle},
    {.name = "tag_station_feed.station_error",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Stations/Feed", testing::FakeReply{500, R"({"success":false,"error":"boom"})"});
       return staged(stage, StationFeedScreen{.id = "s7"});
     },
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
