// toolkit::PipelineOwner: keeps the render tree's dirty lists and runs the
// layout and paint phases of a frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/paint/picture.h"

namespace toolkit {

class RenderBox;

class PipelineOwner {
 public:
  // `onNeedsVisualUpdate` is called when a layout or paint becomes due (the
  // binding schedules a frame).
  explicit PipelineOwner(std::function<void()> onNeedsVisualUpdate);
  ~PipelineOwner();
  PipelineOwner(const PipelineOwner&) = delete;
  PipelineOwner& operator=(const PipelineOwner&) = delete;

  // The root of the render tree (not owned); attaches it.
  void setRoot(RenderBox* root);
  RenderBox* root() const { return root_; }

  // Lays out every relayout boundary that needs it, shallowest first.
  void flushLayout();
  // Paints the tree into a display list (replaying clean repaint
  // boundaries); empty when there is no root.
  [[nodiscard]] engine::Picture paintFrame();
  bool needsLayout() const { return !layoutDirty_.empty(); }
  bool doingLayout() const { return doingLayout_; }

  // RenderBox's side.
  void addLayoutDirty(RenderBox& box);
  void removeLayoutDirty(RenderBox& box);
  void requestVisualUpdate();

 private:
  std::function<void()> onNeedsVisualUpdate_;
  RenderBox* root_ = nullptr;
  std::vector<RenderBox*> layoutDirty_;
  std::vector<RenderBox*> processing_;
  bool doingLayout_ = false;
};

}  // namespace toolkit
