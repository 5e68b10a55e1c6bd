/*
 * Builds one station's card: a square cover, the name and subtitle lines from cardLines, and an
 * optional trailing menu, wrapped in a tappable ThumbnailCard. Each part gets a probe key built
 * from the station's id. stationPageKey picks the key used to open the station's page.
 */
#include "stations/station_thumbnail.h"

#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "kit/cover_picture.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "stations/card_parts.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The name of a station without one (a fixed text, not translated).
constexpr const char* kUnnamedStation = "Station";
// Both the picture and the fallback glyph box use this side, so card rows keep one height either
// way.
constexpr double kCoverSide = 56;

// The station's cover: the cover quib's picture, or the tower glyph when the
// station has no cover quib.
struct Cover : StatelessView {
  bool hasCoverQuib = false;
  std::optional<std::string> coverArtworkUrl;
  Key key;

  ViewRef build(BuildContext& context) const {
    // The choice rests on hasCoverQuib alone, so a cover quib without an artwork URL still goes to
    // CoverPicture with an empty optional.
    if (hasCoverQuib) return CoverPicture{.artworkUrl = coverArtworkUrl, .side = kCoverSide};
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return SizedBox{
        .width = kCoverSide,
        .height = kCoverSide,
        .child = DecoratedBox{
            .decoration = {.color = scheme.tertiaryContainer, .borderRadius = AppStyle::borderM},
            .child = Center{.child = Icon{.icon = AppIcons::cell_tower, .size = 28, .color = scheme.secondary}}}};
  }
};

}  // namespace

ViewRef StationThumbnail::build(BuildContext& context) const {
  const std::string id = engine::textOrEmpty(station["id"]);

  // Only a null name falls back to the fixed text; any other value is read as text.
  std::vector<ViewRef> text =
      cardLines(context, {.title = station["name"].isNull() ? kUnnamedStation : engine::textOrEmpty(station["name"]),
                          .second = subtitle,
                          .titleKey = probeKey("station_card.name", id),
                          .secondKey = probeKey("station_card.subtitle", id)});
  // A cover quib counts as present only when cover_quib_id reads as non-empty text.
  std::vector<ViewRef> row = {Cover{.hasCoverQuib = !engine::textOrEmpty(station["cover_quib_id"]).empty(),
                                    .coverArtworkUrl = engine::optionalText(station["cover_artwork_url"]),
                                    .key = probeKey("station_card.cover", id)},
                              SizedBox{.width = 12},
                              Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                       .crossAxisAlignment = CrossAxisAlignment::start,
                                                       .children = std::move(text)}}};
  // The menu is optional; when given, it follows the text after a 4-wide gap.
  if (menu) {
    row.push_back(SizedBox{.width = 4});
    row.push_back(*menu);
  }
  return ThumbnailCard{.onTap = onTap, .child = Row{.children = std::move(row)}, .key = probeKey("station_card", id)};
}

// Prefers the short URL and falls back to the id when it is empty, e.g. short_url "" and id "mix"
// give "mix".
std::string stationPageKey(const Value& station) {
  std::string key = engine::textOrEmpty(station["short_url"]);
  return key.empty() ? engine::textOrEmpty(station["id"]) : key;
}

}  // namespace quibs
