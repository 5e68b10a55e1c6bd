// Sharing: the share sheet opened the way the app opens it (over a page,
// on the app's root navigator) for a quib, a station with four artworks, a
// station without any and a profile with interests, in the glass look and
// in the lite look; and the share card alone for a quib, a station and a
// profile, as the picture it is saved as. The stage has no image server:
// the pictures are drawn here and served from a table.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/navigation.h"
#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/json.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "theme/app_icons.h"
#include "theme/ui/glass_perf.h"
#include "theme/ui/ui_kit_test.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"
#include "widgets/share_sheet.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

constexpr auto kSettle = std::chrono::milliseconds(1500);

// A cover: a diagonal blend of two colours with a soft light disc, as a
// record sleeve might be.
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

const std::string kBase = "https://api.test/";

std::string art(int i) { return kBase + "static/gallery/art" + std::to_string(i) + ".png"; }

// Network pictures for the stage: these addresses get drawn covers, any
// other fails as a 404 would.
void servePictures(GalleryStage& stage) {
  static const std::pair<Color, Color> kCovers[] = {
      {Color(0xFFFF6B6B), Color(0xFF5F27CD)}, {Color(0xFF1DD1A1), Color(0xFF2E86DE)},
      {Color(0xFFFECA57), Color(0xFFFF6348)}, {Color(0xFF48DBFB), Color(0xFF341F97)},
      {Color(0xFFF368E0), Color(0xFF10AC84)}};
  auto table = std::make_shared<std::map<std::string, std::vector<std::uint8_t>>>();
  for (int i = 0; i < 5; ++i) (*table)[art(i)] = cover(kCovers[i].first, kCovers[i].second);
  (*table)[kBase + "covers/q1.png"] = cover(Color(0xFFFF9F43), Color(0xFFEE5253));
  (*table)[kBase + "User/Avatar?user_id=u7"] = cover(Color(0xFF54A0FF), Color(0xFF5F27CD));
  stage.tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [table](const std::string& url) -> engine::Future<std::vector<std::uint8_t>> {
        if (auto it = table->find(url); it != table->end()) {
          return engine::Future<std::vector<std::uint8_t>>::ready(it->second);
        }
        return engine::Future<std::vector<std::uint8_t>>::failed(std::make_exception_ptr(
            engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client)));
      }}));
}

// --- the sheet, opened ---------------------------------------------------------

using Opener = std::function<void(BuildContext&)>;

// Shows `page` and, after the first frame that drew it, runs `open` with
// its context; keeps the lite look as asked while shown.
struct OpenOverPage : StatefulView {
  Opener open;
  bool lite = false;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class OpenOverPageState final : public ViewState<OpenOverPage> {
 public:
  void initState() override {
    before_ = GlassPerf::lite.value();
    GlassPerf::lite.set(view().lite);
    ViewBinding::instance().scheduler().addPostFrameCallback(
        [self = std::static_pointer_cast<OpenOverPageState>(shared_from_this())](engine::TimePoint) {
          if (self->mounted() && self->view().open) self->view().open(self->context());
        });
  }
  void dispose() override { GlassPerf::lite.set(before_); }

  ViewRef build(BuildContext& context) override {
    // A page of colour and text for the dimming and the glass to lie over.
    const ThemeData& theme = Theme::of(context);
    static const Color kColours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835), Color(0xFF43A047),
                                     Color(0xFF00ACC1), Color(0xFF1E88E5), Color(0xFF8E24AA)};
    std::vector<ViewRef> stripes;
    for (int i = 0; i < 14; ++i) {
      stripes.push_back(Expanded{
          .child = ColoredBox{.color = kColours[i % 7],
                              .child = Center{.child = Text{.text = "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs",
                                                            .style = {.color = i % 2 ? Color(0xFF000000)
                                                                                     : Color(0xFFFFFFFF),
                                                                      .fontSize = 15,
                                                                      .fontWeight = FontWeight::w700},
                                                            .maxLines = 1}}}});
    }
    return ColoredBox{.color = theme.scaffoldBackgroundColor,
                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = std::move(stripes)}};
  }

 private:
  bool before_ = false;
};

