// FormSheet: the content of a sheet that is one short form sent at once (a
// report, a feedback message), as showAppModal shows it.
//
//   FormSheet{.title = s.report_title(), .subtitle = s.report_subtitle(),
//             .children = {reasons, SizedBox{.height = 16}, field, …, send}}
//
// The title (20 px, weight 700, ink) and, 6 px below it, the subtitle
// (14 px, muted, line height 1.35), both centred; 20 px below them the
// children, stretched to the width, top to bottom. Padded 20 on every side,
// lifted above an on-screen keyboard, and scrolling when the window is too
// low for it.
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/view.h"

namespace quibs {

struct FormSheet : toolkit::StatelessView {
  std::string title;
  std::string subtitle;
  std::vector<toolkit::ViewRef> children;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
