// toolkit::RenderCustomPaint: a box painted by a CustomPainter behind its
// child (and optionally another over it). Without a child it takes
// `preferredSize` within the constraints.
#pragma once

#include <memory>

#include "engine/async/change_notifier.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/custom_painter.h"

namespace toolkit {

class RenderCustomPaint final : public SingleChildRenderBox {
 public:
  // The painters are taken by value, so the caller's shared_ptrs are copied and ownership of each
  // painter is shared with the box.
  RenderCustomPaint(std::shared_ptr<const CustomPainter> painter, std::shared_ptr<const CustomPainter> foreground,
                    Size preferredSize);
  ~RenderCustomPaint() override;

  void setPainter(std::shared_ptr<const CustomPainter> painter);
  void setForegroundPainter(std::shared_ptr<const CustomPainter> painter);
  void setPreferredSize(Size size);

  // RenderBox:
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderCustomPaint"; }

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset position) override;

 private:
  // The slot is a non-const reference, so this one helper can write the new painter into either
  // painter field.
  void replace(std::shared_ptr<const CustomPainter>& slot, std::shared_ptr<const CustomPainter> next);
  void listen(const std::shared_ptr<const CustomPainter>& painter);
  void unlisten(const std::shared_ptr<const CustomPainter>& painter);

  // Pointers to const: the box shares ownership of each painter but cannot modify it through these
  // fields.
  std::shared_ptr<const CustomPainter> painter_;
  std::shared_ptr<const CustomPainter> foreground_;
  Size preferredSize_;
  // Keeps each listener handle beside the notifier it came from, so the pair is at hand when that
  // listener is removed.
  struct Subscription {
    engine::ChangeNotifier* notifier;
    engine::ListenerHandle listener;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace toolkit
