// toolkit::GlassButton: a glass surface that acts when tapped.
//
//   GlassButton{.onTap = [this] { play(); }, .width = 64, .height = 64,
//               .shape = GlassShape::oval(), .style = GlassButtonStyle::prominent,
//               .child = Icon{.icon = kPlay, .size = 32}}
//
// Look: glass by the given settings (GlassScope::resolve with
// UseOwnSettings::yes: given settings always win), frosted a little
// (filled) or densely (prominent: the main control of its group), the
// content centred in it. Feedback (GlassTheme's interaction settings): a
// brighter fill while the mouse is over it; while pressed it shrinks to
// pressScale (0.96) and brightens more; a quick tap or key still shows a
// whole, brief press.
//
// Size: width and height when given (the content centred), else the
// content plus padding. Keyboard: focusable (Tab reaches it); Enter,
// numpad Enter or Space tap it while it has the focus; a ring outlines the
// shape while the focus came from the keyboard. Hits follow the shape.
//
// Without onTap it is disabled: half-strength glass, the content at 38 %,
// no feedback, not focusable.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/layout/edge_insets.h"

namespace toolkit {

enum class GlassButtonStyle { filled, prominent };

struct GlassButton : StatelessView {
  // Empty: disabled.
  std::function<void()> onTap;
  std::optional<double> width;
  std::optional<double> height;
  GlassShape shape = GlassShape::superellipse(12);
  // None: those of the glass it sits in, else the theme's.
  std::optional<GlassSettings> settings;
  GlassButtonStyle style = GlassButtonStyle::filled;
  // Around the content, inside the glass.
  EdgeInsets padding = EdgeInsets::symmetric(16, 10);
  // Not owned; must outlive the view. Default: the button's own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  ViewRef child;
  Key key;

  bool enabled() const { return static_cast<bool>(onTap); }
  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
