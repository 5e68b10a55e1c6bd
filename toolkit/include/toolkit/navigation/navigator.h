// toolkit::Navigator: a stack of routes shown in its own Overlay, the top
// one current.
//
//   NavigatorState& nav = Navigator::of(context);            // nearest
//   NavigatorState& root = Navigator::of(context, NavigatorScope::root);
//   std::optional<bool> ok = co_await nav.push<bool>(route);  // its result
//   nav.pop(true);                                            // ...given here
//
// Two ways to fill it: `home` (a first page; everything else is pushed
// from code) or `pages` (a list the owner rebuilds; a page keeps its route
// across rebuilds while its key stays, and popping a page asks the owner
// through onPopPage, which drops the page from its list when it agrees).
// Routes pushed from code over a page stay attached to it and go when it
// goes. A NavigatorKey reaches a navigator without a context.
//
// pop() on the last route does nothing (a navigator never empties itself);
// maybePop() pops only what its route allows and says whether it handled
// the request. Going away, a navigator completes its routes with no result.
//
// Escape dismisses the top dialog or sheet (when it is dismissible) of the
// navigator shown on top, through the binding's unhandled keys: the key
// handler (the focus system) sees the key first.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/embedder/key_event.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_state.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/page.h"
#include "toolkit/navigation/route.h"

namespace toolkit {

class NavigatorState;

using NavigatorKey = GlobalKey<NavigatorState>;

enum class NavigatorScope { nearest, root };

struct Navigator : StatefulView {
  // The first page when no pages are given.
  ViewRef home;
  std::vector<Page> pages;
  // A page's route is being popped with `result`: true lets it go (the
  // owner then leaves the page out of its next list). Without it, pages
  // cannot be popped.
  std::function<bool(const Page& page, const std::any& result)> onPopPage;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // The navigator above `context` (or whose context it is): the nearest, or
  // the outermost. of() asserts that there is one.
  static NavigatorState& of(const BuildContext& context, NavigatorScope scope = NavigatorScope::nearest);
  static NavigatorState* maybeOf(const BuildContext& context, NavigatorScope scope = NavigatorScope::nearest);
};

class NavigatorState final : public ViewState<Navigator> {
 public:
  NavigatorState();
  ~NavigatorState() override;

  // Pushes `route` (animated); completes with its result as a T.
  template <class T = std::any>
  [[nodiscard]] engine::Future<std::optional<T>> push(std::shared_ptr<Route> route) {
    return typedResult<T>(pushRoute(std::move(route)));
  }
  // Pushes `route` and completes the current one with `result`; the old one
  // goes once the new one has entered.
  template <class T = std::any>
  [[nodiscard]] engine::Future<std::optional<T>> pushReplacement(std::shared_ptr<Route> route, std::any result = {}) {
    return typedResult<T>(pushReplacementRoute(std::move(route), std::move(result)));
  }
  [[nodiscard]] engine::Future<std::any> pushRoute(std::shared_ptr<Route> route);
  [[nodiscard]] engine::Future<std::any> pushReplacementRoute(std::shared_ptr<Route> route, std::any result);

  // Pops the current route with `result` (nothing when it is the only one).
  void pop(std::any result = {});
  void pop(const char* text) { pop(routeResult(text)); }
  // More than one route that is not leaving.
  bool canPop() const;
  // Pops the current route if it allows it; true when the request was
  // handled (popped, or kept by the route), false when it bubbles up.
  bool maybePop(std::any result = {});
  // Pops until `predicate` holds for the current route (or it is the last).
  void popUntil(const std::function<bool(const Route&)>& predicate);
  // Takes `route` out at once, without a transition; it completes with no
  // result. A route pushed over a page goes with it.
  void removeRoute(Route& route);

  // The top and bottom routes that are not leaving; null when none.
  Route* currentRoute() const;
  Route* firstRoute() const;
  bool isActiveRoute(const Route& route) const;
  // Routes that are not leaving, bottom first.
  std::vector<Route*> activeRoutes() const;
  // The navigator's overlay; null before its first frame.
  OverlayState* overlay() const { return overlayKey_.currentState(); }

  // Escape (down): dismisses the current route when it is a dismissible
  // dialog or sheet and this navigator is on screen on top. True when used.
  bool handleDismissKey(const engine::KeyEvent& event);

  // Route's side.
  void routeEntered(Route& route);
  void routeLeft(Route& route);

  // ViewState:
  ViewRef build(BuildContext& context) override;

 protected:
  void initState() override;
  void didUpdateView(const Navigator& old) override;
  void dispose() override;

 private:
  enum class Stage { entering, idle, leaving, removing };
  struct Entry {
    std::shared_ptr<Route> route;
    Stage stage = Stage::idle;
  };

  Entry* topActive();
  Entry* find(const Route& route);
  void popEntry(const std::shared_ptr<Route>& route, std::any result);
  void updatePages();
  std::shared_ptr<Route> routeForPage(const Page& page);
  void finalize(const std::shared_ptr<Route>& route);
  void flushRemovals();
  void syncOverlay();
  // Tells the routes that became or stopped being the current one.
  void noteCurrentRoute();
  std::vector<std::shared_ptr<OverlayEntry>> allEntries() const;

  std::vector<Entry> history_;
  // The current route when the routes were last told (noteCurrentRoute).
  std::weak_ptr<Route> current_;
  GlobalKey<OverlayState> overlayKey_;
  std::uint64_t keyHandler_ = 0;
  bool disposed_ = false;
};

}  // namespace toolkit
