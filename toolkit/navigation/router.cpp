/*
 * Turns locations into a stack of resolved entries and then into navigator pages. Each location
 * runs through the global redirect and the route's own redirect, then matches the first route in
 * config order, recording its enclosing shells; any failure becomes an error entry. go replaces
 * the stack, while pushLocation adds an entry with a future; setStack and didPopPage complete the
 * futures of entries that leave. pagesFor groups consecutive entries under one shell into a shell
 * page with a nested navigator, which navigatorPath follows for canPop and pop. Locations given
 * before a RouterView attaches wait in pendingLocation_.
 */
#include "toolkit/navigation/router.h"

#include <algorithm>
#include <cassert>

#include "router_error_page.h"

namespace toolkit {

// One location of the stack, resolved.
struct Router::Entry {
  RouterState state;
  // The shells around the page, outermost first; empty for an error page.
  std::vector<const ShellRoute*> shells;
  // Null: the error page.
  const GoRoute* route = nullptr;
  // Pushed locations complete with the result they are popped with.
  std::optional<engine::Completer<std::any>> result;
};

struct Router::Match {
  std::vector<const ShellRoute*> shells;
  const GoRoute* route = nullptr;
  PathParameters parameters;
};

namespace {

// Builds a route's view with the page's own context.
struct RoutePageView : StatelessView {
  RouteViewBuilder builder;
  RouterState state;

  // Without a builder the page is empty.
  ViewRef build(BuildContext& context) const { return builder ? builder(context, state) : ViewRef(); }
};

// A shell's view around its navigator.
struct ShellView : StatelessView {
  Router* router = nullptr;
  const ShellRoute* shell = nullptr;
  RouterState state;
  std::vector<Page> pages;
  NavigatorKey navigatorKey;

