/*
 * Wraps a scroll view and shows a spinner that is pulled down from its top; a pull far enough
 * triggers onRefresh. Touch pulls are read from scroll notifications in handle. Mouse pulls come
 * from the MouseDrag recognizer, and trackpad pulls from pointer signals that end after an idle
 * gap. All three call beginPull, pullTo and release, which turn a pixel distance into pull_
 * through armingExtent_ and set mode_. An armed release calls show, whose refresh coroutine snaps
 * to 1, awaits onRefresh, shrinks through scale_, then resets. source_ holds the source that began
 * the current pull.
 */
#include "toolkit/scroll/refresh_indicator.h"

#include <algorithm>
#include <chrono>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/input/gesture_binding.h"
#include "toolkit/input/gesture_recognizer.h"
#include "toolkit/input/listener.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/transform.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/render_viewport.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

using std::chrono::milliseconds;
// Side length of the round spinner. It is also how far the spinner hides above the top edge at
// zero pull.
constexpr double kSpinnerSize = 40;
// The pull that arms a refresh: this share of the viewport.
constexpr double kArmingShare = 0.25;
// Upper bound of pull_: a pull stops at 1.5 times the arming extent.
constexpr double kMaxPull = 1.5;
// Used both for snapping to the armed position and for falling back to zero.
constexpr auto kSnapDuration = milliseconds(150);
// Length of the spinner's shrink after a refresh, run by scale_.
constexpr auto kDismissDuration = milliseconds(200);
// A touchpad sends nothing when its fingers lift or rest: a gap this long
// ends its gesture.
constexpr auto kTrackpadGestureGap = milliseconds(150);
// How far a mouse moves down before its press is a pull rather than a click.
constexpr double kMousePullSlop = 8;

}  // namespace

// A mouse press on the content that moves down: a pull. It joins the
// gesture arena, so once it pulls the content's taps are cancelled; moving
// up or sideways first lets the press go on as a click or a selection.
class RefreshIndicatorState::MouseDrag final : public GestureRecognizer {
 public:
  // Holds a reference to its owner state, which owns the recognizer and outlives it.
  explicit MouseDrag(RefreshIndicatorState& owner) : owner_(owner) {}
  ~MouseDrag() override = default;

  // Only one pointer is tracked at a time; a press while one is tracked is ignored.
  void addPointer(const PointerEvent& down) override {
    if (pointer_) return;
    pointer_ = down.pointer;
    start_ = down.position;
    won_ = false;
    pulling_ = false;
    startTrackingPointer(down.pointer, down.transform);
  }
  // won_ keeps handleEvent from resolving the arena a second time.
  void acceptGesture(int pointer) override {
    GestureRecognizer::acceptGesture(pointer);
    won_ = true;
  }
  // When this was the last tracked pointer, didStopTrackingLastPointer resets the fields.
  void rejectGesture(int pointer) override {
    GestureRecognizer::rejectGesture(pointer);
    stopTrackingPointer(pointer);
  }

 protected:
  // Movement is measured from the press point. Once pulling, the total downward distance is passed
  // on, and pullTo divides it by the arming extent.
  void handleEvent(const PointerEvent& event) override {
    if (event.phase == PointerPhase::move) {
      const Offset moved = event.position - start_;
      if (pulling_) {
        owner_.pullTo(Source::mouse, moved.y);
        return;
      }
      // A move of (3, 10) or (9, 10) starts a pull. A move of (10, 9) does not, and is rejected
      // because x reached the slop.
      if (moved.y >= kMousePullSlop && moved.y > std::abs(moved.x)) {
        pulling_ = true;
        if (!won_) resolve(GestureDisposition::accepted);
        owner_.beginPull(Source::mouse);
        owner_.pullTo(Source::mouse, moved.y);
      } else if (moved.y <= -kMousePullSlop || std::abs(moved.x) >= kMousePullSlop) {
        resolve(GestureDisposition::rejected);
        stopTrackingPointer(event.pointer);
      }
      return;
    }
    if (event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) {
      // Before the arena is swept: a press that did not pull is the
      // content's click.
      if (!pulling_) resolve(GestureDisposition::rejected);
      stopTrackingPointer(event.pointer);
    }
  }
  // pulling_ is read before the reset, so release runs only for presses that became pulls, and
  // after this recognizer is ready for a new press.
  void didStopTrackingLastPointer(int) override {
    const bool pulled = pulling_;
    pointer_.reset();
    pulling_ = false;
    won_ = false;
    if (pulled) owner_.release(Source::mouse);
  }

