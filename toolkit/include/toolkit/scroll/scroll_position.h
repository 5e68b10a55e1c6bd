// toolkit::ScrollPosition: the offset of one Scrollable and what moves it:
// the user's drags and wheel turns, flings that glide out, and code
// (jumpTo, animateTo). It notifies its listeners (the viewport, the
// controller) on every change of the offset and reports scroll
// notifications through its delegate (the Scrollable).
//
// The viewport tells it the viewport's length and the content's range
// during layout; a correction made then (the content shrank under the
// offset) changes the offset without notifications, and the viewport lays
// out again.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/change_notifier.h"
#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/animation/ticker_future.h"
#include "toolkit/input/drag_gesture_recognizer.h"
#include "toolkit/scroll/scroll_metrics.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/scroll/scroll_physics.h"

namespace toolkit {

class Ticker;

// The Scrollable's side of a position.
class ScrollPositionDelegate {
 public:
  // Sends `notification` (metrics filled in) up the tree.
  virtual void dispatchScrollNotification(ScrollNotification& notification) = 0;
  // Whether the user may drag now (the content or the physics changed).
  virtual void setCanDrag(bool canDrag) = 0;

 protected:
  ~ScrollPositionDelegate() = default;
};

class ScrollPosition : public engine::ChangeNotifier {
 public:
  ScrollPosition(Axis axis, ScrollPhysics physics, double initialPixels);
  ~ScrollPosition() override;

  // Not owned; null detaches (no notifications then).
  void setDelegate(ScrollPositionDelegate* delegate);

  // --- where it stands ---------------------------------------------------
  double pixels() const { return pixels_; }
  double minScrollExtent() const { return minScrollExtent_; }
  double maxScrollExtent() const { return maxScrollExtent_; }
  double viewportDimension() const { return viewportDimension_; }
  bool hasContentDimensions() const { return hasContentDimensions_; }
  bool hasViewportDimension() const { return hasViewportDimension_; }
  Axis axis() const { return axis_; }
  ScrollMetrics metrics() const;
  const ScrollPhysics& physics() const { return physics_; }
  void setPhysics(ScrollPhysics physics);
  ScrollDirection userScrollDirection() const { return userScrollDirection_; }
  // A drag, fling or animation is under way.
  bool isScrolling() const { return activity_ != Activity::idle; }
  bool isDragging() const { return activity_ == Activity::drag; }
  // Whether a move by `delta` (positive: towards the end) would move it.
  bool canScrollBy(double delta) const;

  // --- moving ------------------------------------------------------------
  // Moves to `value` at once (clamped to the content when it is known).
  virtual void jumpTo(double value);
  // Moves to `value` over `duration`; the future completes when it arrives
  // or is interrupted (a drag, another move).
  TickerFuture animateTo(double value, engine::Duration duration, const Curve& curve);
  // A wheel turn of `delta` pixels (positive: towards the end).
  virtual void pointerScroll(double delta);

  // --- the Scrollable's side: drags ---------------------------------------
  void dragStart(const DragStartDetails& details);
  // `details.primaryDelta` moves the content with the pointer.
  void dragUpdate(const DragUpdateDetails& details);
  void dragEnd(const DragEndDetails& details);
  void dragCancel();
  // A glide at `velocity` (offset units per second); at rest when none.
  void goBallistic(double velocity);
  void goIdle();

  // --- the viewport's side ---------------------------------------------------
  // False when the offset was corrected and the viewport must lay out again.
  virtual bool applyViewportDimension(double dimension);
  virtual bool applyContentDimensions(double minScrollExtent, double maxScrollExtent);
  // Moves the offset without notifications (a sliver's correction).
  void correctBy(double delta) { pixels_ += delta; }

 protected:
  enum class Activity { idle, drag, ballistic, animate };

  // Moves to `value` (boundary conditions applied), notifying listeners and
  // sending an update notification; returns what went past an end.
  double setPixels(double value);
  // Moves to `value` as is, notifying listeners.
  void forcePixels(double value);
  // Sets the offset without notifications (during layout).
  void correctPixels(double value) { pixels_ = value; }
  virtual std::unique_ptr<Simulation> createBallisticSimulation(double velocity) const;
  void sendStart(const std::optional<DragStartDetails>& drag);
  void sendUpdate(double delta, const std::optional<DragUpdateDetails>& drag);
  void sendOverscroll(double overscroll, const std::optional<DragUpdateDetails>& drag);
  void sendEnd(const std::optional<DragEndDetails>& drag);
  void setUserScrollDirection(ScrollDirection direction);
  // Switches activity, sending start/end notifications as scrolling starts
  // or stops.
  void beginActivity(Activity next, const std::optional<DragStartDetails>& drag = std::nullopt,
                     const std::optional<DragEndDetails>& end = std::nullopt);
  Activity activity() const { return activity_; }

 private:
  void runSimulation(std::unique_ptr<Simulation> simulation, Activity kind);
  void tick(engine::Duration elapsed);
  void finishRun(bool interrupted);
  void updateCanDrag();

  Axis axis_;
  ScrollPhysics physics_;
  double pixels_;
  double minScrollExtent_ = 0;
  double maxScrollExtent_ = 0;
  double viewportDimension_ = 0;
  bool hasContentDimensions_ = false;
  bool hasViewportDimension_ = false;
  std::optional<bool> canDrag_;
  ScrollPositionDelegate* delegate_ = nullptr;
  ScrollDirection userScrollDirection_ = ScrollDirection::idle;
  Activity activity_ = Activity::idle;
  std::unique_ptr<Ticker> ticker_;
  std::unique_ptr<Simulation> simulation_;
  // The simulation's end for animateTo (a curve ends exactly there).
  std::optional<engine::Completer<void>> run_;
  std::shared_ptr<bool> runInterrupted_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace toolkit