  ViewRef build(BuildContext& context) const {
    Router* owner = router;
    ViewRef navigator = Navigator{
        .pages = pages,
        .onPopPage = [owner](const Page& page, const std::any& result) { return owner->didPopPage(page.key, result); },
        .key = navigatorKey};
    // Without a shell builder, the nested navigator is shown bare.
    return shell->builder ? shell->builder(context, state, std::move(navigator)) : navigator;
  }
};

// Every GoRoute's pattern, including those nested in shells, is compiled once here and then looked
// up by route pointer.
void collectPatterns(const std::vector<RouteBase>& routes, std::vector<std::pair<const GoRoute*, PathPattern>>& out) {
  for (const RouteBase& route : routes) {
    if (const GoRoute* go = route.go()) out.emplace_back(go, PathPattern(go->path));
    if (const ShellRoute* shell = route.shell()) collectPatterns(shell->routes, out);
  }
}

// The first route (in order, shells' routes in place) matching `path`.
bool findMatch(const std::vector<RouteBase>& routes,
               const std::vector<std::pair<const GoRoute*, PathPattern>>& patterns, const std::string& path,
               std::vector<const ShellRoute*>& shells, const GoRoute*& found, PathParameters& parameters) {
  for (const RouteBase& route : routes) {
    if (const GoRoute* go = route.go()) {
      auto it = std::find_if(patterns.begin(), patterns.end(), [go](const auto& p) { return p.first == go; });
      if (it == patterns.end()) continue;
      if (auto matched = it->second.match(path)) {
        found = go;
        parameters = std::move(*matched);
        return true;
      }
      continue;
    }
    const ShellRoute* shell = route.shell();
    // The shell stays pushed while its routes are searched and is popped if none match. On
    // success, shells lists the enclosing shells outermost first.
    shells.push_back(shell);
    if (findMatch(shell->routes, patterns, path, shells, found, parameters)) return true;
    shells.pop_back();
  }
  return false;
}

}  // namespace

Router::Router(RouterConfig config) : config_(std::move(config)) {
  collectPatterns(config_.routes, patterns_);
  // The initial location waits until attach, since resolving needs a context.
  pendingLocation_ = config_.initialLocation;
}

// Pushed locations still open never complete: their waiters are released.
Router::~Router() = default;

// --- resolving -----------------------------------------------------------------

std::optional<Router::Match> Router::match(const std::string& path) const {
  Match found;
  if (!findMatch(config_.routes, patterns_, path, found.shells, found.route, found.parameters)) return std::nullopt;
  return found;
}

Router::Entry Router::resolve(std::string_view location, engine::Value extra) {
  assert(context_ && "Router: resolving needs a mounted RouterView");
  std::vector<std::string> visited;
  std::string next(location);
  for (;;) {
    Entry entry;
    entry.state.uri = Uri::parse(next);
    entry.state.extra = extra;
    const std::string here = entry.state.uri.toString();
    // A location seen before means a loop. The chain repeats it at the end, as "/a -> /b -> /a".
    if (std::find(visited.begin(), visited.end(), here) != visited.end()) {
      visited.push_back(here);
      std::string chain;
      for (const auto& step : visited) chain += (chain.empty() ? "" : " -> ") + step;
      entry.state.error = "Redirect loop: " + chain;
      return entry;
    }
    visited.push_back(here);
    // visited counts the first location plus each redirect. With redirectLimit 2, /a to /b to /c
    // resolves, but a further redirect to /d fails with "last to /d".
    if (static_cast<int>(visited.size()) > config_.redirectLimit + 1) {
      entry.state.error = "Too many redirects, last to " + here;
      return entry;
    }
    if (config_.redirect) {
      // A redirect to the location itself, or none at all, is taken as no redirect.
      if (auto to = config_.redirect(*context_, entry.state); to && *to != here) {
        next = *to;
        continue;
      }
    }
    // Only the path is matched; the query plays no part.
    std::optional<Match> found = match(entry.state.uri.path);
    if (!found) {
      entry.state.error = "No route for " + here;
      return entry;
    }
    entry.shells = std::move(found->shells);
    entry.route = found->route;
    entry.state.matchedLocation = entry.state.uri.path;
    entry.state.fullPath = entry.route->path;
    entry.state.pathParameters = std::move(found->parameters);
    if (entry.route->redirect) {
      if (auto to = entry.route->redirect(*context_, entry.state); to && *to != here) {
        next = *to;
        continue;
      }
    }
    // A matched route with neither builder nor pageBuilder becomes an error entry.
    if (!entry.route->builder && !entry.route->pageBuilder) {
      entry.state.error = "The route " + entry.route->path + " shows nothing";
      entry.route = nullptr;
      entry.shells.clear();
    }
    return entry;
  }
}

// --- navigating -------------------------------------------------------------------

void Router::go(std::string_view location, engine::Value extra) {
  if (!context_) {
    // Before attach, only the latest location is kept, and its extra is dropped.
    pendingLocation_ = std::string(location);
    return;
  }
  Entry entry = resolve(location, std::move(extra));
  // Page keys here are the matched path, so going to the same path again keeps the same page key.
  // Errors are keyed by the full URI.
  entry.state.pageKey = entry.route ? entry.state.matchedLocation : "error:" + entry.state.uri.toString();
  std::vector<Entry> stack;
  stack.push_back(std::move(entry));
  setStack(std::move(stack));
}

engine::Future<std::any> Router::pushLocation(std::string_view location, engine::Value extra) {
  // Before attach nothing is pushed, and the future is ready at once with an empty result.
  if (!context_) return engine::Future<std::any>::ready(std::any());
  Entry entry = resolve(location, std::move(extra));
  // The counter makes every push distinct, so one location pushed twice gets two pages, such as
  // "/item/3#1" and "/item/3#2".
  entry.state.pageKey = (entry.route ? entry.state.matchedLocation : "error:" + entry.state.uri.toString()) + "#" +
                        std::to_string(++pushCount_);
  entry.result.emplace();
  engine::Future<std::any> result = entry.result->future();
  std::vector<Entry> stack = stack_;
  stack.push_back(std::move(entry));
  setStack(std::move(stack));
  return result;
}

void Router::setStack(std::vector<Entry> stack) {
  // Pushed locations that are gone complete with no result.
  for (Entry& old : stack_) {
    // An old entry counts as kept only if a new entry has its key and both carry result slots.
    // Since go's entries never carry one, go completes every pushed future still open.
    const bool kept = std::any_of(stack.begin(), stack.end(), [&old](const Entry& e) {
      return e.state.pageKey == old.state.pageKey && e.result && old.result;
    });
    if (!kept && old.result && !old.result->isCompleted()) old.result->complete(std::any());
  }
  stack_ = std::move(stack);
  changed();
}

void Router::changed() { notifyListeners(); }

bool Router::didPopPage(const std::string& pageKey, const std::any& result) {
  // A shell's page stands for its whole group of locations.
  auto first = stack_.end();
  // Searching from the bottom, the first match is an entry whose own key matches, or whose shell
  // page key at that entry's position does. A shell page therefore pops its whole group.
  for (auto it = stack_.begin(); it != stack_.end(); ++it) {
    if (it->state.pageKey == pageKey) {
      first = it;
      break;
    }
    for (std::size_t depth = 0; depth < it->shells.size(); ++depth) {
      const auto start = static_cast<std::size_t>(it - stack_.begin());
      if (shellPageKey(*it->shells[depth], start) == pageKey) {
        first = it;
        break;
      }
    }
    if (first != stack_.end()) break;
  }
  // An unknown key, or the bottom entry, is refused, so the stack never empties.
  if (first == stack_.end() || first == stack_.begin()) return false;
  std::vector<Entry> gone(std::make_move_iterator(first), std::make_move_iterator(stack_.end()));
  stack_.erase(first, stack_.end());
  for (std::size_t i = 0; i < gone.size(); ++i) {
    if (!gone[i].result || gone[i].result->isCompleted()) continue;
    // Only the topmost removed entry gets the popped result; those below it get an empty one.
    // Popping a shell page over entries 2 to 4 gives entry 4 the result, and entries 2 and 3
    // nothing.
    gone[i].result->complete(i + 1 == gone.size() ? result : std::any());
  }
  changed();
  return true;
}

// --- the navigators ----------------------------------------------------------------

std::vector<NavigatorState*> Router::navigatorPath() const {
  std::vector<NavigatorState*> path;
  NavigatorState* navigator = config_.navigatorKey.currentState();
  if (!navigator || stack_.empty()) return path;
  path.push_back(navigator);
  const Entry& top = stack_.back();
  // Follow the top location's shells while their pages are on top.
  std::size_t groupStart = 0;
  for (std::size_t depth = 0; depth < top.shells.size(); ++depth) {
    const ShellRoute* shell = top.shells[depth];
    // The start of the run of locations that share this shell at this depth.
    groupStart = stack_.size() - 1;
    while (groupStart > 0) {
      const Entry& below = stack_[groupStart - 1];
      if (below.shells.size() <= depth || below.shells[depth] != shell) break;
      --groupStart;
    }
    Route* current = navigator->currentRoute();
    // The descent stops when the outer navigator's current page is not this group's shell page, or
    // when the shell's navigator is not mounted.
    if (!current || !current->page() || current->page()->key != shellPageKey(*shell, groupStart)) break;
    NavigatorState* inner = shellKey(*shell, groupStart).currentState();
    if (!inner) break;
    path.push_back(inner);
    navigator = inner;
  }
  return path;
}

bool Router::canPop() const {
  auto path = navigatorPath();
  return std::any_of(path.begin(), path.end(), [](NavigatorState* n) { return n->canPop(); });
}

void Router::pop(std::any result) {
  auto path = navigatorPath();
  // Navigators are tried innermost first, so the deepest one that can pop takes the result.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!(*it)->canPop()) continue;
    (*it)->pop(std::move(result));
    return;
  }
}

