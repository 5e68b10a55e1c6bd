// toolkit::RenderBox: a rectangle that lays itself out within constraints,
// paints, and answers hit tests. The base of every render box.
//
// Layout protocol: a parent calls child.layout(constraints, parentUsesSize);
// the child picks its size within the constraints in performLayout() (laying
// out its own children first) and the parent then places it by writing
// child.parentData()->offset. A box whose parent does not use its size, or
// whose constraints are tight, is a relayout boundary: when it needs layout
// again only it is laid out, not its ancestors.
//
// Invalidation: markNeedsLayout() when something that decides the size or
// the children's places changed; markNeedsPaint() when only the look
// changed. Setters of box properties return early on an equal value and
// call exactly one of the two.
//
// Ownership: parents own their children (unique_ptr, see
// SingleChildRenderBox and MultiChildRenderBox); a box is attached to the
// PipelineOwner while it is in the live tree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/paint/layer.h"
#include "engine/paint/picture.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/layout/parent_data.h"

namespace toolkit {

class HitTestResult;
class PaintingContext;
class PipelineOwner;
struct HitTestEntry;
struct SemanticsConfiguration;
struct PointerEvent;

enum class ParentUsesSize { no, yes };

class RenderBox {
 public:
  RenderBox();
  virtual ~RenderBox();
  RenderBox(const RenderBox&) = delete;
  RenderBox& operator=(const RenderBox&) = delete;

  // --- tree -------------------------------------------------------------------
  RenderBox* parent() const { return parent_; }
  int depth() const { return depth_; }
  PipelineOwner* owner() const { return owner_; }
  bool attached() const { return owner_ != nullptr; }
  // Set by the parent when it adopts this box.
  ParentData* parentData() const { return parentData_.get(); }
  template <class P>
  P& parentDataAs() const {
    return static_cast<P&>(*parentData_);
  }
  virtual void visitChildren(const std::function<void(RenderBox&)>& visitor) const;
  virtual void attach(PipelineOwner& owner);
  virtual void detach();
  // The name shown in diagnostics and test failures.
  virtual const char* debugName() const { return "RenderBox"; }

  // --- layout -----------------------------------------------------------------
  void layout(const BoxConstraints& constraints, ParentUsesSize parentUsesSize = ParentUsesSize::no);
  const BoxConstraints& constraints() const { return constraints_; }
  Size size() const { return size_; }
  bool hasSize() const { return hasSize_; }
  bool needsLayout() const { return needsLayout_; }
  void markNeedsLayout();
  // PipelineOwner: lays this relayout boundary out again with the same
  // constraints.
  void layoutAgain();

  // --- paint ------------------------------------------------------------------
  // A repaint boundary records its own picture into its layer, which the
  // picture above draws by reference: a change inside records the boundary
  // again and nothing above it; a change outside draws the layer as it is.
  virtual bool isRepaintBoundary() const { return false; }
  bool needsPaint() const { return needsPaint_; }
  // Dirties this box and the boxes up to its repaint boundary, which the
  // owner records again in the next frame.
  void markNeedsPaint();
  // Paints this box with its top-left corner at `offset`. The default paints
  // the children at their parent-data offsets.
  virtual void paint(PaintingContext& context, Offset offset);
  // Multiplies `transform` by how `child` is placed in this box (default:
  // its offset), mapping the child's coordinates into this box's.
  virtual void applyPaintTransform(const RenderBox& child, Matrix& transform) const;
  // Where a descendant whose box covers `rect` (in the root's coordinates)
  // stands in reading order (Tab): where it is, unless this box scrolls it
  // out of sight (a viewport puts what has scrolled off before its visible
  // part at the start of that part).
  virtual Rect readingPlaceOf(const RenderBox& descendant, const Rect& rect) const {
    (void)descendant;
    return rect;
  }
  // Where this box's descendants read as one block, in the root's
  // coordinates (a scroll view: its visible part), so that what stands
  // outside it (a bar laid over it) reads wholly before or after them;
  // nullopt (the default) where each reads at its own place.
  virtual std::optional<Rect> readingBlock() const { return std::nullopt; }
  // Maps this box's coordinates into `ancestor`'s (null: the root's).
  Matrix transformTo(const RenderBox* ancestor = nullptr) const;
  Offset localToGlobal(Offset point, const RenderBox* ancestor = nullptr) const;
  Offset globalToLocal(Offset point, const RenderBox* ancestor = nullptr) const;
  // The picture a repaint boundary recorded last (PaintingContext only).
  const engine::Picture& cachedPicture() const;
  void setCachedPicture(engine::Picture picture);
  // A repaint boundary's layer, made on first use (PaintingContext only).
  const std::shared_ptr<engine::Layer>& layer();

  // --- hit testing ------------------------------------------------------------
  // Adds the boxes under `position` (local) to `result`, deepest first; true
  // when this box was hit. Only boxes within their size are hit.
  virtual bool hitTest(HitTestResult& result, Offset position);
  // A pointer event of a sequence that hit this box.
  virtual void handleEvent(const PointerEvent& event, const HitTestEntry& entry);
  // Expires when this box is destroyed (hit-test entries outlive frames).
  std::weak_ptr<void> aliveToken() const;

  // --- semantics ----------------------------------------------------------------
  // What this box tells assistive technology (toolkit/semantics/): nothing
  // by default, so its children are read through it.
  virtual void describeSemantics(SemanticsConfiguration& config) const;
  // The children whose semantics are read (default: all); a box that hides
  // some (an overlay's covered entries) leaves them out.
  virtual void visitChildrenForSemantics(const std::function<void(RenderBox&)>& visitor) const;
  // describeSemantics() would answer differently: the tree is built again
  // after the next frame (nothing while semantics are off).
  void markNeedsSemantics();
  // This box's node id, given on first use and kept while the box lives.
  std::int32_t semanticsId();

 protected:
  // Sets size() from constraints() and lays out the children.
  virtual void performLayout() = 0;
  void setSize(Size size);
  virtual bool hitTestSelf(Offset position);
  // The default tries the children from the last painted to the first.
  virtual bool hitTestChildren(HitTestResult& result, Offset position);
  // The parent data this box gives its children.
  virtual std::unique_ptr<ParentData> createChildParentData() const;
  // Children call these when they are added or removed.
  void adoptChild(RenderBox& child);
  void dropChild(RenderBox& child);
  // Paints each child at offset + its parent-data offset.
  void paintChildren(PaintingContext& context, Offset offset);
  // Runs `callback` during this box's layout, letting it add and remove
  // children (a layout builder builds them) without re-dirtying this box.
  void invokeLayoutCallback(const std::function<void()>& callback);

 private:
  friend class PipelineOwner;
  friend class PaintingContext;
  void redepthChildren();

  RenderBox* parent_ = nullptr;
  PipelineOwner* owner_ = nullptr;
  RenderBox* relayoutBoundary_ = nullptr;
  std::unique_ptr<ParentData> parentData_;
  std::shared_ptr<engine::Layer> layer_;
  mutable std::shared_ptr<char> alive_;
  BoxConstraints constraints_;
  Size size_;
  int depth_ = 0;
  std::int32_t semanticsId_ = 0;
  bool hasSize_ = false;
  bool needsLayout_ = true;
  bool needsPaint_ = true;
  bool inLayoutList_ = false;
  bool inPaintList_ = false;
  bool inLayoutCallback_ = false;
};

}  // namespace toolkit
