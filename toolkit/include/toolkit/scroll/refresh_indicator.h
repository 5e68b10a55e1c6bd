// toolkit::RefreshIndicator: pull-to-refresh around a scroll view. Pulling
// the child's scroll view down past its start (its physics must let the
// user scroll it: ScrollPhysics::alwaysScrollable() for short content)
// brings a spinner down from `edgeOffset`; released far enough (a quarter
// of the viewport) it stays at `displacement` below the edge and spins
// while onRefresh's future runs, then goes. A shorter pull lets it go back.
//
// Three ways pull, alike:
// - a touch (or pen) drag, through the scroll view's over-scroll: a drag
//   that reaches the start on its way keeps pulling;
// - a touchpad's two-finger scroll: its deltas past the start pull the same
//   distance, and the gesture counts as released once no delta has come
//   for 150 ms (the fingers lifted or rested);
// - a mouse drag (press, drag down, release) that starts while the list is
//   at its start; it takes over from a tap once it has moved 8 px down
//   (a click that jitters stays a click; up or sideways it does nothing).
// A mouse wheel never pulls: a wheel spun to the top would run on past it
// and refresh by accident, and a mouse pulls by dragging instead.
//
//   GlobalKey<RefreshIndicatorState> refresh_;
//   RefreshIndicator{.onRefresh = [this] { return reload(); }, .child = list, .key = refresh_}
//   refresh_.currentState()->show();   // a refresh from code, spinner and all
//
// Only the notifications of the child's own scroll view count (depth 0;
// `notificationPredicate` may say otherwise), so nested lists do not pull
// it. A failed refresh ends the spinning as a finished one does (what to
// tell the user is the caller's to decide).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/scroll/scroll_notification.h"

namespace toolkit {

class AnimationController;
class RenderViewport;
struct PointerEvent;

struct RefreshIndicator : StatefulView {
  std::function<engine::Future<void>()> onRefresh;
  // Where the spinner rests below the edge while it spins.
  double displacement = 40;
  // Where the edge is: the distance from the top the spinner comes from.
  double edgeOffset = 0;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  double strokeWidth = 2;
  std::function<bool(const ScrollNotification&)> notificationPredicate;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class RefreshIndicatorState final : public ViewState<RefreshIndicator> {
 public:
  RefreshIndicatorState();
  ~RefreshIndicatorState() override;

  // Starts a refresh with the spinner showing (nothing new while one runs);
  // completes when the refresh has ended, failed or not.
  engine::Future<void> show();
  bool isRefreshing() const { return mode_ == Mode::refresh; }

 protected:
  void initState() override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  enum class Mode { idle, drag, armed, refresh, done };
  // What drives the pull under way.
  enum class Source { none, touch, trackpad, mouse };
  class MouseDrag;
  bool handle(const ScrollNotification& n);
  void setPull(double pull);
  void dismiss();
  engine::Future<void> refresh();
  bool pulling(Source source) const { return source_ == source && (mode_ == Mode::drag || mode_ == Mode::armed); }
  // The child's own (outermost) vertical viewport, if it has one.
  RenderViewport* ownViewport() const;
  // The child's scroll view rests at its start and the user may scroll it.
  bool canStartPull() const;
  void beginPull(Source source);
  // The pull of `source` is now `offset` pixels.
  void pullTo(Source source, double offset);
  // `source` let go: refresh when armed, else go back.
  void release(Source source);
  void pointerDown(const PointerEvent& event);
  void pointerSignal(const PointerEvent& event);
  void trackpadScroll(double delta);

  Mode mode_ = Mode::idle;
  Source source_ = Source::none;
  double dragOffset_ = 0;
  // The pull that arms a refresh, in pixels (from the viewport's length).
  double armingExtent_ = 1;
  std::unique_ptr<MouseDrag> mouseDrag_;
  engine::Timer trackpadIdle_;
  // 0 (hidden) … 1 (at rest below the edge) … 1.5 (pulled further).
  std::unique_ptr<AnimationController> pull_;
  // The dismissal shrinks the spinner away.
  std::unique_ptr<AnimationController> scale_;
  std::optional<engine::Completer<void>> done_;
  engine::Future<void> running_;
};

}  // namespace toolkit