Uri Router::location() const {
  // Before any stack exists, the location is the pending one, or else the initial one.
  if (stack_.empty()) return Uri::parse(pendingLocation_.value_or(config_.initialLocation));
  return stack_.back().state.uri;
}

const RouterState& Router::state() const {
  // A shared empty state is returned while the stack is empty.
  static const RouterState none;
  return stack_.empty() ? none : stack_.back().state;
}

std::vector<RouterState> Router::stack() const {
  std::vector<RouterState> states;
  for (const Entry& entry : stack_) states.push_back(entry.state);
  return states;
}

void Router::attach(BuildContext& context) {
  context_ = &context;
  // Only an attach with an empty stack navigates; attaching again keeps the stack.
  if (!stack_.empty()) return;
  const std::string location = pendingLocation_.value_or(config_.initialLocation);
  pendingLocation_.reset();
  go(location);
}

void Router::detach(const BuildContext& context) {
  // Only the context that attached can detach, so a newer attach isn't undone.
  if (context_ == &context) context_ = nullptr;
}

// The key comes from the shell's address. If shell S covers entries 0 to 1, another page sits at
// 2, and S returns at 3 to 4, the group at 3 finds S below it and gets "@3" added.
std::string Router::shellPageKey(const ShellRoute& shell, std::size_t groupStart) const {
  // The first run of a shell keeps one key however the stack above it
  // changes; a later run of the same shell (over another page) gets its own.
  for (std::size_t i = 0; i < groupStart; ++i) {
    const auto& shells = stack_[i].shells;
    if (std::find(shells.begin(), shells.end(), &shell) != shells.end()) {
      return "shell:" + std::to_string(reinterpret_cast<std::uintptr_t>(&shell)) + "@" + std::to_string(groupStart);
    }
  }
  return "shell:" + std::to_string(reinterpret_cast<std::uintptr_t>(&shell));
}

