/*
 * Keeps a stack of routes, each with a stage, and shows their overlay entries in one overlay in
 * history order. Routes are pushed, popped or replaced directly, or matched against the view's
 * pages list. A popped route stays in the history as leaving until routeLeft is called for it. A
 * replaced or dropped route waits as removing until nothing above it is still entering. Only
 * entering and idle routes count as active; the last of them is the current route, and ModalRoutes
 * are told when that changes.
 */
#include "toolkit/navigation/navigator.h"

#include <algorithm>
#include <cassert>

#include "toolkit/core/view_binding.h"
#include "toolkit/navigation/page_route.h"

namespace toolkit {

namespace {

// The Escape key in the platform's key-symbol space.
constexpr std::uint32_t kEscapeKey = 0xff1b;

}  // namespace

std::shared_ptr<ViewStateBase> Navigator::createState() const { return std::make_shared<NavigatorState>(); }

// With the nearest scope, returns the closest navigator, starting from the context's own state
// when that context is a navigator's node. With any other scope, keeps walking up and returns the
// outermost navigator. Returns null when there is none.
NavigatorState* Navigator::maybeOf(const BuildContext& context, NavigatorScope scope) {
  // A navigator's own context (its key's) finds that navigator.
  const auto* node = dynamic_cast<const Node*>(&context);
  auto* own = node ? dynamic_cast<NavigatorState*>(node->stateOrNull()) : nullptr;
  NavigatorState* found = own ? own : context.findAncestorState<NavigatorState>();
  if (scope == NavigatorScope::nearest) return found;
  while (found) {
    NavigatorState* outer = found->context().findAncestorState<NavigatorState>();
    if (!outer) break;
    found = outer;
  }
  return found;
}

NavigatorState& Navigator::of(const BuildContext& context, NavigatorScope scope) {
  NavigatorState* found = maybeOf(context, scope);
  assert(found && "Navigator::of(): no navigator above this context");
  return *found;
}

NavigatorState::NavigatorState() = default;

NavigatorState::~NavigatorState() = default;

// --- life ----------------------------------------------------------------------

void NavigatorState::initState() {
  // With no binding there is no Escape handling; dispose removes the handler again.
  if (ViewBinding* binding = ViewBinding::instanceOrNull()) {
    keyHandler_ = binding->addUnhandledKeyHandler([this](const engine::KeyEvent& e) { return handleDismissKey(e); });
  }
  if (!view().pages.empty()) {
    updatePages();
    return;
  }
  // The first page shows whatever `home` the navigator has now.
  auto home = PageRoute::make([this](BuildContext&) { return view().home; }, engine::Duration::zero(),
                              RouteSettings{.name = "/"});
  // The home route skips its transition: it is installed, recorded as entering and set straight to
  // fully shown.
  home->install(*this);
  history_.push_back({home, Stage::entering});
  home->didPush(TransitionMode::immediate);
  noteCurrentRoute();
}

void NavigatorState::didUpdateView(const Navigator& old) {
  // Pages mode holds while either the new or the old view has pages, so emptying the list still
  // reconciles and drops every page route.
  if (!view().pages.empty() || !old.pages.empty()) {
    updatePages();
    return;
  }
  // Home is read at build time, so a new home only needs the home route's page rebuilt;
  // changedInternalState bumps its page version for that.
  if (old.home == view().home || history_.empty()) return;
  if (auto* home = dynamic_cast<ModalRoute*>(history_.front().route.get())) home->changedInternalState();
}

void NavigatorState::dispose() {
  disposed_ = true;
  if (ViewBinding* binding = ViewBinding::instanceOrNull(); binding && keyHandler_) {
    binding->removeUnhandledKeyHandler(keyHandler_);
  }
  // The history is emptied before any route is disposed, so lookups made while the routes dispose
  // see no routes.
  std::vector<Entry> routes = std::move(history_);
  history_.clear();
  for (auto& entry : routes) entry.route->dispose();
}

// Overlay reads initialEntries only when its state starts; later changes reach it through
// syncOverlay, which calls rearrange.
ViewRef NavigatorState::build(BuildContext&) { return Overlay{.initialEntries = allEntries(), .key = overlayKey_}; }

// --- queries -----------------------------------------------------------------

NavigatorState::Entry* NavigatorState::topActive() {
  // Searches from the top and skips leaving and removing entries, so a route animating out above
  // is not the one returned.
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    if (it->stage == Stage::entering || it->stage == Stage::idle) return &*it;
  }
  return nullptr;
}