 private:
  RefreshIndicatorState& owner_;
  // The pointer being tracked. Empty between presses.
  std::optional<int> pointer_;
  Offset start_;
  // True once the arena accepted this recognizer.
  bool won_ = false;
  // True once the press passed the downward slop.
  bool pulling_ = false;
};

std::shared_ptr<ViewStateBase> RefreshIndicator::createState() const {
  return std::make_shared<RefreshIndicatorState>();
}

RefreshIndicatorState::RefreshIndicatorState() = default;

RefreshIndicatorState::~RefreshIndicatorState() = default;

// Both listeners rebuild on every tick, so the spinner follows the pull and the shrink frame by
// frame.
void RefreshIndicatorState::initState() {
  pull_ = std::make_unique<AnimationController>(AnimationControllerOptions{.upperBound = kMaxPull});
  scale_ = std::make_unique<AnimationController>(AnimationControllerOptions{.duration = kDismissDuration});
  listenTo(*pull_, [this] { setState(); });
  listenTo(*scale_, [this] { setState(); });
  mouseDrag_ = std::make_unique<MouseDrag>(*this);
}

// The idle timer is cancelled first, then the recognizer and the controllers are released.
void RefreshIndicatorState::dispose() {
  trackpadIdle_.cancel();
  mouseDrag_.reset();
  pull_.reset();
  scale_.reset();
}

// A second call during a refresh returns the running future, so onRefresh runs once per refresh.
engine::Future<void> RefreshIndicatorState::show() {
  if (mode_ == Mode::refresh || mode_ == Mode::done) return running_;
  running_ = refresh();
  return running_;
}

// With an arming extent of 200, an offset of 150 gives 0.75 (drag) and 250 gives 1.25 (armed). An
// offset of 400 gives 2, clamped to 1.5.
void RefreshIndicatorState::setPull(double pull) {
  pull = std::clamp(pull, 0.0, kMaxPull);
  mode_ = pull >= 1 ? Mode::armed : Mode::drag;
  pull_->setValue(pull);
}

// The mode is idle at once while pull_ is still animating to 0, so build keeps the spinner until
// it reaches 0, and a new pull may begin meanwhile.
void RefreshIndicatorState::dismiss() {
  // A pull that was not far enough goes back up.
  mode_ = Mode::idle;
  source_ = Source::none;
  (void)pull_->animateTo(0, kSnapDuration);
}

// The coroutine holds self, so the state lives until it finishes. Every await is followed by a
// mounted check so a disposed view is left alone. Starting scale_ at 0 shows the spinner at full
// size.
engine::Future<void> RefreshIndicatorState::refresh() {
  auto self = shared_from_this();
  mode_ = Mode::refresh;
  source_ = Source::none;
  trackpadIdle_.cancel();
  scale_->setValue(0);
  engine::Future<void> snapped = pull_->animateTo(1, kSnapDuration).done();
  co_await snapped;
  if (!mounted()) co_return;
  if (view().onRefresh) {
    engine::Future<void> work = view().onRefresh();
    try {
      co_await work;
    } catch (...) {
      // A failed refresh ends like a finished one; the caller's own code
      // decides what to tell the user.
    }
    if (!mounted()) co_return;
  }
  // done keeps show returning this future until the shrink ends.
  mode_ = Mode::done;
  engine::Future<void> shrunk = scale_->forward(0.0).done();
  co_await shrunk;
  if (!mounted()) co_return;
  mode_ = Mode::idle;
  pull_->setValue(0);
  scale_->setValue(0);
}

// A horizontal outermost viewport gives null rather than a deeper vertical one, so no mouse or
// trackpad pull starts there.
RenderViewport* RefreshIndicatorState::ownViewport() const {
  RenderBox* root = context().findRenderBox();
  if (!root) return nullptr;
  // Breadth first: the outermost viewport is the child's own scroll view.
  std::vector<RenderBox*> level{root};
  while (!level.empty()) {
    std::vector<RenderBox*> next;
    for (RenderBox* box : level) {
      if (auto* viewport = dynamic_cast<RenderViewport*>(box)) {
        return viewport->axis() == Axis::vertical ? viewport : nullptr;
      }
      box->visitChildren([&next](RenderBox& child) { next.push_back(&child); });
    }
    level = std::move(next);
  }
  return nullptr;
}

