/*
 * Holds a route's link to its navigator, its overlay entries and a result completer. install ties
 * the route to one navigator and creates its entries. Push and pop report entering and leaving
 * back to that navigator. dispose completes any pending result with an empty value, removes the
 * entries and drops the navigator.
 */
#include "toolkit/navigation/route.h"

#include <cassert>

#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page.h"

namespace toolkit {

Route::Route(RouteSettings settings) : settings_(std::move(settings)) {}

Route::~Route() = default;

bool Route::isCurrent() const { return navigator_ && navigator_->currentRoute() == this; }

bool Route::isFirst() const { return navigator_ && navigator_->firstRoute() == this; }

bool Route::isActive() const { return navigator_ && navigator_->isActiveRoute(*this); }

void Route::install(NavigatorState& navigator) {
  assert(!navigator_ && "a route is pushed once");
  navigator_ = &navigator;
  entries_ = createOverlayEntries();
}

void Route::didPush(TransitionMode) { entered(); }

bool Route::didPop(const std::any& result) {
  complete(result);
  left();
  return true;
}

RoutePopDisposition Route::popDisposition() const {
  // The first route hands a pop on to whoever holds the navigator rather than popping itself.
  return isFirst() ? RoutePopDisposition::bubble : RoutePopDisposition::pop;
}

void Route::complete(std::any result) {
  // Only the first result counts, so a dispose after didPop keeps the popped result.
  if (completer_.isCompleted()) return;
  completer_.complete(std::move(result));
}

void Route::setPage(std::shared_ptr<const Page> page) {
  const bool replaced = page_ != nullptr;
  page_ = std::move(page);
  if (replaced) didUpdatePage();
}

void Route::dispose() {
  complete({});
  for (const auto& entry : entries_) entry->remove();
  navigator_ = nullptr;
}

void Route::entered() {
  if (!navigator_) return;
  // This route stays alive for the whole call, even if the navigator drops its own reference
  // meanwhile; the route must already be owned by a shared_ptr.
  auto self = shared_from_this();
  navigator_->routeEntered(*this);
}

void Route::left() {
  if (!navigator_) return;
  auto self = shared_from_this();
  navigator_->routeLeft(*this);
}

}  // namespace toolkit
