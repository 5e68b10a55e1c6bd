// toolkit::PageController: a ScrollController for page views: the page
// shown (fractional while it moves), and turning to a page at once or
// animated (300 ms, ease-in-out unless told otherwise).
//
//   PageController pages_{{.initialPage = 3}};
//   if (pages_.hasClients()) pages_.animateToPage(4);
#pragma once

#include <optional>

#include "toolkit/animation/curves.h"
#include "toolkit/scroll/page_position.h"
#include "toolkit/scroll/scroll_controller.h"

namespace toolkit {

struct PageControllerOptions {
  int initialPage = 0;
  // Each page is this fraction of the viewport long.
  double viewportFraction = 1;
};

class PageController final : public ScrollController {
 public:
  explicit PageController(PageControllerOptions options = {});

  int initialPage() const { return initialPage_; }
  double viewportFraction() const { return viewportFraction_; }
  // The attached page view's page; none when not attached or not laid out.
  std::optional<double> page() const;

  void jumpToPage(int page);
  TickerFuture animateToPage(int page, engine::Duration duration = kPageTurnDuration,
                             const Curve& curve = Curves::easeInOut);
  TickerFuture nextPage(engine::Duration duration = kPageTurnDuration, const Curve& curve = Curves::easeInOut);
  TickerFuture previousPage(engine::Duration duration = kPageTurnDuration, const Curve& curve = Curves::easeInOut);

  // ScrollController:
  std::unique_ptr<ScrollPosition> createScrollPosition(Axis axis, ScrollPhysics physics,
                                                       const ScrollPosition* old) override;

 private:
  PagePosition* pagePosition() const;

  int initialPage_;
  double viewportFraction_;
};

}  // namespace toolkit