NavigatorKey Router::shellKey(const ShellRoute& shell, std::size_t groupStart) const {
  const std::string key = shellPageKey(shell, groupStart);
  // The first run of a shell uses the shell's own navigator key.
  if (key == shellPageKey(shell, 0)) return shell.navigatorKey;
  // A second navigator of the same shell cannot share its key.
  for (const auto& [name, navigatorKey] : extraShellKeys_) {
    if (name == key) return navigatorKey;
  }
  // Later runs get a fresh key, stored so that rebuilds find the same one; entries here are never
  // removed.
  extraShellKeys_.emplace_back(key, NavigatorKey());
  return extraShellKeys_.back().second;
}

// The root navigator gets the whole stack at shell depth 0.
std::vector<Page> Router::rootPages(BuildContext& context) { return pagesFor(context, 0, stack_.size(), 0); }

Page Router::pageFor(BuildContext& context, const Entry& entry) {
  if (!entry.route) {
    RouteViewBuilder error = config_.errorBuilder;
    if (!error) {
      Router* self = this;
      error = [self](BuildContext&, const RouterState& state) -> ViewRef {
        // The built-in error page's start action goes to the initial location, replacing the
        // stack.
        return RouterErrorPage{.state = state, .onStart = [self] { self->go(self->config_.initialLocation); }};
      };
    }
    return Page::noTransition(RoutePageView{.builder = std::move(error), .state = entry.state}, entry.state.pageKey,
                              entry.state.uri.toString());
  }
  if (entry.route->pageBuilder) {
    Page page = entry.route->pageBuilder(context, entry.state);
    // A key or name the page builder left empty is filled from the entry.
    if (page.key.empty()) page.key = entry.state.pageKey;
    if (page.name.empty()) page.name = entry.state.uri.toString();
    return page;
  }
  return Page{.name = entry.state.uri.toString(),
              .child = RoutePageView{.builder = entry.route->builder, .state = entry.state},
              .key = entry.state.pageKey};
}

std::vector<Page> Router::pagesFor(BuildContext& context, std::size_t begin, std::size_t end, std::size_t depth) {
  std::vector<Page> pages;
  std::size_t i = begin;
  while (i < end) {
    const Entry& entry = stack_[i];
    // An entry with no shell at this depth becomes a page of its own.
    if (entry.shells.size() <= depth) {
      pages.push_back(pageFor(context, entry));
      ++i;
      continue;
    }
    const ShellRoute* shell = entry.shells[depth];
    std::size_t j = i + 1;
    while (j < end && stack_[j].shells.size() > depth && stack_[j].shells[depth] == shell) ++j;
    pages.push_back(Page::noTransition(ShellView{.router = this,
                                                 .shell = shell,
                                                 .state = stack_[j - 1].state,
                                                 .pages = pagesFor(context, i, j, depth + 1),
                                                 .navigatorKey = shellKey(*shell, i)},
                                       shellPageKey(*shell, i)));
    i = j;
  }
  return pages;
}

}  // namespace toolkit
