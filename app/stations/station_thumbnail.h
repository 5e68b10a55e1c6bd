// StationThumbnail: the card that shows one station: its cover, name, a
// line of text the list chooses and an optional menu at its end.
//
//   StationThumbnail{.station = record, .subtitle = s.quibs_count(n),
//                    .onTap = [=] { goContent(context, "/station/" + id); }}
//
// - cover: 56 × 56. With a cover quib (`cover_quib_id` not empty): the
//   picture at the API base address + `cover_artwork_url` when that is not
//   empty (the default artwork when it fails), else the theme's default
//   artwork. Without one: a radio-tower glyph on the tertiary container.
// - name: `name`, or "Station" when null; one line. The subtitle under it
//   when not empty, one line, muted.
// - a tap anywhere outside the menu runs `onTap`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/value/value.h"
#include "kit/menus.h"
#include "toolkit/core/view.h"

namespace quibs {

struct StationThumbnail : toolkit::StatelessView {
  // The station record (StationRecord).
  engine::Value station;
  // Under the name; an empty text shows no second line.
  std::string subtitle;
  std::function<void()> onTap;
  std::optional<AppContextMenu> menu;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// The key a station's page ("/station/<key>") is opened with: its
// `short_url`, or its `id` when it has none.
[[nodiscard]] std::string stationPageKey(const engine::Value& station);

}  // namespace quibs
