// toolkit::RenderInk: paints an InkController's feedback over its child,
// clipped to the well's shape.
#pragma once

#include <memory>

#include "toolkit/input/ink_controller.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"

namespace toolkit {

// Defaulted equality compares all three colours member by member.
struct InkColors {
  Color splash;
  Color highlight;
  Color hover;
  friend bool operator==(const InkColors&, const InkColors&) = default;
};

class RenderInk final : public SingleChildRenderBox {
 public:
  // The controller is held through a shared_ptr, so this box shares ownership of it with its other
  // holders.
  RenderInk(std::shared_ptr<InkController> controller, InkColors colors, BorderRadius radius, BoxShape shape);
  ~RenderInk() override;

  void setColors(const InkColors& colors);
  void setShape(const BorderRadius& radius, BoxShape shape);

  // attach and detach bracket the time the box is in a pipeline, which is when listener_ is held.
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderInk"; }

 private:
  std::shared_ptr<InkController> controller_;
  InkColors colors_;
  // radius_ and shape_ together give the clip for the feedback, and setShape replaces both at
  // once.
  BorderRadius radius_;
  BoxShape shape_;
  // While attached.
  engine::ListenerHandle listener_;
};

}  // namespace toolkit
