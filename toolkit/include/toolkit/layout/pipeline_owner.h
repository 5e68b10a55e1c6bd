// toolkit::PipelineOwner: keeps the render tree's dirty lists and runs the
// layout and paint phases of a frame.
#pragma once

#include <cstdint>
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
  // Records the repaint boundaries that need it (shallowest first; a clean
  // one keeps its layer) and returns the frame: the root's layer, drawn by
  // reference. Empty when there is no root.
  [[nodiscard]] engine::Picture paintFrame();
  bool needsLayout() const { return !layoutDirty_.empty(); }
  // Some repaint boundary (or the root) needs to record its picture again.
  bool needsPaint() const { return !paintDirty_.empty(); }
  bool doingLayout() const { return doingLayout_; }

  // Semantics: while enabled, a frame that paints, or a box that marks
  // its semantics, leaves the tree to build again (takeSemanticsDirty);
  // while disabled nothing is noted.
  void setSemanticsEnabled(bool enabled);
  bool semanticsEnabled() const { return semanticsEnabled_; }
  void markSemanticsDirty();
  // True once after something changed the semantics.
  bool takeSemanticsDirty();
  // A node id no box had in this owner's life (the root's is 0).
  std::int32_t nextSemanticsId() { return ++lastSemanticsId_; }

  // RenderBox's side.
  void addLayoutDirty(RenderBox& box);
  void removeLayoutDirty(RenderBox& box);
  void addPaintDirty(RenderBox& box);
  void removePaintDirty(RenderBox& box);
  void requestVisualUpdate();

 private:
  std::function<void()> onNeedsVisualUpdate_;
  RenderBox* root_ = nullptr;
  std::vector<RenderBox*> layoutDirty_;
  std::vector<RenderBox*> processing_;
  std::vector<RenderBox*> paintDirty_;
  bool doingLayout_ = false;
  bool semanticsEnabled_ = false;
  bool semanticsDirty_ = false;
  std::int32_t lastSemanticsId_ = 0;
};

}  // namespace toolkit
