// The widest a form or a list of settings grows: in a wide page it stands
// in a centred column of kReadableWidth.
//
// ReadableList: a scrolling list of `children` whose side insets keep them
// in that column (and at least `minSideInset` from the page's sides), with
// `top` and `bottom` as its other insets.
//
//   ReadableList{.top = insets.top + 16, .bottom = insets.bottom + 24, .children = {...}}
#pragma once

#include <algorithm>
#include <vector>

#include "toolkit/core/view.h"

namespace quibs {

inline constexpr double kReadableWidth = 640;

// The side inset that keeps a column of `width` at most kReadableWidth
// wide, centred, and never less than `inset`.
[[nodiscard]] inline double readableInset(double width, double inset = 16) {
  return std::max(inset, (width - kReadableWidth) / 2);
}

struct ReadableList : toolkit::StatelessView {
  double top = 0;
  double bottom = 0;
  double minSideInset = 16;
  std::vector<toolkit::ViewRef> children;
  // The list's key (the screen's probe): finds the scrolling list.
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
