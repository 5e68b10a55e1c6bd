// toolkit::BottomSheet: the surface of a bottom sheet (colour, elevation,
// rounded top corners) that the user drags down to close.
//
// A drag moves the sheet with the pointer (through `controller`, the
// route's animation: 1 shown, 0 gone). Released moving down faster than
// 700 px/s, or with less than half of it showing, the sheet closes
// (onClosing: its route pops); otherwise it slides back up. The drag wins
// over taps and over sideways drags of the content, so it works above
// content that takes pointers. A vertical list in the sheet keeps its own
// drags; pulled down past its top it pulls the sheet down, and the sheet
// settles the same way when the list's drag ends.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

class AnimationController;

enum class SheetDrag { enabled, disabled };

inline constexpr double kSheetCloseVelocity = 700;  // logical pixels per second, downwards

struct BottomSheet : StatefulView {
  AnimationController* controller = nullptr;
  std::function<void()> onClosing;
  SheetDrag drag = SheetDrag::enabled;
  // Default: the theme's surface. Transparent for content with its own.
  std::optional<Color> backgroundColor;
  double elevation = 1;
  BorderRadius borderRadius{.topLeft = Radius::circular(28), .topRight = Radius::circular(28)};
  Clip clipBehavior = Clip::none;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
