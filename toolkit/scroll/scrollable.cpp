#include "toolkit/scroll/scrollable.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/node.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/input/drag_gesture_recognizer.h"
#include "toolkit/input/gesture_binding.h"
#include "toolkit/input/listener.h"
#include "toolkit/scroll/page_position.h"
#include "toolkit/scroll/render_viewport.h"

namespace toolkit {

void ScrollNotification::visitAncestor(const Node& node) {
  if (dynamic_cast<const ScrollableState*>(node.stateOrNull())) ++depth;
}

std::shared_ptr<ViewStateBase> Scrollable::createState() const { return std::make_shared<ScrollableState>(); }

std::optional<std::pair<double, ScrollPosition*>> Scrollable::offsetToReveal(BuildContext& context, double alignment) {
  RenderBox* target = context.findRenderBox();
  if (!target || !target->hasSize()) return std::nullopt;
  RenderViewport* viewport = RenderViewport::of(*target);
  if (!viewport || !viewport->position() || !viewport->hasSize()) return std::nullopt;
  return std::make_pair(viewport->offsetToReveal(*target, alignment), viewport->position());
}

TickerFuture Scrollable::ensureVisible(BuildContext& context, const EnsureVisibleOptions& options) {
  const auto found = offsetToReveal(context, options.alignment);
  if (!found) return TickerFuture::complete();
  ScrollPosition& position = *found->second;
  double target = found->first;
  if (position.hasContentDimensions()) {
    target = std::clamp(target, position.minScrollExtent(), position.maxScrollExtent());
  }
  if (options.duration <= engine::Duration::zero()) {
    position.jumpTo(target);
    return TickerFuture::complete();
  }
  return position.animateTo(target, options.duration, options.curve);
}

namespace {

// A pager shows whole pages: it turns to the page that holds `target` (the
// first box around it as long as a page), never part of the way to the
// next, even for a view its page lets spill past its end.
void revealPage(PagePosition& pages, const RenderViewport& viewport, const RenderBox& target) {
  const double extent = pages.pageExtent();
  if (extent <= 0) return;
  auto along = [&](const RenderBox& box) {
    return pages.axis() == Axis::vertical ? box.size().height : box.size().width;
  };
  const RenderBox* page = &target;
  while (page && page != &viewport && along(*page) < extent - 0.5) page = page->parent();
  if (!page || page == &viewport) return;
  // Where the page starts, whatever is laid over the view's edge.
  const double index = std::round((viewport.offsetToReveal(*page, 0) + viewport.leadingCover(*page)) / extent);
  if (pages.page() == index) return;
  pages.jumpToPage(index);
}

}  // namespace

void Scrollable::bringIntoView(BuildContext& context) {
  RenderBox* target = context.findRenderBox();
  if (!target || !target->hasSize()) return;
  for (RenderViewport* viewport = RenderViewport::of(*target); viewport; viewport = RenderViewport::of(*viewport)) {
    ScrollPosition* position = viewport->position();
    if (!position || !viewport->hasSize()) continue;
    if (auto* pages = dynamic_cast<PagePosition*>(position)) {
      revealPage(*pages, *viewport, *target);
      continue;
    }
    // Its start at the viewport's start, or its end at the viewport's end,
    // whichever moves less; a view longer than the viewport shows its start.
    // With the focus ring's room around it, where the content has that room,
    // so that the viewport's clip leaves the ring whole.
    const double room = kFocusRingGap + kFocusRingWidth;
    const double atStart = viewport->offsetToReveal(*target, 0) - room;
    const double atEnd = viewport->offsetToReveal(*target, 1) + room;
    double to = position->pixels();
    if (to > atStart)
      to = atStart;
    else if (to < atEnd)
      to = atEnd;
    if (position->hasContentDimensions()) to = std::clamp(to, position->minScrollExtent(), position->maxScrollExtent());
    if (to != position->pixels()) position->jumpTo(to);
  }
}

ScrollableState::ScrollableState() = default;

ScrollableState::~ScrollableState() = default;

ScrollController& ScrollableState::controller() const {
  return view().controller ? *view().controller : *ownController_;
}

void ScrollableState::initState() {
  if (!view().controller) ownController_ = std::make_unique<ScrollController>();
  attachPosition(nullptr);
  FocusManager::instance().setTraversalReveal(&Scrollable::bringIntoView);
}

void ScrollableState::attachPosition(const ScrollPosition* old) {
  position_ = controller().createScrollPosition(view().axis, view().physics, old);
  position_->setDelegate(this);
  controller().attach(*position_);
  controllerAlive_ = controller().aliveToken();
}

void ScrollableState::detachPosition(ScrollController& from) {
  if (!controllerAlive_.expired()) from.detach(*position_);
  position_->setDelegate(nullptr);
}

void ScrollableState::didUpdateView(const Scrollable& old) {
  const Scrollable& now = view();
  if (now.controller == old.controller && now.axis == old.axis) {
    position_->setPhysics(now.physics);
    return;
  }
  detachPosition(old.controller ? *old.controller : *ownController_);
  position_->goIdle();
  std::unique_ptr<ScrollPosition> previous = std::move(position_);
  if (!now.controller && !ownController_) ownController_ = std::make_unique<ScrollController>();
  attachPosition(previous.get());
  if (now.controller) ownController_.reset();
  // The viewport lets go of the old position when it is rebuilt in this
  // frame; the position goes after that.
  retired_.push_back(std::move(previous));
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  FrameScheduler::instance().addPostFrameCallback([weak](engine::TimePoint) {
    if (auto self = std::static_pointer_cast<ScrollableState>(weak.lock())) self->retired_.clear();
  });
}

void ScrollableState::dispose() {
  drag_.reset();
  detachPosition(controller());
  retired_.clear();
}

void ScrollableState::dispatchScrollNotification(ScrollNotification& notification) {
  if (!mounted()) return;
  dispatchNotification(context(), notification);
}

void ScrollableState::setCanDrag(bool canDrag) {
  if (canDrag_ == canDrag && (drag_ != nullptr) == canDrag) return;
  canDrag_ = canDrag;
  syncDragRecognizer();
}

void ScrollableState::syncDragRecognizer() {
  if (!canDrag_) {
    if (drag_ && position_->isDragging()) position_->dragCancel();
    drag_.reset();
    return;
  }
  if (drag_) return;
  drag_ = std::make_unique<DragGestureRecognizer>(view().axis == Axis::vertical ? DragAxis::vertical
                                                                                : DragAxis::horizontal);
  drag_->onStart = [this](const DragStartDetails& d) { position_->dragStart(d); };
  // Reversed content follows the pointer the other way along the axis.
  drag_->onUpdate = [this](const DragUpdateDetails& d) {
    if (view().order == AxisOrder::forward) {
      position_->dragUpdate(d);
      return;
    }
    DragUpdateDetails flipped = d;
    flipped.delta = view().axis == Axis::vertical ? Offset{d.delta.x, -d.delta.y} : Offset{-d.delta.x, d.delta.y};
    if (d.primaryDelta) flipped.primaryDelta = -*d.primaryDelta;
    position_->dragUpdate(flipped);
  };
  drag_->onEnd = [this](const DragEndDetails& d) {
    if (view().order == AxisOrder::forward) {
      position_->dragEnd(d);
      return;
    }
    DragEndDetails flipped = d;
    const Offset v = d.velocity.pixelsPerSecond;
    flipped.velocity.pixelsPerSecond = view().axis == Axis::vertical ? Offset{v.x, -v.y} : Offset{-v.x, v.y};
    if (d.primaryVelocity) flipped.primaryVelocity = -*d.primaryVelocity;
    position_->dragEnd(flipped);
  };
  drag_->onCancel = [this] { position_->dragCancel(); };
}

void ScrollableState::pointerDown(const PointerEvent& event) {
  // A touch holds a glide (or a scripted scroll) where it is; released
  // without a drag, the position settles (a page view on a whole page).
  if (position_->isScrolling() && !position_->isDragging()) {
    position_->goIdle();
    held_ = true;
  }
  // The mouse scrolls with its wheel; dragging with it selects text and
  // moves sliders, as on the desktop, unless the physics say it scrolls.
  const bool drags = event.kind != PointerDeviceKind::mouse || view().physics.mouseDrag == MouseDrag::scrolls;
  if (drag_ && drags) drag_->addPointer(event);
}

void ScrollableState::pointerUp() {
  if (!held_) return;
  held_ = false;
  if (!position_->isScrolling()) position_->goBallistic(0);
}

void ScrollableState::pointerSignal(const PointerEvent& event) {
  double delta = view().axis == Axis::vertical ? event.scrollDelta.y : event.scrollDelta.x;
  if (view().order == AxisOrder::reverse) delta = -delta;
  // An up/down turn moves on through the content (offsets grow towards the
  // strip's end in either order), so it is not mirrored.
  if (delta == 0 && view().axis == Axis::horizontal && event.kind == PointerDeviceKind::mouse &&
      view().physics.mouseWheel == MouseWheel::upDownToo) {
    delta = event.scrollDelta.y;
  }
  if (delta == 0 || !position_->canScrollBy(delta)) return;
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  GestureBinding::instance().signalResolver().registerHandler([weak, delta](const PointerEvent&) {
    auto self = std::static_pointer_cast<ScrollableState>(weak.lock());
    if (self && self->mounted()) self->position_->pointerScroll(delta);
  });
}

ViewRef ScrollableState::build(BuildContext& context) {
  const Scrollable& v = view();
  return Listener{.onPointerDown = [this](const PointerEvent& e) { pointerDown(e); },
                  .onPointerUp = [this](const PointerEvent&) { pointerUp(); },
                  .onPointerCancel = [this](const PointerEvent&) { pointerUp(); },
                  .onPointerSignal = [this](const PointerEvent& e) { pointerSignal(e); },
                  .behavior = HitTestBehavior::opaque,
                  .child = v.viewportBuilder ? v.viewportBuilder(context, *position_) : ViewRef()};
}

}  // namespace toolkit
