// toolkit::Router: shows pages by location. It keeps a stack of locations
// (the one `go` set, with those pushed over it) and builds the root
// navigator's pages from it; a ShellRoute's pages go into the shell's own
// navigator, inside the view its builder wraps around them.
//
//   auto router = std::make_shared<Router>(RouterConfig{.routes = ..., .initialLocation = "/feed"});
//   runApp(RouterView{.router = router});          // rebuilt above: keeps its place
//   Router::of(context).go("/search?q=cats");      // replaces the location
//   auto edited = co_await Router::of(context).push<engine::Value>("/quib/edit", quib);
//   Router::of(context).pop(list);                 // the pushed page answers
//
// Matching: the routes are tried in order, shells' routes in place; the
// first whose pattern matches the whole path wins, so fixed words listed
// before "/:name" win over it. Redirects (the router's, then the matched
// route's) run on every match, go and push alike, and chain; a loop or
// more than `redirectLimit` redirects shows the error page, as does a path
// that matches nothing. The extra object travels with the navigation (and
// through redirects) as it is.
//
// A Router outlives the views that show it: create it once; a RouterView
// rebuilt, or mounted again, shows the same location. Before a RouterView
// first shows it, go() only sets the location to start at and a push
// completes at once with none (redirects need the view's context).
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/change_notifier.h"
#include "engine/async/future.h"
#include "toolkit/navigation/route_config.h"

namespace toolkit {

struct RouterConfig {
  std::vector<RouteBase> routes;
  std::string initialLocation = "/";
  // Runs before the matched route's own redirect.
  RouteRedirect redirect;
  int redirectLimit = 5;
  // The root navigator's key.
  NavigatorKey navigatorKey;
  // The page for locations that show nothing (default: a plain notice).
  RouteViewBuilder errorBuilder;
};

class Router final : public engine::ChangeNotifier {
 public:
  explicit Router(RouterConfig config);
  ~Router() override;

  // The router of the RouterView above `context`; of() asserts there is one.
  static Router& of(const BuildContext& context);
  static Router* maybeOf(const BuildContext& context);

  // Shows `location` alone: pushed pages go (completing with no result).
  void go(std::string_view location, engine::Value extra = {});
  // Shows `location` over the current page (in the shell's navigator when
  // both are pages of the same shell); completes with the result the page
  // is popped with, as a T.
  template <class T = std::any>
  [[nodiscard]] engine::Future<std::optional<T>> push(std::string_view location, engine::Value extra = {}) {
    return typedResult<T>(pushLocation(location, std::move(extra)));
  }
  [[nodiscard]] engine::Future<std::any> pushLocation(std::string_view location, engine::Value extra = {});
  // Pops the top-most route of the router's navigators: an open dialog or
  // sheet first, else the top pushed page. Nothing when nothing can pop.
  void pop(std::any result = {});
  void pop(const char* text) { pop(routeResult(text)); }
  bool canPop() const;

  // The location shown (the top page's), path and query.
  Uri location() const;
  // The top page's state.
  const RouterState& state() const;
  // Every page's state, bottom first (the location set by go, then pushes).
  std::vector<RouterState> stack() const;
  const NavigatorKey& navigatorKey() const { return config_.navigatorKey; }

  // --- RouterView's side ------------------------------------------------------
  void attach(BuildContext& context);
  void detach(const BuildContext& context);
  // The root navigator's pages (page builders run with `context`).
  [[nodiscard]] std::vector<Page> rootPages(BuildContext& context);
  // A navigator popped the page with `pageKey`; false refuses.
  bool didPopPage(const std::string& pageKey, const std::any& result);

 private:
  struct Entry;
  struct Match;

  [[nodiscard]] Entry resolve(std::string_view location, engine::Value extra);
  std::optional<Match> match(const std::string& path) const;
  [[nodiscard]] std::vector<Page> pagesFor(BuildContext& context, std::size_t begin, std::size_t end,
                                           std::size_t depth);
  Page pageFor(BuildContext& context, const Entry& entry);
  NavigatorKey shellKey(const ShellRoute& shell, std::size_t groupStart) const;
  std::string shellPageKey(const ShellRoute& shell, std::size_t groupStart) const;
  std::vector<NavigatorState*> navigatorPath() const;
  void setStack(std::vector<Entry> stack);
  void changed();

  RouterConfig config_;
  std::vector<Entry> stack_;
  std::optional<std::string> pendingLocation_;
  BuildContext* context_ = nullptr;
  std::size_t pushCount_ = 0;
  mutable std::vector<std::pair<std::string, NavigatorKey>> extraShellKeys_;
  std::vector<std::pair<const GoRoute*, PathPattern>> patterns_;
};

}  // namespace toolkit
