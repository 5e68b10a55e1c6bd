// toolkit::RenderSizeReporter: lays out and paints like its child and tells
// `onSize` the size it was given, after the frame in which it changed.
//
// The report runs in a post-frame callback (so the callback may set state
// or start animations safely), once per frame whatever the number of
// layouts, and only when the size differs from the last one reported: the
// first layout always reports. A box that goes away before the frame ends
// reports nothing.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderSizeReporter final : public SingleChildRenderBox {
 public:
  explicit RenderSizeReporter(std::function<void(Size)> onSize) : onSize_(std::move(onSize)) {}

  // Takes effect for the next report; nothing to lay out or paint again.
  void setOnSize(std::function<void(Size)> onSize) { onSize_ = std::move(onSize); }

  const char* debugName() const override { return "RenderSizeReporter"; }

 protected:
  void performLayout() override;

 private:
  void report();

  std::function<void(Size)> onSize_;
  std::optional<Size> reported_;
  bool reportScheduled_ = false;
};

}  // namespace toolkit
