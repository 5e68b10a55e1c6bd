// The router's table: toolkit::GoRoute (a path and what it shows) and
// toolkit::ShellRoute (a view around the pages of its routes, with a
// navigator of their own), in a list of toolkit::RouteBase tried in order.
//
//   std::vector<RouteBase> routes = {
//       ShellRoute{.builder = [](BuildContext&, const RouterState& s, ViewRef child) -> ViewRef {
//                    return Shell{.location = s.uri, .child = child};
//                  },
//                  .routes = {GoRoute{.path = "/feed", .builder = ...},
//                             GoRoute{.path = "/:username", .builder = ...}}},
//       GoRoute{.path = "/", .redirect = [](BuildContext&, const RouterState&) { return "/feed"; }},
//   };
//
// A GoRoute shows `builder`'s view on a page with the default transition,
// or the page `pageBuilder` makes (Page::noTransition for pages without
// one). A route with only a redirect shows nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page.h"
#include "toolkit/navigation/router_state.h"

namespace toolkit {

struct GoRoute;
struct ShellRoute;

using RouteViewBuilder = std::function<ViewRef(BuildContext&, const RouterState&)>;
using RoutePageBuilder = std::function<Page(BuildContext&, const RouterState&)>;
using ShellViewBuilder = std::function<ViewRef(BuildContext&, const RouterState&, ViewRef child)>;
// Another location to go to instead, or none to stay. Runs on every match.
using RouteRedirect = std::function<std::optional<std::string>(BuildContext&, const RouterState&)>;

// One entry of a route list: a GoRoute or a ShellRoute (shared, immutable).
class RouteBase {
 public:
  RouteBase(GoRoute route);     // NOLINT: lists of routes read as data
  RouteBase(ShellRoute route);  // NOLINT
  const GoRoute* go() const { return go_.get(); }
  const ShellRoute* shell() const { return shell_.get(); }

 private:
  std::shared_ptr<const GoRoute> go_;
  std::shared_ptr<const ShellRoute> shell_;
};

struct GoRoute {
  std::string path;
  RouteViewBuilder builder;
  RoutePageBuilder pageBuilder;
  RouteRedirect redirect;
};

struct ShellRoute {
  ShellViewBuilder builder;
  std::vector<RouteBase> routes;
  // The key of the shell's navigator (pushes to these routes stack there).
  NavigatorKey navigatorKey;
};

inline RouteBase::RouteBase(GoRoute route) : go_(std::make_shared<const GoRoute>(std::move(route))) {}
inline RouteBase::RouteBase(ShellRoute route) : shell_(std::make_shared<const ShellRoute>(std::move(route))) {}

}  // namespace toolkit
