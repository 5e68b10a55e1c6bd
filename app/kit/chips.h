// AppChip: a pill chip (a tag, a filter, a chosen language with a remove
// cross).
//
//   AppChip{.label = tag, .userLabel = true, .selected = tag == filter_, .onTap = [this, tag] { pick(tag); }}
//   AppChip{.label = name, .onTap = remove, .trailingIcon = AppIcons::close}
//
// A box with corners 20, at least 32 high, a press ripple; a tap runs onTap.
// Selected: the ink colour (secondary) with content in the page colour
// (primary); in the dark theme a white chip with dark text. Not selected:
// AppStyle::chipFill (ink at 0.08) with content in the ink colour.
// Content in a row only as wide as needed: the leading icon at 14 px, the
// label at 13 px weight 600 on one line (it shrinks first, with an
// ellipsis), the trailing icon at 14 px. A user's label (a tag) reads in
// the direction of its own letters ("#jazz" stays so in Arabic), one of the
// interface in the interface's. Without onTap it looks the same
// and takes no input; with one it is focusable (Tab) and Enter or Space
// press it. Keeps no state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct AppChip : toolkit::StatelessView {
  std::string label;
  // The label is the user's text, not the interface's.
  bool userLabel = false;
  bool selected = false;
  std::function<void()> onTap;
  std::optional<toolkit::IconData> leadingIcon;
  // For example a remove cross.
  std::optional<toolkit::IconData> trailingIcon;
  toolkit::Key key;

  // A chip's height at the window's text scale: at least 32, else its
  // one-line label and 6 px above and below. Rows of chips that scroll
  // sideways take it as their height.
  [[nodiscard]] static double heightIn(toolkit::BuildContext& context);
  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
