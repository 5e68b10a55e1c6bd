// toolkit::PointerRouter: passes the events of a pointer to whoever asked
// for them (recognisers tracking the pointer), in the order they asked,
// then to the global routes, which see the events of every pointer (a
// focused text field watches for presses elsewhere).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "toolkit/input/pointer_event.h"

namespace toolkit {

class PointerRouter {
 public:
  using Route = std::function<void(const PointerEvent&)>;

  // One route per (pointer, owner); adding again replaces it.
  void addRoute(int pointer, const void* owner, Route route);
  void removeRoute(int pointer, const void* owner);
  void removeAllRoutes(const void* owner);
  // Calls the routes of event.pointer present when it starts; a route
  // removed meanwhile is skipped.
  void route(const PointerEvent& event);
  bool hasRoutes(int pointer) const;
  // One global route per owner; adding again replaces it.
  void addGlobalRoute(const void* owner, Route route);
  void removeGlobalRoute(const void* owner);

 private:
  struct Entry {
    const void* owner;
    std::shared_ptr<Route> route;
  };
  void routePointer(const PointerEvent& event);
  static void callEach(const std::vector<Entry>& snapshot, const std::vector<Entry>& live, const PointerEvent& event);

  std::map<int, std::vector<Entry>> routes_;
  std::vector<Entry> globalRoutes_;
};

}  // namespace toolkit
