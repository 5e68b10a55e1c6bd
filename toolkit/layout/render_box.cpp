/*
 * Base node of the render tree. It holds parent links, depth, size and constraints, and sends
 * layout and paint dirtiness up to a relayout or repaint boundary, which is queued with the
 * PipelineOwner. It also caches a picture layer per box, builds transforms between a box and an
 * ancestor, hit-tests children from topmost to bottommost, and assigns semantics ids lazily.
 * Attach, detach, redepth and painting walk the subtree through visitChildren, which subclasses
 * with children override; the base version visits none.
 */
#include "toolkit/layout/render_box.h"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/embedder/semantics.h"
#include "toolkit/input/hit_test_result.h"
#include "toolkit/layout/pipeline_owner.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

RenderBox::RenderBox() = default;

RenderBox::~RenderBox() {
  // A box destroyed while attached must not stay in the owner's lists.
  if (owner_ && inLayoutList_) owner_->removeLayoutDirty(*this);
  if (owner_ && inPaintList_) owner_->removePaintDirty(*this);
}

void RenderBox::visitChildren(const std::function<void(RenderBox&)>&) const {}

void RenderBox::attach(PipelineOwner& owner) {
  assert(!owner_ && "attach() of an attached box");
  owner_ = &owner;
  // A box that was dirtied while detached catches up now.
  if (needsLayout_ && relayoutBoundary_ == this) owner.addLayoutDirty(*this);
  if (needsPaint_ && (isRepaintBoundary() || !parent_)) owner.addPaintDirty(*this);
  visitChildren([&owner](RenderBox& child) { child.attach(owner); });
}

void RenderBox::detach() {
  if (!owner_) return;
  // Removed from the owner's lists before owner_ is cleared, so the owner keeps no pointer to a
  // detached box.
  if (inLayoutList_) owner_->removeLayoutDirty(*this);
  if (inPaintList_) owner_->removePaintDirty(*this);
  owner_ = nullptr;
  visitChildren([](RenderBox& child) { child.detach(); });
}

// --- layout -------------------------------------------------------------------

void RenderBox::layout(const BoxConstraints& constraints, ParentUsesSize parentUsesSize) {
  // A box is its own relayout boundary when its parent ignores its size, its constraints are
  // tight, or it has no parent, since then its new size can't change the parent's layout.
  const bool isBoundary = parentUsesSize == ParentUsesSize::no || constraints.isTight() || !parent_;
  RenderBox* boundary = isBoundary ? this : parent_->relayoutBoundary_;
  // Skips layout when the box is clean, has a size, and neither its constraints nor its boundary
  // changed.
  if (!needsLayout_ && constraints == constraints_ && boundary == relayoutBoundary_ && hasSize_) return;
  constraints_ = constraints;
  relayoutBoundary_ = boundary;
  // needsLayout_ stays true during performLayout, so marks coming up from children stop here
  // instead of climbing higher.
  performLayout();
  needsLayout_ = false;
  // A new layout may move or resize content, so the box is repainted.
  markNeedsPaint();
}

void RenderBox::layoutAgain() {
  // Used for a queued boundary, which keeps its stored constraints; a root always becomes its own
  // boundary.
  if (!parent_) relayoutBoundary_ = this;
  performLayout();
  needsLayout_ = false;
  markNeedsPaint();
}

void RenderBox::markNeedsLayout() {
  // Marks made inside a layout callback are ignored.
  if (inLayoutCallback_) return;
  if (needsLayout_) {
    // Already pending; a root that was never laid out still has to be queued.
    if (!parent_ && owner_ && !inLayoutList_) owner_->addLayoutDirty(*this);
    return;
  }
  needsLayout_ = true;
  // A freshly adopted box has a null boundary, so its mark climbs to the parent until its first
  // layout sets one.
  if (relayoutBoundary_ == this || !parent_) {
    if (owner_) owner_->addLayoutDirty(*this);
    return;
  }
  parent_->markNeedsLayout();
}

void RenderBox::invokeLayoutCallback(const std::function<void()>& callback) {
  // Restores the previous flag afterwards, so nested callbacks leave the outer one still
  // suppressing marks.
  const bool was = std::exchange(inLayoutCallback_, true);
  callback();
  inLayoutCallback_ = was;
}

void RenderBox::setSize(Size size) {
  size_ = size;
  hasSize_ = true;
}

// --- paint --------------------------------------------------------------------

void RenderBox::markNeedsPaint() {
  // Dirty up to the repaint boundary (or the root): it records its picture
  // again. The pictures above draw its layer by reference and stay.
  for (RenderBox* box = this; box; box = box->parent_) {
    // An already dirty ancestor is queued or will be, so the walk stops there.
    if (box != this && box->needsPaint_) return;
    box->needsPaint_ = true;
    if (box->isRepaintBoundary() || !box->parent_) {
      if (box->owner_) box->owner_->addPaintDirty(*box);
      return;
    }
  }
}

const engine::Picture& RenderBox::cachedPicture() const {
  static const engine::Picture none;
  // A box that never recorded a picture returns a shared empty picture.
  return layer_ ? layer_->picture() : none;
}

void RenderBox::setCachedPicture(engine::Picture picture) { layer()->setPicture(std::move(picture)); }

