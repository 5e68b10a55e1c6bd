/*
 * Drives a PagePosition by page numbers instead of pixels. Every call first looks for an attached
 * PagePosition. With no client, or a client of another type, queries give nullopt and animations
 * return futures that are already complete.
 */
#include "toolkit/scroll/page_controller.h"

#include <cmath>

namespace toolkit {

PageController::PageController(PageControllerOptions options)
    : ScrollController(ScrollControllerOptions{}),
      initialPage_(options.initialPage),
      viewportFraction_(options.viewportFraction) {}

PagePosition* PageController::pagePosition() const {
  return hasClients() ? dynamic_cast<PagePosition*>(&position()) : nullptr;
}

std::optional<double> PageController::page() const {
  PagePosition* p = pagePosition();
  return p ? p->page() : std::nullopt;
}

void PageController::jumpToPage(int page) {
  if (PagePosition* p = pagePosition()) p->jumpToPage(page);
}

TickerFuture PageController::animateToPage(int page, engine::Duration duration, const Curve& curve) {
  PagePosition* p = pagePosition();
  return p ? p->animateToPage(page, duration, curve) : TickerFuture::complete();
}

// The current page is rounded first, so 2.4 goes to page 3 and 2.6 goes to page 4.
TickerFuture PageController::nextPage(engine::Duration duration, const Curve& curve) {
  const std::optional<double> now = page();
  return now ? animateToPage(int(std::round(*now)) + 1, duration, curve) : TickerFuture::complete();
}

TickerFuture PageController::previousPage(engine::Duration duration, const Curve& curve) {
  const std::optional<double> now = page();
  return now ? animateToPage(int(std::round(*now)) - 1, duration, curve) : TickerFuture::complete();
}

// A new position starts on the old position's page when that page is known, so a replaced position
// keeps its page. Otherwise it starts at initialPage_.
std::unique_ptr<ScrollPosition> PageController::createScrollPosition(Axis axis, ScrollPhysics physics,
                                                                     const ScrollPosition* old) {
  double startPage = initialPage_;
  if (const auto* previous = dynamic_cast<const PagePosition*>(old)) {
    if (const std::optional<double> p = previous->page()) startPage = *p;
  }
  return std::make_unique<PagePosition>(axis, physics, startPage, viewportFraction_);
}

}  // namespace toolkit
