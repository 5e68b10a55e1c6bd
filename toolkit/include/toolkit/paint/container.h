// toolkit::Container: the common combination of padding, colour or
// decoration, size, margin, alignment and transform around one child.
//
//   Container{.padding = EdgeInsets::all(12), .decoration = BoxDecoration{...},
//             .height = 56, .child = ...}
//
// Without a child (and without tight constraints) it fills the space it is
// given, like an empty coloured area. Directional insets and alignments
// follow the ambient Directionality.
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

struct Container : StatelessView {
  std::optional<AlignmentGeometry> alignment;
  std::optional<EdgeInsetsGeometry> padding;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<BoxDecoration> foregroundDecoration;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxConstraints> constraints;
  std::optional<EdgeInsetsGeometry> margin;
  std::optional<Matrix> transform;
  std::optional<Alignment> transformAlignment;
  Clip clipBehavior = Clip::none;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
