// toolkit::GlassRoundButton: a round glass button holding one icon (the
// kit's form of a toolbar's icon button).
//
//   GlassRoundButton{.icon = IconData{0xe5c4}, .onTap = [this] { back(); }, .diameter = 40,
//                    .iconSize = 20}
//
// A GlassButton with an oval shape of `diameter`, in the filled style: the
// same feedback, keys and focus ring. The icon is centred at `iconSize`
// (half the diameter when not given) in `iconColor` (the IconTheme's when
// not given). Hits follow the circle. Without onTap it is disabled.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/paint/icon.h"

namespace toolkit {

struct GlassRoundButton : StatelessView {
  IconData icon;
  // Empty: disabled.
  std::function<void()> onTap;
  double diameter = 40;
  std::optional<double> iconSize;
  std::optional<Color> iconColor;
  // None: those of the glass it sits in, else the theme's.
  std::optional<GlassSettings> settings;
  // Not owned; must outlive the view.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
