#include "root/router.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <utility>

#include "create/create_quib_body.h"
#include "create/transcript_editor_screen.h"
#include "engine/value/value_containers.h"
#include "feed/feed_body.h"
#include "feed/station_feed_screen.h"
#include "feed/tag_feed_screen.h"
#include "kit/load_view.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "notifications/notifications_body.h"
#include "profile/profile_body.h"
#include "profile/profile_edit_body.h"
#include "root/base_container.h"
#include "root/missing_page.h"
#include "root/quib_page.h"
#include "search/search_body.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "services/session/auth_state.h"
#include "settings/settings_body.h"
#include "signin/sign_in_screen.h"
#include "stations/station_edit_screen.h"
#include "stations/station_screen.h"
#include "stations/stations_body.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The content of a page: its screen, built with the page's own context.
using PageContent = RouteViewBuilder;

// A page that needs a signed-in user: without one (or without the record's
// map, for the editors) it sends the user to `target`.
struct SignInGuard {
  enum class Record { notNeeded, mapNeeded };
  Record record = Record::notNeeded;
  const char* target = "/feed";
};

// One page of the shell: its path, its guard, and its screen (none: the
// screen is not in the app yet, and the page shows MissingPage).
struct PageRow {
  const char* path;
  std::optional<SignInGuard> guard;
  PageContent content;
};

constexpr SignInGuard kSignedIn{};
constexpr SignInGuard kSignedInWithRecord{.record = SignInGuard::Record::mapNeeded};

std::vector<Value> mapItemsOf(const Value& extra) {
  std::vector<Value> items;
  if (!extra.isList()) return items;
  for (const Value& item : *extra.asList()) {
    if (item.isMap()) items.push_back(item);
  }
  return items;
}

// The page of a guard that turned the user away: a spinner until the frame
// ends, then the location is replaced with the guard's target.
struct GuardSpinner : StatelessView {
  std::string target;
  Key key;

  ViewRef build(BuildContext& context) const {
    Router* router = &Router::of(context);
    ViewBinding::of(context).scheduler().addPostFrameCallback(
        [router, target = target](engine::TimePoint) { router->go(target); });
    return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor,
                      .child = AppLoading{.key = probeKey("router.guard_spinner")}};
  }
};

ViewRef missingPage(BuildContext&, const RouterState&) { return MissingPage{}; }

// "/signin": the sign-in screen while signed out. A signed-in user (one who
// has just registered on it, say) has nothing to sign in to there and goes
// on to their own profile; the page follows sign-in as it happens.
ViewRef signInPage(BuildContext& page, const RouterState&) {
  if (watch<AuthState>(page).isLoggedIn()) return GuardSpinner{.target = "/profile"};
  return SignInScreen{};
}

// The table, in the order the routes are tried. A page without its screen
// yet names, beside it, the screen that goes there and what it is given.
std::vector<PageRow> pageRows() {
  return {
      {"/feed",
       {},
       [](BuildContext& page, const RouterState&) -> ViewRef {
         return FeedBody{.player = &read<AudioService>(page).player()};
       }},
      {"/listen/:shortUrl",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return QuibPageBody{.shortUrl = state.pathParameter("shortUrl")};
       }},
      // Keyed by the query, so that another query makes a fresh search.
      {"/search",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         std::string query = state.queryParameter("q").value_or("");
         Key key("search-" + query);
         return SearchBody{.query = std::move(query), .key = std::move(key)};
       }},
      {"/stations", {}, [](BuildContext&, const RouterState&) -> ViewRef { return StationsBody{}; }},
      {"/station/:id",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return StationScreen{.id = state.pathParameter("id")};
       }},
      {"/tag/:id",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return TagFeedScreen{.id = state.pathParameter("id"), .title = state.queryParameter("title").value_or("")};
       }},
      {"/station/:id/play",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         StationPlayerInputs in = stationPlayerInputs(state);
         return StationFeedScreen{
             .id = std::move(in.id), .quibs = std::move(in.quibs), .initialIndex = in.initialIndex};
       }},
      {"/signin", {}, signInPage},
      // "/profile" comes here: a redirect, see appRoutes().
      // The own profile's editor.
      {"/profile/edit", kSignedIn, [](BuildContext&, const RouterState&) -> ViewRef { return ProfileEditBody{}; }},
      // The create screen in createModeOf(state).
      {"/create", kSignedIn,
       [](BuildContext&, const RouterState& state) -> ViewRef { return CreateQuibBody{.mode = createModeOf(state)}; }},
      {"/create/transcript",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return TranscriptEditorScreen{.lines = mapItemsOf(state.extra)};
       }},
      // The create screen recording an edit of state.extra.shallowCopy().
      {"/quib/edit", kSignedInWithRecord,
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return CreateQuibBody{.mode = "record", .quib = state.extra.shallowCopy()};
       }},
      // The notifications list.
      {"/notifications", kSignedIn, [](BuildContext&, const RouterState&) -> ViewRef { return NotificationsBody{}; }},
      // The settings screen.
      {"/settings", {}, [](BuildContext&, const RouterState&) -> ViewRef { return SettingsBody{}; }},
      // The station editor, creating one.
      {"/stations/new", kSignedIn, [](BuildContext&, const RouterState&) -> ViewRef { return StationEditScreen{}; }},
      // The station editor on a copy of the station it was given.
      {"/stations/edit", SignInGuard{.record = SignInGuard::Record::mapNeeded, .target = "/stations"},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         return StationEditScreen{.station = state.extra.shallowCopy()};
       }},
      // The profile of the path's username, the user's own or another's.
      {"/:username",
       {},
       [](BuildContext&, const RouterState& state) -> ViewRef {
         // Keyed by the name, so that another user's page loads afresh.
         std::string username = state.pathParameter("username");
         Key key("profile-" + username);
         return ProfileBody{.username = std::move(username), .extra = state.extra, .key = std::move(key)};
       }},
      // Any other address: MissingPage, inside the shell like every page.
      {"/*", {}, missingPage},
  };
}

