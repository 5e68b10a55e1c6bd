// toolkit::CheckRow: a row with a title (and a subtitle) and a check box at
// its end; a tap anywhere on the row toggles it. It keeps no state:
// onChanged gets the wanted value (no onChanged: disabled).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct CheckRow : StatelessView {
  std::string title;
  std::string subtitle;
  ViewRef leading;
  bool value = false;
  std::function<void(bool)> onChanged;
  EdgeInsets padding = EdgeInsets::symmetric(16, 8);
  // The box's fill when checked; default: the theme's checkbox.fillColor
  // (its tick and unchecked outline come from there too).
  std::optional<Color> activeColor;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
