// ChoiceRow: one of a few exclusive choices of a form (a report's reason, a
// feedback message's kind), as a full-width button with a radio mark.
//
//   ChoiceRow{.icon = AppIcons::bug_report, .label = s.feedback_kind("bug"),
//             .chosen = kind_ == "bug", .onTap = [this] { choose("bug"); }}
//
// A TextButton rounded AppStyle::borderM, padded 16 × 10, on the ink at
// 0.05 (0.14 when chosen). From the start: the icon when given (22 px, the
// ink at 0.6, the full ink when chosen), the label (15 px, ink, weight 400,
// 600 when chosen, taking the free width) and the radio mark (22 px: filled
// in the ink when chosen, an empty ring in the ink at 0.45 otherwise),
// 12 px apart. Keeps no state: the caller rebuilds it with the new choice.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct ChoiceRow : toolkit::StatelessView {
  std::optional<toolkit::IconData> icon;
  std::string label;
  bool chosen = false;
  std::function<void()> onTap;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