NavigatorState::Entry* NavigatorState::find(const Route& route) {
  auto it =
      std::find_if(history_.begin(), history_.end(), [&route](const Entry& e) { return e.route.get() == &route; });
  return it == history_.end() ? nullptr : &*it;
}

// Active means entering or idle, kept in history order; currentRoute is the last of these and
// firstRoute the first.
std::vector<Route*> NavigatorState::activeRoutes() const {
  std::vector<Route*> routes;
  for (const auto& entry : history_) {
    if (entry.stage == Stage::entering || entry.stage == Stage::idle) routes.push_back(entry.route.get());
  }
  return routes;
}

Route* NavigatorState::currentRoute() const {
  auto routes = activeRoutes();
  return routes.empty() ? nullptr : routes.back();
}

Route* NavigatorState::firstRoute() const {
  auto routes = activeRoutes();
  return routes.empty() ? nullptr : routes.front();
}

bool NavigatorState::isActiveRoute(const Route& route) const {
  auto routes = activeRoutes();
  return std::find(routes.begin(), routes.end(), &route) != routes.end();
}

// A pop needs at least two active routes, so the bottom active route is never popped.
bool NavigatorState::canPop() const { return activeRoutes().size() > 1; }

// Each route's entries in history order, leaving and removing routes included, so later routes sit
// higher in the overlay.
std::vector<std::shared_ptr<OverlayEntry>> NavigatorState::allEntries() const {
  std::vector<std::shared_ptr<OverlayEntry>> entries;
  for (const auto& entry : history_) {
    const auto& own = entry.route->overlayEntries();
    entries.insert(entries.end(), own.begin(), own.end());
  }
  return entries;
}

void NavigatorState::syncOverlay() {
  if (OverlayState* o = overlay()) o->rearrange(allEntries());
}

bool NavigatorState::handleDismissKey(const engine::KeyEvent& event) {
  // Reacts only to the key-down of Escape, and only while mounted; returning false lets other
  // handlers see the key.
  if (event.key != kEscapeKey || event.phase != engine::KeyPhase::down || !mounted()) return false;
  auto* route = dynamic_cast<ModalRoute*>(currentRoute());
  if (!route || !route->barrierDismissible()) return false;
  // Only a navigator on screen: every route around it is the current one
  // of its own navigator.
  for (const BuildContext* at = &context(); ModalRoute* around = ModalRoute::enclosing(*at);) {
    if (!around->isCurrent() || !around->navigator()) return false;
    at = &around->navigator()->context();
  }
  route->dismiss();
  return true;
}

// --- pushing and popping -------------------------------------------------------

engine::Future<std::any> NavigatorState::pushRoute(std::shared_ptr<Route> route) {
  assert(route && "push(): no route");
  assert(!disposed_ && "push() on a navigator that is gone");
  engine::Future<std::any> result = route->popped();
  route->install(*this);
  // The route is active as entering from here; routeEntered makes it idle.
  history_.push_back({route, Stage::entering});
  // The overlay gets the route's entries before didPush starts its animation.
  syncOverlay();
  route->didPush(TransitionMode::animated);
  noteCurrentRoute();
  return result;
}

engine::Future<std::any> NavigatorState::pushReplacementRoute(std::shared_ptr<Route> route, std::any result) {
  // The replaced route is the top active one. It is completed with result now, but it stays as
  // removing under the new route until flushRemovals finds nothing above it still entering.
  Entry* old = topActive();
  std::shared_ptr<Route> replaced = old ? old->route : nullptr;
  assert((!replaced || !replaced->page()) && "pushReplacement(): a page's route is replaced through the pages");
  if (replaced) {
    old->stage = Stage::removing;
    replaced->complete(std::move(result));
  }
  return pushRoute(std::move(route));
}

void NavigatorState::pop(std::any result) {
  // With one active route or none, this does nothing.
  if (!canPop()) return;
  popEntry(topActive()->route, std::move(result));
}

void NavigatorState::popEntry(const std::shared_ptr<Route>& route, std::any result) {
  // A page's route is popped only if onPopPage accepts; with no handler, the pop is refused.
  if (const Page* page = route->page()) {
    if (!view().onPopPage || !view().onPopPage(*page, result)) return;
  }
  Entry* entry = find(*route);
  // An entry that is already leaving or removing is left as it is.
  if (!entry || (entry->stage != Stage::entering && entry->stage != Stage::idle)) return;
  entry->stage = Stage::leaving;
  // A refused didPop puts the entry back to idle, so it counts as active again.
  if (!route->didPop(result)) {
    if (Entry* kept = find(*route)) kept->stage = Stage::idle;
  }
  noteCurrentRoute();
}