// Takes the start-side inset the shell reports (the side bar's, in the
// wide layout) as padding, and hands the others on: a page lies under the
// top bar and the bottom bars and keeps its content clear of them itself.
struct ShellContentInset : StatelessView {
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const {
    MediaQueryData data = MediaQuery::of(context);
    const bool rtl = Directionality::of(context) == TextDirection::rtl;
    double& start = rtl ? data.padding.right : data.padding.left;
    const double inset = start;
    start = 0;
    double& viewStart = rtl ? data.viewPadding.right : data.viewPadding.left;
    viewStart = std::max(0.0, viewStart - inset);
    return Padding{.padding = rtl ? EdgeInsets{.right = inset} : EdgeInsets{.left = inset},
                   .child = MediaQuery{.data = data, .child = child}};
  }
};

bool admits(const SignInGuard& guard, BuildContext& context, const RouterState& state) {
  if (!read<AuthState>(context).isLoggedIn()) return false;
  return guard.record == SignInGuard::Record::notNeeded || state.extra.isMap();
}

RouteBase routeOf(PageRow row, const RouteStandIns& standIns) {
  if (auto standIn = standIns.find(row.path); standIn != standIns.end()) row.content = standIn->second;
  if (!row.content) row.content = missingPage;
  return GoRoute{
      .path = row.path,
      .pageBuilder = [guard = row.guard, content = std::move(row.content)](BuildContext& context,
                                                                           const RouterState& state) -> Page {
        if (guard && !admits(*guard, context, state)) {
          return Page::noTransition(GuardSpinner{.target = guard->target});
        }
        return Page::noTransition(ShellContentInset{
            .child = Builder{.builder = [content, state](BuildContext& page) { return content(page, state); }}});
      }};
}

// "/profile": the sign-in page, or the signed-in user's own profile.
std::optional<std::string> profileRedirect(BuildContext& context, const RouterState&) {
  const AuthState& auth = read<AuthState>(context);
  if (!auth.isLoggedIn()) return std::string("/signin");
  const std::optional<std::string>& name = auth.userName();
  return "/" + name.value_or("");
}

ViewRef shellOf(BuildContext& context, const RouterState& state, ViewRef child) {
  // The tab of the user's own profile follows sign-in and sign-out.
  const AuthState& auth = watch<AuthState>(context);
  const S& s = S::of(context);
  const std::string& path = state.uri.path;
  Router* router = &Router::of(context);
  return BaseContainer{.tabLabels = {s.feed(), s.search(), s.stations(), s.profile()},
                       .currentIndex = BaseContainer::tabIndexOf(path, auth.userName()),
                       .onTabTap = [router](int index) { router->go(BaseContainer::tabPath(index)); },
                       .showMiniPlayer = BaseContainer::showsMiniPlayerOn(path),
                       .child = std::move(child)};
}

}  // namespace

const NavigatorKey& shellNavigatorKey() {
  static const NavigatorKey key;
  return key;
}

std::vector<RouteBase> appRoutes(const RouteStandIns& standIns) {
  std::vector<RouteBase> pages;
  for (PageRow& row : pageRows()) {
    if (std::string_view(row.path) == "/profile/edit") {
      pages.push_back(GoRoute{.path = "/profile", .redirect = profileRedirect});
    }
    pages.push_back(routeOf(std::move(row), standIns));
  }
  return {ShellRoute{.builder = shellOf, .routes = std::move(pages), .navigatorKey = shellNavigatorKey()},
          GoRoute{.path = "/",
                  .redirect = [](BuildContext&, const RouterState&) -> std::optional<std::string> { return "/feed"; }}};
}

std::vector<std::string> appPagePaths() {
  std::vector<std::string> paths;
  for (const PageRow& row : pageRows()) paths.emplace_back(row.path);
  return paths;
}

std::shared_ptr<Router> makeAppRouter() {
  return std::make_shared<Router>(
      RouterConfig{.routes = appRoutes(), .initialLocation = "/feed", .navigatorKey = rootNavigatorKey()});
}

StationPlayerInputs stationPlayerInputs(const RouterState& state) {
  StationPlayerInputs inputs{.id = state.pathParameter("id")};
  const Value extra = state.extra.isMap() ? state.extra : Value::map();
  if (const Value& quibs = extra["quibs"]; quibs.isList()) inputs.quibs = quibs.asList()->items();
  if (const Value& index = extra["index"]; index.isInt()) {
    inputs.initialIndex = static_cast<int>(index.asInt());
    return inputs;
  }
  if (const std::optional<std::string> i = state.queryParameter("i")) {
    // A decimal number, with an optional sign.
    std::string_view digits = *i;
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    int parsed = 0;
    const char* end = digits.data() + digits.size();
    if (auto [at, error] = std::from_chars(digits.data(), end, parsed);
        !digits.empty() && error == std::errc() && at == end) {
      inputs.initialIndex = parsed;
    }
  }
  return inputs;
}

std::string createModeOf(const RouterState& state) {
  return state.queryParameter("mode") == "upload" ? "upload" : "record";
}

}  // namespace quibs
