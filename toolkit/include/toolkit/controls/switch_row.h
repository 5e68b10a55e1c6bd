// toolkit::SwitchRow: a settings row with a title (and a subtitle) and a
// Switch at its end; a tap anywhere on the row flips it. Like the switch
// it keeps no state: onChanged gets the wanted value.
//
//   SwitchRow{.title = "Public", .subtitle = "Anyone can find and play this station",
//             .value = isPublic, .onChanged = [&](bool v) { setState([&] { isPublic = v; }); }}
#pragma once

#include <functional>
#include <string>

#include "toolkit/controls/toggle_switch.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"

namespace toolkit {

struct SwitchRow : StatelessView {
  std::string title;
  std::string subtitle;
  // Before the title (an icon badge).
  ViewRef leading;
  bool value = false;
  std::function<void(bool)> onChanged;
  EdgeInsets padding = EdgeInsets::symmetric(16, 8);
  // How the switch looks (its value and callback are the row's).
  Switch toggle;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