// A pull may start only when idle and the vertical viewport's position is laid out, sits at or
// before its start, and its physics accept user offsets.
bool RefreshIndicatorState::canStartPull() const {
  if (mode_ != Mode::idle) return false;
  RenderViewport* viewport = ownViewport();
  ScrollPosition* position = viewport ? viewport->position() : nullptr;
  if (!position || !position->hasContentDimensions() || !position->hasViewportDimension()) return false;
  return position->pixels() <= position->minScrollExtent() &&
         position->physics().acceptsUserOffset(position->metrics());
}

// For touch, handle sets armingExtent_ before calling. Other sources take a quarter of the
// viewport, so 800 gives 200. The floor of 1 keeps pullTo from dividing by zero when no viewport
// is found.
void RefreshIndicatorState::beginPull(Source source) {
  source_ = source;
  dragOffset_ = 0;
  if (source != Source::touch) {
    RenderViewport* viewport = ownViewport();
    const double length = viewport && viewport->position() ? viewport->position()->viewportDimension() : 0;
    armingExtent_ = std::max(1.0, length * kArmingShare);
  }
  setPull(0);
}

// offset is the total pull distance since the pull began, not a step.
void RefreshIndicatorState::pullTo(Source source, double offset) {
  if (!pulling(source)) return;
  dragOffset_ = offset;
  setPull(dragOffset_ / armingExtent_);
}

// The source is cleared before show or dismiss, so later moves from that device do nothing.
void RefreshIndicatorState::release(Source source) {
  if (!pulling(source)) return;
  source_ = Source::none;
  if (mode_ == Mode::armed) {
    (void)show();
  } else {
    dismiss();
  }
}

// Only primary-button mouse presses are handled here; touch pulls come from scroll notifications.
void RefreshIndicatorState::pointerDown(const PointerEvent& event) {
  if (event.kind != PointerDeviceKind::mouse || !(event.buttons & kPrimaryButton)) return;
  if (!canStartPull()) return;
  mouseDrag_->addPointer(event);
}

void RefreshIndicatorState::pointerSignal(const PointerEvent& event) {
  if (event.kind != PointerDeviceKind::trackpad) return;
  const double delta = event.scrollDelta.y;
  if (delta == 0) return;
  // Scrolling towards the start when the list is already there pulls; once
  // pulling, the fingers going back ease the pull. The scroll view, deeper,
  // takes the delta instead whenever it can still move that way.
  if (!pulling(Source::trackpad) && (delta > 0 || !canStartPull())) return;
  // The handler keeps only a weak reference, so a state disposed before the signal resolves is
  // skipped.
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  GestureBinding::instance().signalResolver().registerHandler([weak, delta](const PointerEvent&) {
    auto self = std::static_pointer_cast<RefreshIndicatorState>(weak.lock());
    if (self && self->mounted()) self->trackpadScroll(delta);
  });
}

// The conditions are checked again because the state may have changed between registration and the
// handler's call.
void RefreshIndicatorState::trackpadScroll(double delta) {
  if (!pulling(Source::trackpad)) {
    if (delta > 0 || !canStartPull()) return;
    beginPull(Source::trackpad);
  }
  // The sign flips, so a delta of -30 adds 30 to the pull. The max keeps the pull from going below
  // zero.
  pullTo(Source::trackpad, std::max(0.0, dragOffset_ - delta));
  trackpadIdle_.cancel();
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  // Each event restarts the gap timer, so a steady stream keeps the pull open. The first gap of
  // 150 ms releases it.
  trackpadIdle_ = engine::Timer::start(kTrackpadGestureGap, [weak] {
    auto self = std::static_pointer_cast<RefreshIndicatorState>(weak.lock());
    if (self && self->mounted()) self->release(Source::trackpad);
  });
}

