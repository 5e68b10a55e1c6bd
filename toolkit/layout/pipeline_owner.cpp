/*
 * Schedules a frame's layout and paint work. Boxes that need layout or paint are queued in dirty
 * lists, and flags on each box keep it from being queued twice. Every new entry triggers the
 * onNeedsVisualUpdate callback. flushLayout drains the layout list until it stays empty, then
 * paintFrame re-records dirty repaint boundaries and paints the root into one picture. A separate
 * flag tracks whether semantics need sending; takeSemanticsDirty reads and clears it.
 */
#include "toolkit/layout/pipeline_owner.h"

#include <algorithm>
#include <utility>

#include "engine/paint/canvas.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

PipelineOwner::PipelineOwner(std::function<void()> onNeedsVisualUpdate)
    : onNeedsVisualUpdate_(std::move(onNeedsVisualUpdate)) {}

PipelineOwner::~PipelineOwner() {
  if (root_) root_->detach();
}

// Setting the same root again does nothing. A new root is attached and marked for layout and
// paint, so the next frame covers all of it.
void PipelineOwner::setRoot(RenderBox* root) {
  if (root_ == root) return;
  if (root_) root_->detach();
  root_ = root;
  if (!root_) return;
  root_->attach(*this);
  root_->markNeedsLayout();
  root_->markNeedsPaint();
  requestVisualUpdate();
}

void PipelineOwner::addLayoutDirty(RenderBox& box) {
  // Every addition requests a frame.
  if (box.inLayoutList_) return;
  box.inLayoutList_ = true;
  layoutDirty_.push_back(&box);
  requestVisualUpdate();
}

void PipelineOwner::removeLayoutDirty(RenderBox& box) {
  if (!box.inLayoutList_) return;
  box.inLayoutList_ = false;
  // Entries are set to null rather than erased, so a flush walking processing_ by index stays
  // valid; nulls are skipped.
  std::replace(layoutDirty_.begin(), layoutDirty_.end(), &box, static_cast<RenderBox*>(nullptr));
  std::replace(processing_.begin(), processing_.end(), &box, static_cast<RenderBox*>(nullptr));
}

void PipelineOwner::addPaintDirty(RenderBox& box) {
  if (box.inPaintList_) return;
  box.inPaintList_ = true;
  paintDirty_.push_back(&box);
  requestVisualUpdate();
}

void PipelineOwner::removePaintDirty(RenderBox& box) {
  if (!box.inPaintList_) return;
  box.inPaintList_ = false;
  std::erase(paintDirty_, &box);
}

void PipelineOwner::requestVisualUpdate() {
  if (onNeedsVisualUpdate_) onNeedsVisualUpdate_();
}

void PipelineOwner::flushLayout() {
  doingLayout_ = true;
  // Laying out may dirty more boxes (layout builders build children), so
  // repeat until the list stays empty. Boxes destroyed meanwhile are nulled
  // out of `processing_` by removeLayoutDirty().
  while (!layoutDirty_.empty()) {
    // The pending list is swapped out, so boxes dirtied during this round go into a fresh list for
    // the next round.
    processing_ = std::move(layoutDirty_);
    layoutDirty_.clear();
    std::erase(processing_, nullptr);
    // Shallowest first: a deeper entry may already have been laid out by an ancestor by its turn,
    // and needsLayout() then skips it.
    std::stable_sort(processing_.begin(), processing_.end(),
                     [](const RenderBox* a, const RenderBox* b) { return a->depth() < b->depth(); });
    for (std::size_t i = 0; i < processing_.size(); ++i) {
      RenderBox* box = processing_[i];
      if (!box) continue;
      // The entry and flag are cleared before layout, so a box dirtied again by its own layout is
      // queued for the next round.
      processing_[i] = nullptr;
      box->inLayoutList_ = false;
      // Boxes that are detached or attached to another owner are skipped.
      if (box->needsLayout() && box->owner() == this) box->layoutAgain();
    }
    processing_.clear();
  }
  doingLayout_ = false;
}

engine::Picture PipelineOwner::paintFrame() {
  if (!root_) return {};
  // Shallowest first: a boundary inside one recorded before is clean by
  // its turn. One that was never laid out is recorded by its parent later.
  std::vector<RenderBox*> dirty = std::move(paintDirty_);
  paintDirty_.clear();
  // Any repaint marks semantics dirty, but only while semantics are enabled.
  if (!dirty.empty()) semanticsDirty_ = semanticsEnabled_;
  // Flags are cleared before recording, so a box marked again while painting is queued for the
  // next frame.
  for (RenderBox* box : dirty) box->inPaintList_ = false;
  std::stable_sort(dirty.begin(), dirty.end(),
                   [](const RenderBox* a, const RenderBox* b) { return a->depth() < b->depth(); });
  for (RenderBox* box : dirty) {
    // Only boxes that are still dirty, owned here and laid out get a new picture.
    if (box->needsPaint() && box->owner() == this && box->hasSize()) {
      box->setCachedPicture(PaintingContext::record(*box));
    }
  }
  engine::Canvas canvas;
  PaintingContext context(canvas);
  context.paintChild(*root_, {});
  return canvas.finishRecording();
}

void PipelineOwner::setSemanticsEnabled(bool enabled) {
  semanticsEnabled_ = enabled;
  // Enabling marks semantics dirty so a full update follows; disabling clears any pending flag.
  semanticsDirty_ = enabled;
  if (enabled) requestVisualUpdate();
}

void PipelineOwner::markSemanticsDirty() {
  // No-op when semantics are disabled or an update is already pending, so repeated marks request
  // one frame.
  if (!semanticsEnabled_ || semanticsDirty_) return;
  semanticsDirty_ = true;
  requestVisualUpdate();
}

// Returns whether an update was pending and clears it in one step.
bool PipelineOwner::takeSemanticsDirty() { return std::exchange(semanticsDirty_, false); }

}  // namespace toolkit
