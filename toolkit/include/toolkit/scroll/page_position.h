// toolkit::PagePosition: the scroll position of a page view: the offset
// measured in pages, which keeps its page when the viewport is resized,
// settles on a whole page after a drag, and turns one page per wheel turn.
#pragma once

#include <optional>

#include "toolkit/scroll/scroll_position.h"

namespace toolkit {

inline constexpr auto kPageTurnDuration = std::chrono::milliseconds(300);

class PagePosition final : public ScrollPosition {
 public:
  PagePosition(Axis axis, ScrollPhysics physics, double initialPage, double viewportFraction);

  // The fractional page shown; none before the first layout.
  std::optional<double> page() const;
  double pageExtent() const { return viewportDimension() * viewportFraction_; }
  // Moves to `page` (at once, or where the first layout will put it).
  void jumpToPage(double page);
  TickerFuture animateToPage(double page, engine::Duration duration, const Curve& curve);

  // ScrollPosition:
  void pointerScroll(double delta) override;
  bool applyViewportDimension(double dimension) override;

 protected:
  std::unique_ptr<Simulation> createBallisticSimulation(double velocity) const override;

 private:
  double pixelsForPage(double page) const { return page * pageExtent(); }

  double viewportFraction_;
  // The page to show once the viewport's size is known.
  double pageAtStart_;
  // The page a wheel turn is heading for.
  std::optional<double> wheelTarget_;
};

}  // namespace toolkit
