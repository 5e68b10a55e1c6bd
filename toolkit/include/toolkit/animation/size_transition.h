// toolkit::SizeTransition: shows `sizeFactor` (0..1) of its child's extent
// along `axis`, clipped; `axisAlignment` (-1 start … 1 end) says which part
// stays in view. Used to grow or shrink a row or a panel in and out.
#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct SizeTransition : StatelessView {
  // Not owned; must outlive the view.
  Animation<double>* sizeFactor = nullptr;
  Axis axis = Axis::vertical;
  double axisAlignment = 0;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