std::shared_ptr<ViewStateBase> OpenOverPage::createState() const { return std::make_shared<OpenOverPageState>(); }

ViewRef opened(GalleryStage& stage, Opener open, bool lite = false) {
  servePictures(stage);
  return GlassTheme{.data = testing::appGlassTheme(),
                    .child = Navigator{.home = OpenOverPage{.open = std::move(open), .lite = lite},
                                       .key = rootNavigatorKey()}};
}

const engine::Value& quibRecord() {
  static const engine::Value quib = engine::parseJson(R"({
    "id": "q1", "title": "Morning jam on the balcony, with birds joining in", "short_url": "abc12",
    "artwork_url": "covers/q1.png", "user": {"display_name": "Ann Lee", "username": "ann"}})");
  return quib;
}

const engine::Value& profileRecord() {
  static const engine::Value profile = engine::parseJson(R"({
    "id": "u7", "display_name": "Ann Lee", "avatar": true,
    "interests": ["jazz", {"title": "field recording"}, "poetry", {"title": null}, "late-night radio", "birds"]})");
  return profile;
}

void openQuib(BuildContext& context) { engine::unawaited(showShareQuibSheet(context, quibRecord())); }

void openStation(BuildContext& context) {
  engine::unawaited(showShareStationSheet(context, {art(0), art(1), art(2), art(3)}, "Night drive", "st9", "@ann"));
}

void openEmptyStation(BuildContext& context) {
  engine::unawaited(showShareStationSheet(context, {}, "Brand new station", "st10", std::nullopt));
}

void openProfile(BuildContext& context) { engine::unawaited(showShareProfileSheet(context, profileRecord(), "ann")); }

// --- the card alone --------------------------------------------------------------

ViewRef card(GalleryStage& stage, ShareContent content) {
  servePictures(stage);
  return pageFrame(shareCard(std::move(content)));
}

ShareContent quibCard() {
  return {.title = "Morning jam on the balcony, with birds joining in",
          .subtitle = "Ann Lee",
          .imageUrls = {kBase + "covers/q1.png"},
          .fallbackIcon = AppIcons::graphic_eq};
}

ShareContent stationCard() {
  return {.title = "Night drive",
          .subtitle = "@ann",
          .imageUrls = {art(0), art(1), art(2), art(3), art(4)},
          .fallbackIcon = AppIcons::radio};
}

ShareContent profileCard() {
  return {.title = "Ann Lee",
          .subtitle = "@ann",
          .imageUrls = {kBase + "User/Avatar?user_id=u7"},
          .fallbackIcon = AppIcons::person,
          .roundImage = true,
          .chips = {"jazz", "field recording", "poetry", "late-night radio and other long names", "birds"}};
}

const GalleryRegistration kShare{{
    {.name = "share.quib",
     .build = [](GalleryStage& stage) { return opened(stage, openQuib); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kSettle},
    {.name = "share.quib_lite",
     .build = [](GalleryStage& stage) { return opened(stage, openQuib, /*lite=*/true); },
     .settle = kSettle},
    {.name = "share.station",
     .build = [](GalleryStage& stage) { return opened(stage, openStation); },
     .settle = kSettle},
    {.name = "share.station_without_artwork",
     .build = [](GalleryStage& stage) { return opened(stage, openEmptyStation); },
     .settle = kSettle},
    {.name = "share.profile",
     .build = [](GalleryStage& stage) { return opened(stage, openProfile); },
     .settle = kSettle},
    {.name = "share.card_quib",
     .build = [](GalleryStage& stage) { return card(stage, quibCard()); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "share.card_station",
     .build = [](GalleryStage& stage) { return card(stage, stationCard()); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "share.card_profile",
     .build = [](GalleryStage& stage) { return card(stage, profileCard()); },
     .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
