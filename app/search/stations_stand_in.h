// TEMPORARY stand-in for the stations feature's cards and grid
// (QuibThumbnail, StationThumbnail, ResponsiveTileGrid of
// "stations/stations.h"), with their fields, until they are built there.
// The search screen uses them through `using` declarations; when the real
// ones land, this file goes and the search screen includes
// "stations/stations.h" instead. Its own namespace keeps it apart from them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/theme/style.h"
#include "services/rest/reply_rules.h"
#include "toolkit/core/view.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::stations_stand_in {

// Builds a tappable card of one or two single-line texts, each cut with an ellipsis. The title is
// bold in the secondary color. The padded content is held at 56 px high and centered vertically,
// so every card has the same height.
inline toolkit::ViewRef standInCard(toolkit::BuildContext& context, std::string title, std::string subtitle,
                                    std::function<void()> onTap) {
  using namespace toolkit;
  const ThemeData& theme = Theme::of(context);
  std::vector<ViewRef> lines = {Text{.text = std::move(title),
                                     .style = {.color = theme.colorScheme.secondary, .fontWeight = FontWeight::w600},
                                     .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis}};
  // An empty subtitle adds no second line, so the title sits alone in the middle of the 56 px box.
  if (!subtitle.empty()) {
    lines.push_back(Text{.text = std::move(subtitle),
                         .style = {.color = theme.colorScheme.onSurfaceVariant, .fontSize = 13},
                         .maxLines = 1,
                         .overflow = TextOverflow::ellipsis});
  }
  return GestureDetector{
      .onTap = std::move(onTap),
      .child = DecoratedBox{
          .decoration = {.color = theme.colorScheme.surface,
                         .borderRadius = AppStyle::borderL,
                         .boxShadow = AppStyle::cardShadow(theme.brightness)},
          .child = Padding{.padding = EdgeInsets::all(12),
                           .child = SizedBox{.height = 56,
                                             .child = Column{.mainAxisAlignment = MainAxisAlignment::center,
                                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                                             .spacing = 3,
                                                             .children = std::move(lines)}}}}};
}

struct QuibThumbnail : toolkit::StatelessView {
  engine::Value quib;
  RecordList queue;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const {
    // The author line is read only when "user" is a map; otherwise an empty Value gives empty text
    // and the card shows the title alone. `queue` is not used here.
    return standInCard(context, engine::textOrEmpty(quib["title"]),
                       engine::textOrEmpty(quib["user"].isMap() ? quib["user"]["display_name"] : engine::Value()), {});
  }
};

struct StationThumbnail : toolkit::StatelessView {
  engine::Value station;
  std::string subtitle;
  std::function<void()> onTap;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const {
    // The name becomes the title, while `subtitle` and `onTap` pass through unchanged.
    return standInCard(context, engine::textOrEmpty(station["name"]), subtitle, onTap);
  }
};

struct ResponsiveTileGrid : toolkit::StatelessView {
  std::vector<toolkit::ViewRef> children;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext&) const {
    using namespace toolkit;
    // The builder captures its own copy of `children`, so it does not refer back to this view when
    // layout runs it.
    return LayoutBuilder{.builder = [children = children](BuildContext&, const BoxConstraints& c) -> ViewRef {
      const double width = c.maxWidth;
      // Each column needs 360 px plus a 12 px gap, and the count is clamped to between 1 and 3.
      // For example, width 1000 gives (1012 / 372) = 2 columns, and width 740 also gives 2.
      const int columns = std::clamp(static_cast<int>((width + 12) / 372), 1, 3);
      // The 12 px gaps between columns come out before the width is split, matching the Wrap
      // spacing, so a full run fills the width exactly. For width 1000: (1000 - 12) / 2 = 494 px
      // per tile.
      const double tile = columns == 1 ? width : (width - (columns - 1) * 12) / columns;
      std::vector<ViewRef> tiles;
      for (const ViewRef& child : children) tiles.push_back(SizedBox{.width = tile, .child = child});
      // The same 12 px separates tiles within a run and the runs themselves, so rows and columns
      // are spaced evenly.
      return Wrap{.spacing = 12, .runSpacing = 12, .children = std::move(tiles)};
    }};
  }
};

}  // namespace quibs::stations_stand_in
