// toolkit::ScaleTransition: its child scaled about `alignment` by the factor
// an animation gives.
#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/alignment.h"

namespace toolkit {

struct ScaleTransition : StatelessView {
  // Not owned; must outlive the view.
  Animation<double>* scale = nullptr;
  Alignment alignment = Alignment::center();
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
