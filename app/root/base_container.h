// BaseContainer: the frame around every page of the router: the four tabs
// (Feed, Search, Stations, Profile), the app's actions (the create menu, the
// notifications bell and settings, each with its dot), the mini player, a
// back button on sub-screens, and a sideways swipe between tabs. The
// router's shell route makes one for every location (app/root/router.h):
//
//   BaseContainer{.tabLabels = {s.feed(), s.search(), s.stations(), s.profile()},
//                 .currentIndex = BaseContainer::tabIndexOf(path, auth.userName()),
//                 .onTabTap = [&router](int tab) { router.go(BaseContainer::tabPath(tab)); },
//                 .showMiniPlayer = BaseContainer::showsMiniPlayerOn(path),
//                 .child = navigator}
//
// Layout, chosen from the space the shell is given (not the window) on every
// resize: wide by the app's rule (isWideLayout, kit/wide_layout.h: at least
// 900 wide and wider than high), compact otherwise.
// The page area keeps its place in the tree in both, so the pages keep their
// state across a change of layout.
//
// Compact: the page fills the shell under the bars. Over it, a 64-high top
// bar below the top safe inset: the app icon on clear glass, the back button
// (sub-screens only), the title, and at the end the create menu and the bell
// (signed in) and the settings button. Below: the mini player (when
// `showMiniPlayer`) above the tab bar: the glass kit's tab bar, or in the
// lite look (GlassPerf::lite) a plain bar of four icon buttons. The page
// hears the top inset plus 64 and, at the bottom, the height of the bottom
// bars (12 less without the mini player). While `currentIndex` is a tab, a
// sideways drag moves the page by 0.3 of the drag and, released, asks for
// the neighbouring tab in the direction dragged (any distance, any speed):
// leftwards the next tab in left-to-right text, the previous one in
// right-to-left text.
//
// Wide: a 240-wide glass side bar at the start edge (12 from every edge):
// the back button (sub-screens) and the logo, the four tab rows, and at the
// bottom the action rows. The page hears the start inset plus 264 and the
// top inset plus 24 (unchanged on the pages without the mini player); the
// mini player, when shown, sits under the page, beside the side bar.
//
// Titles (compact): the feed-mode pill on the feed, "#title" on a tag page,
// the station's "name" on its player, "New Station" or "Edit Station" on
// the station editor, the tab's label, then the page's own title; none
// otherwise. Back: pops the top page when the router can pop,
// else replaces the location with backFallback() (or "/feed").
//
// The dots: the bell's while NotificationBadge's unread count is above 0,
// the gear's while UpdateController offers an update. Signing in or out
// shows and hides the create menu and the bell at once, without a
// navigation. Mirrored in right-to-left text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/navigation/uri.h"

namespace quibs {

struct BaseContainer : toolkit::StatefulView {
  // The four tab labels, in tab order.
  std::vector<std::string> tabLabels;
  // The tab of the page shown (tabIndexOf), -1 for pages of no tab.
  int currentIndex = -1;
  // Asks for the tab with this index (0 to 3).
  std::function<void(int index)> onTabTap;
  bool showMiniPlayer = true;
  // The page area: the shell's navigator.
  toolkit::ViewRef child;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;

  // The tab of a path (without its query), first rule that applies:
  // "/feed…", "/listen…", "/tag/…": 0; "/search…": 1; "/stations…",
  // "/station/…": 2; "/profile…" or exactly "/<userName>" (a name stored): 3;
  // otherwise -1.
  [[nodiscard]] static int tabIndexOf(std::string_view path, const std::optional<std::string>& userName);
  // The path of tab 0 to 3 ("/feed", "/search", "/stations", "/profile");
  // throws std::out_of_range for any other index.
  [[nodiscard]] static std::string tabPath(int index);
  // False on the pages that play full screen: paths starting with "/feed",
  // "/listen" or "/tag/", or ending with "/play".
  [[nodiscard]] static bool showsMiniPlayerOn(std::string_view path);
  // Where the back button leads when nothing can pop, from the location
  // shown, or none on a top-level page (no back button):
  //  1. the query's "from" when it starts with "/" (not "//") and its path
  //     is not this one;
  //  2. "/profile/edit": "/<userName>", or "/profile" without a name;
  //  3. "/create/transcript": "/create"; "/quib/edit": "/feed";
  //     "/stations/new", "/stations/edit": "/stations";
  //  4. "/station/<id>": "/stations"; "/station/<id>/play": "/station/<id>";
  //  5. any other page of one segment (a foreign profile, "/create") but
  //     the top-level ones ("/signin", "/settings", "/notifications",
  //     "/feed", "/search", "/stations", "/profile", the own profile):
  //     "/feed".
  [[nodiscard]] static std::optional<std::string> backFallback(const toolkit::Uri& location,
                                                               const std::optional<std::string>& userName);
};

}  // namespace quibs
