// toolkit::SingleChildScrollView: one child that scrolls when it is longer
// than the space (a form, a sheet's content). The child is laid out at its
// full length along the axis.
//
//   SingleChildScrollView{.padding = EdgeInsets::all(20), .child = Column{...}}
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/clip.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_physics.h"

namespace toolkit {

struct SingleChildScrollView : StatelessView {
  Axis axis = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics;
  std::optional<EdgeInsets> padding;
  Clip clipBehavior = Clip::hardEdge;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
