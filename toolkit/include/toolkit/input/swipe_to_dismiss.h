// toolkit::SwipeToDismiss: a child that a swipe in one direction throws out
// of its place (a banner swiped up, a card swiped aside).
//
//   SwipeToDismiss{.direction = SwipeDirection::up,
//                  .onDismissed = [entry] { entry->remove(); },
//                  .child = banner}
//
// The child follows a drag along the direction's axis, only the way of the
// direction (dragged back past its place it stays there). Released at least
// `threshold` of its own size along the axis out, or flung that way at
// `flingVelocity` or faster, it slides on until it is one full size out
// (the rest of `exitDuration`) and onDismissed runs once; otherwise it
// slides back (the share of `exitDuration` it had moved). A fling the other
// way always brings it back. Once leaving it takes no more drags.
//
// The swipe moves the child's paint and hits (FractionalTranslation), not
// its layout: it keeps its space, and the owner takes it away in
// onDismissed. Taps on the child still reach it; a drag wins once it moves
// past the slop.
#pragma once

#include <chrono>
#include <functional>

#include "engine/async/event_loop.h"
#include "toolkit/core/view.h"

namespace toolkit {

// Physical directions: left stays left in right-to-left text.
enum class SwipeDirection { up, down, left, right };

struct SwipeToDismiss : StatefulView {
  SwipeDirection direction = SwipeDirection::up;
  // Runs once, when the child has left.
  std::function<void()> onDismissed;
  // The fraction of the child's size along the axis that a slow release
  // must pass to dismiss.
  double threshold = 0.4;
  // Logical pixels per second the way of `direction`.
  double flingVelocity = 700;
  // From its place to one full size out.
  engine::Duration exitDuration = std::chrono::milliseconds(200);
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