const std::shared_ptr<engine::Layer>& RenderBox::layer() {
  // The layer is created on first use.
  if (!layer_) layer_ = engine::Layer::create();
  return layer_;
}

void RenderBox::paint(PaintingContext& context, Offset offset) { paintChildren(context, offset); }

void RenderBox::paintChildren(PaintingContext& context, Offset offset) {
  visitChildren([&](RenderBox& child) { context.paintChild(child, offset + child.parentData()->offset); });
}

void RenderBox::applyPaintTransform(const RenderBox& child, Matrix& transform) const {
  const Offset o = child.parentData()->offset;
  transform = transform.preConcat(Matrix::translation(o.x, o.y));
}

Matrix RenderBox::transformTo(const RenderBox* ancestor) const {
  // Collect the chain, then apply the parents' transforms from the top down.
  // The ancestor ends the chain, so that how its child is placed in it (a
  // sliver's place in its viewport) counts too.
  std::vector<const RenderBox*> chain;
  const RenderBox* box = this;
  for (; box && box != ancestor; box = box->parent_) chain.push_back(box);
  // When ancestor is null or not found, the walk runs off the root and only the boxes up to the
  // root are used.
  if (box) chain.push_back(box);
  Matrix m;
  // The loop walks the chain from the top down, each parent applying its transform for the next
  // box. For B at (10,0) in A, and A at (5,5) in root R, with no ancestor given, the chain is [B,
  // A, R] and the result is a translation by (15,5).
  for (std::size_t i = chain.size(); i-- > 1;) {
    const RenderBox* parent = chain[i];
    parent->applyPaintTransform(*chain[i - 1], m);
  }
  return m;
}

Offset RenderBox::localToGlobal(Offset point, const RenderBox* ancestor) const {
  return transformTo(ancestor).map(point);
}

Offset RenderBox::globalToLocal(Offset point, const RenderBox* ancestor) const {
  return transformTo(ancestor).inverted().map(point);
}

// --- hit testing --------------------------------------------------------------

bool RenderBox::hitTest(HitTestResult& result, Offset position) {
  // A position outside this box's own rectangle fails without testing children.
  if (!Rect::fromOffsetSize({}, size_).contains(position)) return false;
  if (hitTestChildren(result, position) || hitTestSelf(position)) {
    // Added after its children, so deeper boxes come first in the result.
    result.add(*this);
    return true;
  }
  return false;
}

bool RenderBox::hitTestSelf(Offset) { return false; }

bool RenderBox::hitTestChildren(HitTestResult& result, Offset position) {
  std::vector<RenderBox*> children;
  visitChildren([&children](RenderBox& child) { children.push_back(&child); });
  // Walks children in reverse, so the last painted (topmost) child is tested first; the first hit
  // stops the search.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    RenderBox& child = **it;
    const bool hit = result.addWithPaintOffset(child.parentData()->offset, position,
                                               [&child](HitTestResult& r, Offset p) { return child.hitTest(r, p); });
    if (hit) return true;
  }
  return false;
}

void RenderBox::handleEvent(const PointerEvent&, const HitTestEntry&) {}

std::weak_ptr<void> RenderBox::aliveToken() const {
  // Allocated on first request; the weak pointer expires when the box and its alive_ member are
  // destroyed.
  if (!alive_) alive_ = std::make_shared<char>(0);
  return alive_;
}

// --- children -----------------------------------------------------------------

std::unique_ptr<ParentData> RenderBox::createChildParentData() const { return std::make_unique<ParentData>(); }

void RenderBox::adoptChild(RenderBox& child) {
  // A box can have only one parent.
  assert(!child.parent_ && "a box has one parent");
  child.parent_ = this;
  // Parent data comes from the new parent, so it matches the parent's type.
  child.parentData_ = createChildParentData();
  child.depth_ = depth_ + 1;
  child.redepthChildren();
  // Its boundary is decided at its next layout.
  child.relayoutBoundary_ = nullptr;
  // The child joins this box's owner only if this box is attached; the parent is then laid out
  // again.
  if (owner_) child.attach(*owner_);
  markNeedsLayout();
}

void RenderBox::dropChild(RenderBox& child) {
  assert(child.parent_ == this);
  // Detached before the parent link is cleared; the parent is laid out again without the child.
  child.detach();
  child.parent_ = nullptr;
  child.relayoutBoundary_ = nullptr;
  markNeedsLayout();
}

void RenderBox::redepthChildren() {
  visitChildren([this](RenderBox& child) {
    child.depth_ = depth_ + 1;
    child.redepthChildren();
  });
}

// --- semantics ----------------------------------------------------------------

void RenderBox::describeSemantics(SemanticsConfiguration&) const {}

void RenderBox::visitChildrenForSemantics(const std::function<void(RenderBox&)>& visitor) const {
  visitChildren(visitor);
}

void RenderBox::markNeedsSemantics() {
  if (owner_) owner_->markSemanticsDirty();
}

std::int32_t RenderBox::semanticsId() {
  // Assigned once and cached. An attached box with a parent gets a new id from the owner; any
  // other box gets the root id.
  if (semanticsId_ == 0) semanticsId_ = owner_ && parent_ ? owner_->nextSemanticsId() : engine::kSemanticsRootId;
  return semanticsId_;
}

}  // namespace toolkit
