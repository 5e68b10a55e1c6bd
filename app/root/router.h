// The app's router: every screen is reached by a path, and every page lives
// inside one shell route whose view is BaseContainer (the tabs, the top bar
// or side bar and the mini player stay while the page inside changes).
//
//   ThemedApp{..., .router = makeAppRouter()}    // the root view, once
//   openPath(appRoutes(), "/station/7")          // a screen test on the real table
//
// - makeAppRouter(): a router with rootNavigatorKey(), starting at "/feed",
//   over appRoutes(). The root view makes one and keeps it for the run.
// - appRoutes(): the table: the shell route with its pages, tried in order
//   (fixed words before "/:username"), then "/", which leads to "/feed".
//   The pages have no transition and no key of their own; each screen is
//   padded by the start-side inset the shell reports (the side bar) and
//   hears the others (the top bar, the bottom bars, the window's own), so it
//   lies under the bars and keeps its content clear of them. A page whose
//   screen is not in the app yet
//   shows the router's error page, outside the shell.
// - The guard of the pages that need a signed-in user (the profile editor,
//   create, the quib editor, notifications, the station editors) runs each
//   time the router builds the page: signed out (or, for the two editors,
//   without the record's map as the extra object) the page is a spinner
//   and, after the frame, the location is replaced with "/feed" ("/stations"
//   for "/stations/edit"). Signing in or out alone moves no page.
// - "/profile" shows nothing itself: signed out it leads to "/signin",
//   signed in to "/<userName>" ("/" when no name is stored).
// - The shell's navigator has shellNavigatorKey(): pushed pages (goContent)
//   stack in it, under the shell.
//
// Tests and the gallery may stand a view in for the screens of some routes
// (`standIns`, by route path): the table, its guards and the shell stay as
// the app has them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/value.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/route_config.h"
#include "toolkit/navigation/router.h"

namespace quibs {

// Views that stand in for the screens of routes, by route path ("/feed",
// "/station/:id").
using RouteStandIns = std::map<std::string, toolkit::RouteViewBuilder>;

[[nodiscard]] std::shared_ptr<toolkit::Router> makeAppRouter();
[[nodiscard]] std::vector<toolkit::RouteBase> appRoutes(const RouteStandIns& standIns = {});
// The paths of the shell's pages that show a screen, in table order
// ("/profile", a redirect, is not one).
[[nodiscard]] std::vector<std::string> appPagePaths();
[[nodiscard]] const toolkit::NavigatorKey& shellNavigatorKey();

// What the station player's route hands its screen: the quib records of
// the extra map's "quibs" list (none: the screen loads them), and the first
// page: the map's "index" when it is a whole number, else the query's "i"
// as a decimal number, else 0. An extra that is not a map counts as an
// empty one.
struct StationPlayerInputs {
  std::string id;
  std::optional<std::vector<engine::Value>> quibs;
  int initialIndex = 0;
};
[[nodiscard]] StationPlayerInputs stationPlayerInputs(const toolkit::RouterState& state);

// The create screen's mode for "/create": "upload" exactly when the query's
// "mode" is "upload", otherwise "record".
[[nodiscard]] std::string createModeOf(const toolkit::RouterState& state);

}  // namespace quibs
