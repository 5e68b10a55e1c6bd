// toolkit::PointerRouter: passes the events of a pointer to whoever asked
// for them (recognisers tracking the pointer), in the order they asked.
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

 private:
  struct Entry {
    const void* owner;
    std::shared_ptr<Route> route;
  };
  std::map<int, std::vector<Entry>> routes_;
};

}  // namespace toolkit
