/*
 * Maps each pointer to an ordered list of routes keyed by owner, plus a list of global routes that
 * see every event. route delivers an event to that pointer's routes first, then to the global
 * ones. Each route is held by shared_ptr and compared by identity during dispatch. A route removed
 * or replaced by a callback is skipped if it has not run yet. A route added during dispatch does
 * not see the current event.
 */
#include "toolkit/input/pointer_router.h"

#include <algorithm>

namespace toolkit {

void PointerRouter::addRoute(int pointer, const void* owner, Route route) {
  auto& list = routes_[pointer];
  // Adding again for the same owner replaces the callback in place and keeps its position; the new
  // pointer makes a dispatch in progress skip the old one.
  auto shared = std::make_shared<Route>(std::move(route));
  for (auto& entry : list) {
    if (entry.owner == owner) {
      entry.route = std::move(shared);
      return;
    }
  }
  list.push_back(Entry{owner, std::move(shared)});
}

void PointerRouter::removeRoute(int pointer, const void* owner) {
  auto it = routes_.find(pointer);
  if (it == routes_.end()) return;
  std::erase_if(it->second, [owner](const Entry& e) { return e.owner == owner; });
  // Empty lists are erased, so hasRoutes is true only while at least one route exists for the
  // pointer.
  if (it->second.empty()) routes_.erase(it);
}

void PointerRouter::removeAllRoutes(const void* owner) {
  for (auto it = routes_.begin(); it != routes_.end();) {
    std::erase_if(it->second, [owner](const Entry& e) { return e.owner == owner; });
    // erase returns the next iterator, which keeps the loop valid while removing.
    it = it->second.empty() ? routes_.erase(it) : std::next(it);
  }
}

bool PointerRouter::hasRoutes(int pointer) const { return routes_.count(pointer) != 0; }

void PointerRouter::addGlobalRoute(const void* owner, Route route) {
  auto shared = std::make_shared<Route>(std::move(route));
  for (auto& entry : globalRoutes_) {
    if (entry.owner == owner) {
      entry.route = std::move(shared);
      return;
    }
  }
  globalRoutes_.push_back(Entry{owner, std::move(shared)});
}

void PointerRouter::removeGlobalRoute(const void* owner) {
  std::erase_if(globalRoutes_, [owner](const Entry& e) { return e.owner == owner; });
}

void PointerRouter::callEach(const std::vector<Entry>& snapshot, const std::vector<Entry>& live,
                             const PointerEvent& event) {
  // Runs each snapshot entry only if that same route object is still present in live.
  for (const Entry& entry : snapshot) {
    const bool present =
        std::any_of(live.begin(), live.end(), [&entry](const Entry& e) { return e.route == entry.route; });
    if (present) (*entry.route)(event);
  }
}

void PointerRouter::route(const PointerEvent& event) {
  routePointer(event);
  // The temporary copy is the snapshot; globalRoutes_ itself is checked live for each entry.
  if (!globalRoutes_.empty()) callEach(std::vector<Entry>(globalRoutes_), globalRoutes_, event);
}

void PointerRouter::routePointer(const PointerEvent& event) {
  auto it = routes_.find(event.pointer);
  if (it == routes_.end()) return;
  const std::vector<Entry> snapshot = it->second;
  for (const Entry& entry : snapshot) {
    // Still registered with this very route?
    auto now = routes_.find(event.pointer);
    if (now == routes_.end()) return;
    const bool present = std::any_of(now->second.begin(), now->second.end(),
                                     [&entry](const Entry& e) { return e.route == entry.route; });
    if (present) (*entry.route)(event);
  }
}

}  // namespace toolkit
