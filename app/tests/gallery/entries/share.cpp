// Sharing: the share sheet opened the way the app opens it (over a page,
// on the app's root navigator) for a quib, a station with four artworks, a
// station without any and a profile with interests, in the glass look and
// in the lite look; and the share card alone for a quib, a station and a
// profile, as the picture it is saved as. The stage has no image server:
// the pictures are drawn here and served from a table.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/json.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/theme/app_icons.h"
#include "share/share_sheet.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/flex.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

const std::string kBase = "https://api.test/";

std::string art(int i) { return kBase + "static/gallery/art" + std::to_string(i) + ".png"; }

// Network pictures for the stage: these addresses get drawn covers, any
// other fails as a 404 would.
void servePictures(GalleryStage& stage) {
  static const std::pair<Color, Color> kCovers[] = {{Color(0xFFFF6B6B), Color(0xFF5F27CD)},
                                                    {Color(0xFF1DD1A1), Color(0xFF2E86DE)},
                                                    {Color(0xFFFECA57), Color(0xFFFF6348)},
                                                    {Color(0xFF48DBFB), Color(0xFF341F97)},
                                                    {Color(0xFFF368E0), Color(0xFF10AC84)}};
  std::map<std::string, std::vector<std::uint8_t>> table;
  for (int i = 0; i < 5; ++i) table[art(i)] = diagonalCover(kCovers[i].first, kCovers[i].second);
  table[kBase + "covers/q1.png"] = diagonalCover(Color(0xFFFF9F43), Color(0xFFEE5253));
  table[kBase + "User/Avatar?user_id=u7"] = diagonalCover(Color(0xFF54A0FF), Color(0xFF5F27CD));
  serveImageTable(stage, std::move(table));
}

// --- the sheet, opened ---------------------------------------------------------

using Opener = std::function<void(BuildContext&)>;

// A page of colour and text for the dimming and the glass to lie over.
ViewRef stripedPage() {
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor,
                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = colourStripes(14, "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs", 15)}};
  }};
}

ViewRef opened(GalleryStage& stage, Opener open, bool lite = false) {
  servePictures(stage);
  return appNavigator(OpenAfterFirstFrame{.page = stripedPage(), .open = std::move(open)}, lite);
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
     .settle = kLongSettle},
    {.name = "share.quib_lite",
     .build = [](GalleryStage& stage) { return opened(stage, openQuib, /*lite=*/true); },
     .settle = kLongSettle},
    {.name = "share.station",
     .build = [](GalleryStage& stage) { return opened(stage, openStation); },
     .settle = kLongSettle},
    {.name = "share.station_without_artwork",
     .build = [](GalleryStage& stage) { return opened(stage, openEmptyStation); },
     .settle = kLongSettle},
    {.name = "share.profile",
     .build = [](GalleryStage& stage) { return opened(stage, openProfile); },
     .settle = kLongSettle},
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