// Returns false in every case, so notifications always continue upwards.
bool RefreshIndicatorState::handle(const ScrollNotification& n) {
  const RefreshIndicator& v = view();
  const bool ours = v.notificationPredicate ? v.notificationPredicate(n) : n.depth == 0;
  if (!ours || n.metrics.axis != Axis::vertical) return false;
  const bool anyPull = mode_ == Mode::drag || mode_ == Mode::armed;
  if (const auto* start = dynamic_cast<const ScrollStartNotification*>(&n)) {
    // Only a drag that starts with the content at its top begins a touch pull.
    if (mode_ == Mode::idle && start->dragDetails && n.metrics.extentBefore() == 0) {
      armingExtent_ = std::max(1.0, n.metrics.viewportDimension * kArmingShare);
      beginPull(Source::touch);
    }
  } else if (const auto* update = dynamic_cast<const ScrollUpdateNotification*>(&n)) {
    if (anyPull && n.metrics.extentBefore() > 0) {
      dismiss();  // the content scrolled instead
    } else if (pulling(Source::touch) && update->dragDetails) {
      // Dragging down gives a negative scroll delta, so it increases the pull.
      pullTo(Source::touch, dragOffset_ - update->scrollDelta);
    }
  } else if (const auto* over = dynamic_cast<const OverscrollNotification*>(&n)) {
    // Overscroll not caused by a drag, such as a fling, is ignored.
    if (!over->dragDetails) return false;
    // An overscroll of -12 at the top starts a pull and adds 12 pixels.
    if (mode_ == Mode::idle && over->overscroll < 0 && n.metrics.extentBefore() == 0) {
      armingExtent_ = std::max(1.0, n.metrics.viewportDimension * kArmingShare);
      beginPull(Source::touch);  // a drag that reached the top keeps pulling
    }
    pullTo(Source::touch, dragOffset_ - over->overscroll);
  } else if (dynamic_cast<const ScrollEndNotification*>(&n)) {
    release(Source::touch);
  }
  return false;
}

ViewRef RefreshIndicatorState::build(BuildContext& context) {
  const RefreshIndicator& v = view();
  ViewRef content =
      Listener{.onPointerDown = [this](const PointerEvent& e) { pointerDown(e); },
               .onPointerSignal = [this](const PointerEvent& e) { pointerSignal(e); },
               .child =
                   NotificationListener<ScrollNotification>{
                       .onNotification = [this](const ScrollNotification& n) { return handle(n); }, .child = v.child}};
  // At zero pull while idle, only the content is shown.
  const double pull = pull_->value();
  if (pull <= 0 && mode_ == Mode::idle) return Stack{.children = {content}};
  const ThemeData& theme = Theme::of(context);
  const bool spinning = mode_ == Mode::refresh || mode_ == Mode::done;
  // With edgeOffset 0 and displacement 40, a pull of 0 puts the top at -40 (hidden), 1 at 40 and
  // 1.5 at 50. Past arming, the spinner moves at half the rate.
  const double top = v.edgeOffset - kSpinnerSize + (v.displacement + kSpinnerSize) * std::min(pull, 1.0) +
                     v.displacement * std::max(0.0, pull - 1.0) * 0.5;
  // A scale_ value of 0 gives full size and 1 shrinks the spinner to nothing.
  const double shrink = 1 - scale_->value();
  ViewRef spinner = SizedBox{
      .width = kSpinnerSize,
      .height = kSpinnerSize,
      .child = DecoratedBox{
          .decoration =
              BoxDecoration{.color = v.backgroundColor.value_or(theme.canvasColor),
                            .boxShadow = {BoxShadow{.color = Color(0x40000000), .offset = {0, 1}, .blurRadius = 4}},
                            .shape = BoxShape::circle},
          .child = Padding{.padding = EdgeInsets::all(10),
                           .child = CircularProgressIndicator{
                               .value = spinning ? std::nullopt : std::optional<double>(std::min(pull, 1.0) * 0.75),
                               .color = v.color,
                               .strokeWidth = v.strokeWidth}}}};
  // The scale is about the spinner's centre. It fades in over the first full pull.
  spinner = Transform{.transform = Matrix::scaling(shrink, shrink),
                      .alignment = Alignment::center(),
                      .child = Opacity{.opacity = std::min(1.0, pull), .child = spinner}};
  // Stretched across the width and aligned to the top centre, the spinner stays horizontally
  // centred.
  return Stack{
      .children = {content, Positioned{.left = 0,
                                       .top = top,
                                       .right = 0,
                                       .child = Align{.alignment = Alignment::topCenter(), .child = spinner}}}};
}

}  // namespace toolkit
