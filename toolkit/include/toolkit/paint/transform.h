// toolkit::Transform: paints its child rotated, scaled or moved.
//
//   Transform{.transform = Matrix::rotation(0.1), .alignment = Alignment::center(), .child = ...}
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_transform.h"

namespace toolkit {

struct Transform : RenderView {
  Matrix transform;
  Offset origin;
  std::optional<Alignment> alignment;
  // Defaults to yes, so hits follow the transformed child unless this is set to no.
  TransformHitTests transformHitTests = TransformHitTests::yes;
  ViewRef child;
  Key key;

  // Builds the box from the same four fields that updateRenderBox later pushes, so a fresh box and
  // an updated one agree.
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderTransform>(transform, origin, alignment, transformHitTests);
  }
  // Calls every setter on each rebuild, whether or not a value changed.
  void updateRenderBox(BuildContext&, RenderTransform& box) const {
    box.setTransform(transform);
    box.setOrigin(origin);
    box.setAlignment(alignment);
    box.setTransformHitTests(transformHitTests);
  }
};

}  // namespace toolkit
