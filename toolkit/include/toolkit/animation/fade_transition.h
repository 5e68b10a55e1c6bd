// toolkit::FadeTransition: its child at the opacity an animation gives,
// repainted on every tick.
//
//   FadeTransition{.opacity = &fade_, .child = page}
#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/core/view.h"

namespace toolkit {

struct FadeTransition : StatelessView {
  // Not owned; must outlive the view.
  Animation<double>* opacity = nullptr;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
