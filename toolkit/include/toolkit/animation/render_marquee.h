// toolkit::RenderMarquee: one line of text; when it is wider than the box
// it scrolls sideways in an endless loop (a pause at the start of each
// round, then `velocity` pixels per second, the next copy following after
// `gap`). Text that fits stands still. Right-to-left text starts at the
// box's right edge and moves to the right, so its beginning is read first.
#pragma once

#include <memory>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_style.h"
#include "toolkit/animation/ticker.h"
#include "toolkit/layout/render_box.h"

namespace toolkit {

struct MarqueeLook {
  std::string text;
  engine::TextStyle style;
  double velocity = 30;
  double gap = 40;
  engine::Duration pause{};
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  friend bool operator==(const MarqueeLook&, const MarqueeLook&) = default;
};

class RenderMarquee final : public RenderBox {
 public:
  explicit RenderMarquee(MarqueeLook look);
  ~RenderMarquee() override;

  void setLook(const MarqueeLook& look);
  // Whether the text is wider than the box (after layout).
  bool scrolls() const { return scrolls_; }
  // How far the text is moved away from its start now (to the left, or to
  // the right in right-to-left text).
  double shift() const { return shift_; }

  // RenderBox:
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderMarquee"; }

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset) override { return true; }

 private:
  void syncTicker();
  void tick(engine::Duration elapsed);

  MarqueeLook look_;
  std::shared_ptr<engine::Paragraph> paragraph_;
  bool scrolls_ = false;
  double shift_ = 0;
  Ticker ticker_;
};

}  // namespace toolkit
