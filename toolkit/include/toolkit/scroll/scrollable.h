// toolkit::Scrollable: makes its viewport scroll: it owns the scroll
// position (made by the controller, or by a controller of its own), moves
// it with drags (touch, pen and trackpad; a mouse drags nothing, as on the
// desktop: it has its wheel), flings and the mouse wheel, and
// reports ScrollNotifications from its place in the tree.
//
// Scroll views (ListView, GridView, PageView, SingleChildScrollView,
// CustomScrollView) build one; a custom scroll view gives it a
// viewportBuilder:
//
//   Scrollable{.axis = Axis::vertical, .controller = &scroll_,
//              .viewportBuilder = [](BuildContext&, ScrollPosition& p) -> ViewRef {
//                return Viewport{.position = &p, .children = {...}};
//              }}
//
// The wheel goes to the innermost scrollable under the pointer that can
// still move that way; the others leave it alone.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/curve.h"
#include "toolkit/core/view_state.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/sliver_constraints.h"

namespace toolkit {

class DragGestureRecognizer;

struct EnsureVisibleOptions {
  // 0: the item's start at the viewport's start; 1: its end at the end;
  // 0.5: centred.
  double alignment = 0;
  engine::Duration duration{};
  Curve curve;
};

struct Scrollable : StatefulView {
  Axis axis = Axis::vertical;
  // reverse: the viewport starts at the far end (see RenderViewport), so
  // drags and wheel turns move the offset the other way.
  AxisOrder order = AxisOrder::forward;
  // Not owned; a controller of its own when null.
  ScrollController* controller = nullptr;
  ScrollPhysics physics;
  std::function<ViewRef(BuildContext&, ScrollPosition&)> viewportBuilder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // Scrolls the nearest scroll view above `context` so that its view shows
  // at `alignment` (clamped to the scroll range). Does nothing before
  // layout. The future completes when the scrolling is done.
  static TickerFuture ensureVisible(BuildContext& context, const EnsureVisibleOptions& options = {});
  // The scroll offset at which `context`'s view would show at `alignment`
  // in the nearest scroll view, and that view's position; none when it is
  // not laid out inside one.
  static std::optional<std::pair<double, ScrollPosition*>> offsetToReveal(BuildContext& context, double alignment);
  // Scrolls every scroll view above `context`, the nearest first, by as
  // little as shows its view whole with the focus ring's room around it
  // (not at all where it shows already; a pager only by whole pages), at
  // once. A view that Tab focuses is brought into view so: each scroll view
  // hands this to its focus manager.
  static void bringIntoView(BuildContext& context);
};

class ScrollableState final : public ViewState<Scrollable>, public ScrollPositionDelegate {
 public:
  ScrollableState();
  ~ScrollableState() override;

  ScrollPosition& position() const { return *position_; }

  // ScrollPositionDelegate:
  void dispatchScrollNotification(ScrollNotification& notification) override;
  void setCanDrag(bool canDrag) override;

 protected:
  // ViewState:
  void initState() override;
  void didUpdateView(const Scrollable& old) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  ScrollController& controller() const;
  void attachPosition(const ScrollPosition* old);
  void detachPosition(ScrollController& from);
  void pointerDown(const PointerEvent& event);
  void pointerUp();
  void pointerSignal(const PointerEvent& event);
  void syncDragRecognizer();

  std::unique_ptr<ScrollController> ownController_;
  std::unique_ptr<ScrollPosition> position_;
  std::weak_ptr<void> controllerAlive_;
  // Replaced positions wait for the frame that stops using them.
  std::vector<std::unique_ptr<ScrollPosition>> retired_;
  std::unique_ptr<DragGestureRecognizer> drag_;
  bool canDrag_ = false;
  bool held_ = false;
};

}  // namespace toolkit
