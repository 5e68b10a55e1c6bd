// toolkit::AnimatedContainer: a Container whose alignment, padding, colour,
// decoration, size, constraints, margin and transform animate when they
// change. Unset fields stay unset (a width that appears or goes switches at
// once).
//
//   AnimatedContainer{.color = selected ? ink : fill, .height = expanded ? 320 : 56,
//                     .duration = 350ms, .curve = Curves::easeOutCubic, .child = panel}
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

struct AnimatedContainer : StatefulView {
  std::optional<Alignment> alignment;
  std::optional<EdgeInsets> padding;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxConstraints> constraints;
  std::optional<EdgeInsets> margin;
  std::optional<Matrix> transform;
  std::optional<Alignment> transformAlignment;
  Clip clipBehavior = Clip::none;
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