// Returns true when the request was handled here, even if no route went. Bubble returns false so
// an outer handler can act, doNotPop swallows the request, and pop removes the top route if
// another active one remains.
bool NavigatorState::maybePop(std::any result) {
  Entry* top = topActive();
  if (!top) return false;
  switch (top->route->popDisposition()) {
    case RoutePopDisposition::bubble:
      return false;
    case RoutePopDisposition::doNotPop:
      return true;
    case RoutePopDisposition::pop:
      break;
  }
  if (!canPop()) return false;
  popEntry(top->route, std::move(result));
  return true;
}

// Pops from the top until the predicate accepts the top route or one active route is left.
// Example: A, B, C with a predicate matching A pops C, then B, then stops.
void NavigatorState::popUntil(const std::function<bool(const Route&)>& predicate) {
  while (Entry* top = topActive()) {
    if (predicate(*top->route) || !canPop()) return;
    std::shared_ptr<Route> route = top->route;
    popEntry(route, {});
    if (isActiveRoute(*route)) return;  // refused: stop rather than loop
  }
}

// Drops the route at once, with no transition; an unknown route is ignored.
void NavigatorState::removeRoute(Route& route) {
  Entry* entry = find(route);
  if (!entry) return;
  std::vector<std::shared_ptr<Route>> gone{entry->route};
  // A page takes the routes pushed over it along.
  if (entry->route->page()) {
    auto it = std::find_if(history_.begin(), history_.end(), [&](const Entry& e) { return e.route == gone.front(); });
    // Example: in history P1, X, Y, P2, removing P1 also takes X and Y, but not P2.
    for (++it; it != history_.end() && !it->route->page(); ++it) gone.push_back(it->route);
  }
  // Disposing completes each route with no result and takes its entries
  // out of the overlay.
  for (const auto& removed : gone) finalize(removed);
  flushRemovals();
  syncOverlay();
  noteCurrentRoute();
}

// --- transitions ended ---------------------------------------------------------

void NavigatorState::routeEntered(Route& route) {
  // A route that has entered no longer covers the routes waiting below it, so flushRemovals may
  // now finalize them.
  Entry* entry = find(route);
  if (entry && entry->stage == Stage::entering) entry->stage = Stage::idle;
  flushRemovals();
}

// A route that has finished leaving is erased and disposed; an unknown route is ignored.
void NavigatorState::routeLeft(Route& route) {
  Entry* entry = find(route);
  if (!entry) return;
  finalize(entry->route);
  flushRemovals();
}

void NavigatorState::finalize(const std::shared_ptr<Route>& route) {
  // The copy keeps the route alive and valid after erase, because the argument may refer to the
  // erased entry's own pointer, as it does from routeLeft.
  std::shared_ptr<Route> keep = route;
  auto it = std::find_if(history_.begin(), history_.end(), [&keep](const Entry& e) { return e.route == keep; });
  if (it != history_.end()) history_.erase(it);
  keep->dispose();
}

void NavigatorState::flushRemovals() {
  // A route waiting to be removed goes once nothing above it is still
  // entering (the new route covers it until then).
  std::vector<std::shared_ptr<Route>> ready;
  bool enteringAbove = false;
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    if (it->stage == Stage::entering) enteringAbove = true;
    // Example from the top: C entering, B removing. B waits; after routeEntered makes C idle, B is
    // finalized.
    if (it->stage == Stage::removing && !enteringAbove) ready.push_back(it->route);
  }
  for (const auto& route : ready) finalize(route);
}

// --- pages -----------------------------------------------------------------------

std::shared_ptr<Route> NavigatorState::routeForPage(const Page& page) {
  // Each new page gets a PageRoute holding its own copy of the page.
  return std::make_shared<PageRoute>(std::make_shared<const Page>(page));
}

