// TagsRow: a row of tag chips that scrolls sideways.
//
//   TagsRow{.tags = result.tags, .kind = TagsRowCase::feed, .selectedId = selected_,
//           .onSelected = [this](std::optional<std::string> id, std::string) { pick(id); },
//           .insets = EdgeInsets::symmetric(16, 0)}
//   TagsRow{.tags = quib["tags"].asList()->items(), .kind = TagsRowCase::quib}
//
// The chips in reading order: for `feed` the "all" chip (S::tags_all),
// selected when selectedId is none or "0"; then 8 px; then one AppChip per
// tag (its `title`, "Tag" when it has none), each followed by 8 px. A tag
// chip is selected only on the feed kind, when its `id` as text (empty when
// missing) equals selectedId.
//
// Taps: the all chip calls onSelected (no id, the tags_all text) when it is
// given, even when already selected, and never scrolls. A tag chip that is
// selected does nothing; otherwise, with onSelected, it calls it (the id and
// the title as text, empty when missing) and scrolls the chip to rest 16 px
// from the row's start (300 ms, ease-out, as far as the row can go);
// without onSelected, the quib kind opens the tag's feed (openTagFeed, kit/navigation.h) and
// the feed kind only scrolls. Keyboard: every chip is reached with Tab and
// pressed with Enter or Space; a mouse wheel turned up or down moves the row.
//
// The row keeps its scroll offset across rebuilds; the caller passes the new
// selectedId after a selection.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value/value.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"

namespace quibs {

// In this order.
enum class TagsRowCase {
  // The home feed's filter: the all chip, a selected chip, a callback.
  feed,
  // Under a quib: its tags; a tap opens the tag's feed.
  quib,
};

struct TagsRow : toolkit::StatefulView {
  // TagRecords; `id` and `title` are read.
  std::vector<engine::Value> tags;
  TagsRowCase kind = TagsRowCase::feed;
  // None or "0": the all chip.
  std::optional<std::string> selectedId;
  // The tag's id (none for the all chip) and its title.
  std::function<void(std::optional<std::string> id, std::string title)> onSelected;
  // Around the chips, inside the scrolling area.
  toolkit::EdgeInsetsGeometry insets;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
