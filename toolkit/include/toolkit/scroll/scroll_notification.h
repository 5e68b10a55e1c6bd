// toolkit::ScrollNotification and its kinds: what a Scrollable reports to
// the NotificationListeners above it while it scrolls.
//
//   ScrollStartNotification    a scroll begins (dragDetails: the user's drag)
//   ScrollUpdateNotification   the offset moved by scrollDelta
//   OverscrollNotification     a move was refused past an end (overscroll)
//   ScrollEndNotification      the scroll came to rest
//   UserScrollNotification     the user's scrolling direction changed
//
// `depth` counts the scrollables between the one that scrolled and the
// listener: 0 is the listener's nearest scrollable (usually the one it
// wraps), 1 a scrollable inside that one, and so on.
#pragma once

#include <optional>

#include "toolkit/input/drag_gesture_recognizer.h"
#include "toolkit/scroll/notification.h"
#include "toolkit/scroll/scroll_metrics.h"

namespace toolkit {

// forward: towards the start (the offset gets smaller); reverse: towards
// the end.
enum class ScrollDirection { idle, forward, reverse };

class ScrollNotification : public Notification {
 public:
  ScrollMetrics metrics;
  int depth = 0;

 protected:
  void visitAncestor(const Node& node) override;
};

class ScrollStartNotification final : public ScrollNotification {
 public:
  std::optional<DragStartDetails> dragDetails;
};

class ScrollUpdateNotification final : public ScrollNotification {
 public:
  double scrollDelta = 0;
  std::optional<DragUpdateDetails> dragDetails;
};

class OverscrollNotification final : public ScrollNotification {
 public:
  // Positive past the end, negative past the start.
  double overscroll = 0;
  double velocity = 0;
  std::optional<DragUpdateDetails> dragDetails;
};

class ScrollEndNotification final : public ScrollNotification {
 public:
  std::optional<DragEndDetails> dragDetails;
};

class UserScrollNotification final : public ScrollNotification {
 public:
  ScrollDirection direction = ScrollDirection::idle;
};

}  // namespace toolkit