void NavigatorState::updatePages() {
  const std::vector<Page>& pages = view().pages;
  // On the first build, every new route is shown at once, without animation.
  const bool firstBuild = history_.empty();
  Route* oldTop = currentRoute();

  // The old history: each page's route with the routes pushed over it.
  struct Group {
    Entry page;
    std::vector<Entry> above;
    bool used = false;
  };
  std::vector<Group> groups;
  std::vector<Entry> bottom;     // pushed before any page
  std::vector<Entry> departing;  // already leaving or waiting to be removed
  // Splits the old history into departing entries, each page's route with the non-page routes
  // pushed over it, and routes below the first page.
  for (const Entry& entry : history_) {
    if (entry.stage == Stage::leaving || entry.stage == Stage::removing) {
      departing.push_back(entry);
    } else if (entry.route->page()) {
      groups.push_back({entry, {}});
    } else if (!groups.empty()) {
      groups.back().above.push_back(entry);
    } else {
      bottom.push_back(entry);
    }
  }

  // A keyed page matches the first unused old page with the same key. A keyless page matches only
  // an unused keyless old page at the same index. Example: old keyless A, B and new keyless C, D:
  // C reuses A's route and D reuses B's.
  auto match = [&groups](const Page& page, std::size_t index) -> Group* {
    for (Group& group : groups) {
      if (!group.used && !page.key.empty() && group.page.route->page()->key == page.key) return &group;
    }
    if (page.key.empty() && index < groups.size() && !groups[index].used &&
        groups[index].page.route->page()->key.empty()) {
      return &groups[index];
    }
    return nullptr;
  };

  std::vector<Entry> next = bottom;
  std::vector<std::shared_ptr<Route>> created;
  std::size_t topGroupStart = next.size();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    topGroupStart = next.size();
    if (Group* group = match(pages[i], i)) {
      group->used = true;
      // A matched route keeps its stage and the routes above it, and takes the new page.
      group->page.route->setPage(std::make_shared<const Page>(pages[i]));
      next.push_back(group->page);
      next.insert(next.end(), group->above.begin(), group->above.end());
      continue;
    }
    auto route = routeForPage(pages[i]);
    route->install(*this);
    next.push_back({route, Stage::entering});
    created.push_back(route);
  }
  // Example: pages P1, P2 becoming P1, P3, where P3 is new, gives true; becoming just P1 gives
  // false.
  const bool topIsNew = !created.empty() && !pages.empty() && next[topGroupStart].route == created.back();

  // Routes of pages that are gone: the old top leaves with its transition
  // when an existing page comes back on top; the others go silently once
  // the new top has entered.
  std::vector<Entry> removing;
  std::vector<std::shared_ptr<Route>> popping;
  for (Group& group : groups) {
    if (group.used) continue;
    std::vector<Entry> gone{group.page};
    gone.insert(gone.end(), group.above.begin(), group.above.end());
    for (Entry& entry : gone) {
      // Example: old P1, P2 becoming P1 alone means P2 was the top and P1 is back, so P2 leaves
      // with its transition. Becoming P1, P3 instead completes P2 now and removes it once P3 has
      // entered.
      if (!firstBuild && !topIsNew && entry.route.get() == oldTop) {
        entry.stage = Stage::leaving;
        popping.push_back(entry.route);
        departing.push_back(entry);
      } else {
        entry.stage = Stage::removing;
        entry.route->complete({});
        removing.push_back(entry);
      }
    }
  }
  std::vector<Entry> leavingOnTop;
  for (Entry& entry : departing) {
    if (entry.stage == Stage::removing) {
      removing.push_back(entry);
    } else {
      leavingOnTop.push_back(entry);
    }
  }

  // New order: the lower pages, then routes waiting for removal, then the top page's group, then
  // leaving routes. The new top covers what is being removed, and leaving routes animate over
  // everything.
  std::vector<Entry> history(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(topGroupStart));
  history.insert(history.end(), removing.begin(), removing.end());
  history.insert(history.end(), next.begin() + static_cast<std::ptrdiff_t>(topGroupStart), next.end());
  history.insert(history.end(), leavingOnTop.begin(), leavingOnTop.end());
  history_ = std::move(history);
  syncOverlay();

  // Only the new top animates, and never on the first build; other new routes appear at once.
  for (const auto& route : created) {
    const bool animate = !firstBuild && topIsNew && route == created.back();
    route->didPush(animate ? TransitionMode::animated : TransitionMode::immediate);
  }
  for (const auto& route : popping) {
    // A route that refuses the pop is dropped at once.
    if (!route->didPop({})) finalize(route);
  }
  flushRemovals();
  noteCurrentRoute();
}

// Only a real change notifies. The old route is told only while it is still in the history; the
// new one is always told.
void NavigatorState::noteCurrentRoute() {
  Route* now = currentRoute();
  std::shared_ptr<Route> before = current_.lock();
  if (before.get() == now) return;
  current_ = now ? now->weak_from_this() : std::weak_ptr<Route>();
  // The views inside both hear whether they are on top.
  if (auto* modal = dynamic_cast<ModalRoute*>(before.get()); modal && find(*modal)) modal->changedCurrent();
  if (auto* modal = dynamic_cast<ModalRoute*>(now)) modal->changedCurrent();
}

}  // namespace toolkit
