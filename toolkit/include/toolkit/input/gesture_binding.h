// toolkit::GestureBinding: where pointer events enter the toolkit.
//
// A pointer-down is hit tested; the path found receives every event of
// that pointer's sequence (deepest box first), then the pointer router
// passes it to the recognisers tracking the pointer, and the gesture arena
// closes after the down and is swept after the up. Scroll events go to the
// boxes under the pointer, then to the one taker the PointerSignalResolver
// picked among them; mouse movement also drives the MouseTracker.
#pragma once

#include <functional>
#include <map>

#include "engine/embedder/pointer_event.h"
#include "toolkit/input/gesture_arena.h"
#include "toolkit/input/hit_test_result.h"
#include "toolkit/input/mouse_tracker.h"
#include "toolkit/input/pointer_router.h"
#include "toolkit/input/pointer_signal_resolver.h"

namespace toolkit {

class RenderBox;

class GestureBinding {
 public:
  // `root` gives the current root box (may be null).
  explicit GestureBinding(std::function<RenderBox*()> root);
  ~GestureBinding();
  GestureBinding(const GestureBinding&) = delete;
  GestureBinding& operator=(const GestureBinding&) = delete;

  // The binding of the running ViewBinding; asserts that there is one.
  static GestureBinding& instance();

  void handlePointerEvent(const engine::PointerEvent& raw);
  [[nodiscard]] HitTestResult hitTest(Offset position) const;

  PointerRouter& router() { return router_; }
  GestureArenaManager& arena() { return arena_; }
  MouseTracker& mouseTracker() { return mouseTracker_; }
  PointerSignalResolver& signalResolver() { return signalResolver_; }

 private:
  PointerEvent convert(const engine::PointerEvent& raw);
  void dispatch(const PointerEvent& event, const HitTestResult& result);

  std::function<RenderBox*()> root_;
  PointerRouter router_;
  GestureArenaManager arena_;
  MouseTracker mouseTracker_;
  PointerSignalResolver signalResolver_;
  std::map<int, HitTestResult> pathByPointer_;
  std::map<int, int> pointerByDevice_;
  std::map<int, Offset> lastPositionByDevice_;
  int nextPointer_ = 1;
};

}  // namespace toolkit
