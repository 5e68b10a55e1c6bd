// toolkit::ScrollController: a handle on the position of the Scrollable(s)
// it is given to: read the offset, jump or animate it, listen to it.
//
// Keep it in a state (it outlives rebuilds, so the offset does too) and
// hand its address to the scroll view:
//
//   ScrollController scroll_;
//   ListView{.controller = &scroll_, ...}
//   scroll_.animateTo(0, 300ms, Curves::easeOut);
//
// It notifies its listeners whenever an attached position moves. A scroll
// view whose controller goes away keeps its position but no longer reports
// to it.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/change_notifier.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/ticker_future.h"
#include "toolkit/scroll/scroll_position.h"

namespace toolkit {

struct ScrollControllerOptions {
  double initialScrollOffset = 0;
};

class ScrollController : public engine::ChangeNotifier {
 public:
  explicit ScrollController(ScrollControllerOptions options = {});
  ~ScrollController() override;

  double initialScrollOffset() const { return initialScrollOffset_; }
  bool hasClients() const { return !positions_.empty(); }
  // The one attached position (asserts there is exactly one).
  ScrollPosition& position() const;
  const std::vector<ScrollPosition*>& positions() const { return positions_; }
  // The attached position's offset (the initial offset when none).
  double offset() const;

  void jumpTo(double value);
  TickerFuture animateTo(double value, engine::Duration duration, const Curve& curve);

  // --- the Scrollable's side ---------------------------------------------------
  // A new position for a Scrollable, starting where `old` was (when given).
  [[nodiscard]] virtual std::unique_ptr<ScrollPosition> createScrollPosition(Axis axis, ScrollPhysics physics,
                                                                             const ScrollPosition* old);
  void attach(ScrollPosition& position);
  void detach(ScrollPosition& position);
  // Expires when the controller is destroyed (a scroll view that outlives
  // its controller then leaves it alone).
  std::weak_ptr<void> aliveToken() const { return alive_; }

 private:
  double initialScrollOffset_;
  std::vector<ScrollPosition*> positions_;
  // One per position, in the same order.
  std::vector<engine::ListenerHandle> listeners_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace toolkit
