// DescriptionText: a quib's description on the player page, two lines with
// a "Show more" link, or in full with a "Show less" line under it.
//
//   DescriptionText{.text = description, .scale = s, .color = ink.withAlpha(200),
//                   .expanded = descriptionExpanded_, .onToggle = [this] { flipDescription(); }}
//
// Style: `color`, 14·scale; line height 1.4 when expanded.
// - Expanded: the whole text and, 4·scale below it, centred, the
//   "Show less" label (12·scale, weight 600) and an expand-less chevron
//   (16·scale). A tap anywhere on either calls onToggle.
// - Collapsed, when the text fits in two lines at the width available (as
//   a left-to-right paragraph in the surrounding text style and text
//   scale): the text on at most two lines, without a tap action.
// - Collapsed, when it does not fit: the longest start of the text (in
//   UTF-16 units, found by a binary search) that still fits in two lines
//   followed by "… " and "Show more" in weight 600, its trailing white space
//   removed; only "… " and the label when even they need more than two
//   lines. A tap anywhere on it calls onToggle.
// Where it toggles, Tab reaches it (Enter or Space toggle it) and assistive
// technology reads it as a button named by the whole description, expanded
// or collapsed. The text is shown in its own direction (its first
// letter's), whatever the language around it. Keeps no state: the caller owns the flag,
// and may own the toggle's focus node (`focusNode`) to give it the focus
// back when a toggle rebuilds what lies around it.
#pragma once

#include <functional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {
class FocusNode;
}

namespace quibs {

struct DescriptionText : toolkit::StatelessView {
  std::string text;
  double scale = 1;
  toolkit::Color color;
  bool expanded = false;
  std::function<void()> onToggle;
  // Not owned; must outlive the view. Default: the toggle's own.
  toolkit::FocusNode* focusNode = nullptr;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
