// toolkit::RenderTransform: paints its child through a transform, about an
// origin (an offset and/or an alignment within the box). Layout is not
// affected; hits are transformed too unless told otherwise.
#pragma once

#include <optional>

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

enum class TransformHitTests { yes, no };

class RenderTransform final : public SingleChildRenderBox {
 public:
  RenderTransform(Matrix transform, Offset origin, std::optional<Alignment> alignment, TransformHitTests hits)
      : transform_(transform), origin_(origin), alignment_(alignment), hits_(hits) {}

  void setTransform(const Matrix& transform);
  void setOrigin(Offset origin);
  void setAlignment(std::optional<Alignment> alignment);
  void setTransformHitTests(TransformHitTests hits);
  // The transform as applied: about the origin, in box coordinates.
  Matrix effectiveTransform() const;

  void paint(PaintingContext& context, Offset offset) override;
  // Hits go by where the child shows, which may be outside this box.
  bool hitTest(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderBox& child, Matrix& transform) const override;
  const char* debugName() const override { return "RenderTransform"; }

 protected:
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  Matrix transform_;
  Offset origin_;
  std::optional<Alignment> alignment_;
  TransformHitTests hits_;
};

}  // namespace toolkit
