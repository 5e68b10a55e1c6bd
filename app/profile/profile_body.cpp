/*
 * Builds a user's profile page: a header with avatar, names, counts and action buttons, then
 * interest chips, then tabs for quibs or stations, activity and, on one's own profile, bookmarks.
 * LoadView shows profile_. Each build of it records the id in userId_ and starts loadStations,
 * which sends one request per id. loadPage fills the activity and bookmark Pages, started by
 * selectTab, the filter chips, the scroll listener and a post-frame check. refresh reloads the
 * profile and resets every list. Follow and block hold busy_ and write their replies into the
 * profile before rebuilding.
 */
#include "profile/profile_body.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "engine/value/value_containers.h"
#include "kit/alert.h"
#include "kit/app_refresh.h"
#include "kit/busy_guard.h"
#include "kit/chips.h"
#include "kit/confirm.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/menus.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/user_avatar.h"
#include "profile/follow_list_sheet.h"
#include "profile/profile_parts.h"
#include "report/report.h"
#include "services/l10n/s.h"
#include "services/models/quib_changes.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/rest/stations_api.h"
#include "services/session/auth_state.h"
#include "services/utils/text.h"
#include "services/utils/url_launcher.h"
#include "services/utils/username.h"
#include "share/share.h"
#include "signin/signin.h"
#include "stations/stations.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The values tabIndex_ takes; kBookmarksTab shows content only on one's own profile.
constexpr int kFirstTab = 0;
constexpr int kActivityTab = 1;
constexpr int kBookmarksTab = 2;
// The rows a bookmarks or activity page holds; a shorter page is the last.
constexpr std::size_t kPageSize = 20;
// The next page is asked for this close to the end of the page.
constexpr double kLoadAhead = 200;
// The height of the spinner that stands for a list's first page.
constexpr double kBandHeight = 96;

// One paged list (bookmarks, activity): the rows so far and where its
// paging stands.
struct Pages {
  // Pages in the order they came, appended by loadPage.
  RecordList rows;
  // A page is on its way; loadPage sends no other while it is set.
  bool loading = false;
  // Starts true, so the first page of an empty list may always be asked for; a short or failed
  // page sets it false.
  bool hasMore = true;
  // Tells an answer from one asked for before the list was emptied (a
  // pull, another activity filter): such an answer is dropped unseen.
  int generation = 0;

  // Empties the list and allows paging again. Raising generation makes loadPage drop any answer
  // asked for earlier, so a page of the old filter is never appended to the new list.
  void reset() {
    rows.clear();
    loading = false;
    hasMore = true;
    ++generation;
  }
};

// An activity filter chip: what it sends (none: all), the member of
// `activity_visibility` that shows it on others' profiles, its label.
struct ActivityKind {
  // No filter means all activity.
  std::optional<std::string> filter;
  // Null for All, which every profile offers.
  const char* visibility;
  // Called on the page's S to get the chip's text.
  std::string (S::*label)() const;
};

// Built on the first call and kept; the order here is the chips' order.
const std::vector<ActivityKind>& activityKinds() {
  static const std::vector<ActivityKind> kinds = {{std::nullopt, nullptr, &S::activity_all},
                                                  {"like", "likes", &S::activity_likes},
                                                  {"comment", "comments", &S::activity_comments},
                                                  {"share", "shares", &S::activity_shares},
                                                  {"station", "stations", &S::stations}};
  return kinds;
}

// The kinds offered: all on one's own profile; on another's, All and those
// its `activity_visibility` shows (exactly true).
std::vector<ActivityKind> offeredKinds(const Value& profile, bool own) {
  // On one's own profile all five kinds are offered. On another's, an activity_visibility of
  // {likes: true, comments: false} offers All and Likes, and a profile whose activity_visibility
  // is not a map offers only All.
  std::vector<ActivityKind> offered;
  const Value& visibility = profile["activity_visibility"];
  for (const ActivityKind& kind : activityKinds()) {
    if (own || !kind.visibility || (visibility.isMap() && engine::isTrue(visibility[kind.visibility]))) {
      offered.push_back(kind);
    }
  }
  return offered;
}

// A play queue of a list: a copy of each map in it, in order.
RecordList asQuibs(const RecordList& list) {
  // Items that are not maps are skipped; each kept map is a shallow copy.
  RecordList queue;
  for (const Value& item : list) {
    if (item.isMap()) queue.push_back(item.shallowCopy());
  }
  return queue;
}

// Station rows are left out of the activity queue.
RecordList activityQueue(const RecordList& rows) {
  RecordList quibs;
  for (const Value& row : rows) {
    if (engine::textOrEmpty(row["action"]) != "station") quibs.push_back(row);
  }
  return asQuibs(quibs);
}

// Gives an empty list for a value that is not a list, and keeps only the map items.
RecordList mapsOf(const Value& list) {
  RecordList maps;
  if (!list.isList()) return maps;
  for (const Value& item : *list.asList()) {
    if (item.isMap()) maps.push_back(item);
  }
  return maps;
}

// The address a profile's website opens: "https://" put before a text that
// does not begin with "http".
std::string websiteAddress(std::string site) {
  if (!site.starts_with("http")) site = "https://" + site;
  return site;
}

// An empty id counts as none.
std::optional<std::string> idOf(const Value& record) {
  std::string id = engine::textOrEmpty(record["id"]);
  if (id.empty()) return std::nullopt;
  return id;
}

// The message shown in an empty activity or bookmarks tab.
ViewRef centredText(BuildContext& context, std::string text, Key key) {
  return Padding{
      .padding = EdgeInsets::all(32),
      .child = Center{.child = Text{.text = std::move(text),
                                    .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = 15},
                                    .textAlign = engine::TextAlign::center}},
      .key = std::move(key)};
}

// Chips in a row that scrolls sideways, `insets` around them.
ViewRef chipRow(BuildContext& context, std::vector<ViewRef> chips, EdgeInsets insets, Key key) {
  // A fixed height: the chip's height plus the top and bottom insets, so the row stands one chip
  // tall.
  return SizedBox{
      .height = AppChip::heightIn(context) + insets.top + insets.bottom,
      .child = SingleChildScrollView{.axis = Axis::horizontal,
                                     .physics = {.mouseWheel = MouseWheel::upDownToo},
                                     .padding = insets,
                                     .child = Row{.mainAxisSize = MainAxisSize::min, .children = std::move(chips)}},
      .key = std::move(key)};
}

// Stands at a list's end while another page may come.
ViewRef moreSpinner() { return AppLoading{.height = 64, .key = probeKey("profile.more")}; }

class ProfileBodyState final : public ViewState<ProfileBody> {
 public:
  void initState() override {
    // The creation's load serves the extra the page was opened with.
    handledExtra_ = view().extra;
    profile_ = fetchProfile();
    listenTo(scroll_, [this] { onScroll(); });
    // A quib of the user's own just published or edited shows at once.
    listenTo(read<QuibChanges>(context()), [this] {
      // Only the signed-in user's own profile reloads on such a change.
      if (isOwn()) engine::unawaited(refresh());
    });
  }

  ViewRef build(BuildContext&) override {
    // Runs on every build, so each new extra the page is given is checked.
    takeRefreshRequest();
    return LoadView<Value>{
        .future = profile_,
        .loaded = [this](BuildContext& context, const Value& profile) { return buildProfile(context, profile); },
        .isEmpty = [](const Value& profile) { return !profile.isMap() || profile.size() == 0; },
        .empty = [this](BuildContext& context) -> ViewRef {
          const S& s = S::of(context);
          return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                                   .child = AppEmptyState{.icon = AppIcons::person_outline,
                                                          .title = s.profile_not_found(),
                                                          .actionLabel = s.go_back(),
                                                          .actionIcon = AppIcons::arrow_back,
                                                          .onAction = [this] { goBack(this->context()); }},
                                   .key = probeKey("profile.empty")};
        },
        .failed = [this](BuildContext& context) -> ViewRef {
          const S& s = S::of(context);
          // The retry goes through setState, so LoadView shows its spinner again; the pull keeps
          // this message until the new profile is there.
          return AppRefreshMessage{
              .onRefresh = [this] { return refresh(); },
              .child = AppEmptyState{.icon = AppIcons::error_outline,
                                     .title = s.load_failed_title(),
                                     .message = s.error_occurred(),
                                     .actionLabel = s.retry(),
                                     .onAction = [this] { setState([&] { profile_ = fetchProfile(); }); }},
              .key = probeKey("profile.failed")};
        },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("profile.loading")}; }};
  }

 private:
  // A new extra map with `refresh` true reloads once; the profile shown
  // stays until the new one is there, and after a failed reload.
  void takeRefreshRequest() {
    const Value& extra = view().extra;
    // Acts only on a map extra with refresh true that differs from the last one handled, so the
    // same extra given again does nothing.
    if (!extra.isMap() || !engine::isTrue(extra["refresh"]) || extra == handledExtra_) return;
    handledExtra_ = extra;
    engine::unawaited(reload(*this, fetchProfile(), [this](Value profile) {
      setState([&] { profile_ = engine::Future<Value>::ready(std::move(profile)); });
    }));
  }

  // Own means the signed-in user's name equals the username the page was opened with.
  bool isOwn() const {
    const AuthState& auth = read<AuthState>(context());
    return auth.isLoggedIn() && auth.userName() == view().username;
  }

  ViewRef buildProfile(BuildContext& context, const Value& profile) {
    // Taken on each build of the profile, so the activity requests use the id of the profile
    // shown.
    userId_ = idOf(profile);
    // loadStations returns at once for the id it already asked for, so only the first build for an
    // id sends a request.
    if (userId_) engine::unawaited(loadStations(*userId_));
    const bool own = isOwn();
    const ProfileMetrics metrics = ProfileMetrics::forWidth(MediaQuery::sizeOf(context).width);
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    std::vector<ViewRef> column = {header(context, profile, own, metrics)};
    // interests gives an empty ref when there are no tags, and then no row is added.
    if (ViewRef chips = interests(profile)) column.push_back(std::move(chips));
    column.push_back(tabs(context, own));
    column.push_back(SizedBox{.height = 8});
    column.push_back(Padding{.padding = EdgeInsets::symmetric(16, 0), .child = tabContent(context, profile, own)});
    return AppRefresh{.onRefresh = [this] { return refresh(); },
                      .child = SingleChildScrollView{
                          .controller = &scroll_,
                          // A short page can be pulled too.
                          .physics = ScrollPhysics::alwaysScrollable(),
                          .child = Padding{.padding = EdgeInsets{.top = insets.top, .bottom = insets.bottom + 16},
                                           .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .children = std::move(column)}},
                          .key = probeKey("profile.scroll")}};
  }

  // --- The header ---

  ViewRef header(BuildContext& context, const Value& profile, bool own, const ProfileMetrics& metrics) {
    const S& s = S::of(context);
    // Followers and following are read as whole numbers; the quibs count is the length of the
    // quibs list.
    const auto count = [&](const char* member) { return engine::intOr(profile[member]); };
    const std::int64_t quibs = static_cast<std::int64_t>(mapsOf(profile["quibs"]).size());
    const std::int64_t followers = count("followers");
    const std::int64_t following = count("following");
    const auto stat = [&](std::int64_t n, std::string label, std::function<void()> onTap, const char* key) -> ViewRef {
      return ProfileStat{.count = n,
                         .label = std::move(label),
                         .onTap = std::move(onTap),
                         .countSize = metrics.countSize,
                         .labelSize = metrics.countLabelSize,
                         .key = probeKey(key)};
    };
    // Without an id a stat gets an empty function and ignores taps; the quibs stat never has one.
    const auto opens = [this, &profile](const char* type) -> std::function<void()> {
      if (!idOf(profile)) return {};
      return [this, profile, type] { engine::unawaited(openFollows(profile, type)); };
    };
    return Padding{
        .padding = EdgeInsets::all(16),
        .child = Row{
            .crossAxisAlignment = CrossAxisAlignment::start,
            .children = {
                Column{.mainAxisSize = MainAxisSize::min,
                       .children = {UserAvatar{.user = profile,
                                               .radius = metrics.avatarRadius,
                                               .glyphSize = 2 * metrics.avatarRadius,
                                               .key = probeKey("profile.avatar")},
                                    SizedBox{.height = 10}, actionButton(context, profile, own)}},
                SizedBox{.width = 16},
                Expanded{.child = Column{
                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                             .children = {
                                 Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {Expanded{.child = mainInfo(context, profile, metrics)},
                                                  SizedBox{.width = 8}, webLinks(context, profile, own)}},
                                 SizedBox{.height = 8},
                                 Row{.mainAxisAlignment = MainAxisAlignment::spaceAround,
                                     .children = {stat(quibs, s.quibs_count(Value(quibs)), {}, "profile.quibs_count"),
                                                  stat(followers, s.followers_count(Value(followers)),
                                                       opens("followers"), "profile.followers"),
                                                  stat(following, s.following_count(Value(following)),
                                                       opens("following"), "profile.following")}}}}}}},
        .key = probeKey("profile.header")};
  }

  ViewRef mainInfo(BuildContext& context, const Value& profile, const ProfileMetrics& metrics) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    std::vector<ViewRef> lines = {
        Text{.text = view().username,
             .style = {.color = ink, .fontSize = metrics.nameSize, .fontWeight = FontWeight::w700},
             .maxLines = 1,
             .overflow = engine::TextOverflow::ellipsis,
             .directionFromContent = true,
             .key = probeKey("profile.username")}};
    if (std::string name = engine::textOrEmpty(profile["display_name"]); !name.empty()) {
      lines.push_back(Text{.text = std::move(name),
                           .style = {.color = ink, .fontSize = metrics.displayNameSize},
                           .maxLines = 1,
                           .overflow = engine::TextOverflow::ellipsis,
                           .directionFromContent = true,
                           .key = probeKey("profile.display_name")});
    }
    if (std::string description = engine::textOrEmpty(profile["description"]); !description.empty()) {
      lines.push_back(SizedBox{.height = 4});
      lines.push_back(
          Text{.text = std::move(description),
               .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = metrics.descriptionSize},
               .maxLines = metrics.descriptionLines,
               .overflow = engine::TextOverflow::ellipsis,
               .directionFromContent = true,
               .key = probeKey("profile.description")});
    }
    return Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(lines)};
  }

  // One's own profile gets the edit button; another's gets follow or unfollow, disabled while the
  // "follow" hold is taken.
  ViewRef actionButton(BuildContext& context, const Value& profile, bool own) {
    const S& s = S::of(context);
    if (own) {
      return RoundIconButton{.icon = AppIcons::edit,
                             .onTap = [this] { goContent(this->context(), "/profile/edit"); },
                             .tooltip = s.edit_profile(),
                             .key = probeKey("profile.edit")};
    }
    const bool following = engine::isTrue(profile["is_following"]);
    return RoundIconButton{.icon = following ? AppIcons::how_to_reg : AppIcons::person_add_alt,
                           .onTap = busy_.isBusy("follow")
                                        ? std::function<void()>()
                                        : [this, profile] { engine::unawaited(toggleFollow(profile)); },
                           .inverted = following,
                           .key = probeKey(following ? "profile.unfollow" : "profile.follow")};
  }

  ViewRef webLinks(BuildContext& context, const Value& profile, bool own) {
    const S& s = S::of(context);
    std::vector<ViewRef> buttons;
    // Puts a 6 px gap between buttons, never before the first.
    const auto add = [&](ViewRef button) {
      if (!buttons.empty()) buttons.push_back(SizedBox{.width = 6});
      buttons.push_back(std::move(button));
    };
    // The block and report menu is offered only on another user's profile that has an id.
    if (const auto id = idOf(profile); id && !own) {
      const bool blocked = engine::isTrue(profile["is_blocked"]);
      add(AppContextMenu{
          .actions = {{.label = blocked ? s.unblock_user() : s.block_user(),
                       .icon = AppIcons::block,
                       .onTap = [this, profile] { engine::unawaited(toggleBlock(profile)); },
                       .destructive = !blocked},
                      {.label = s.report(),
                       .icon = AppIcons::outlined_flag,
                       .onTap = [this, id = *id] { engine::unawaited(showReportSheet(this->context(), id, "user")); },
                       .destructive = true}},
          .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
            return RoundIconButton{.icon = AppIcons::more_horiz, .onTap = toggle, .key = probeKey("profile.more_menu")};
          },
          .width = 220});
    }
    // The share button is always there.
    add(RoundIconButton{
        .icon = AppIcons::share,
        .onTap = [this,
                  profile] { engine::unawaited(showShareProfileSheet(this->context(), profile, view().username)); },
        .tooltip = s.share_sheet_title(),
        .key = probeKey("profile.share")});
    // The website button shows only for a non-empty website: its tooltip is the text as given, and
    // it opens websiteAddress of that text.
    if (std::string site = engine::textOrEmpty(profile["website"]); !site.empty()) {
      add(RoundIconButton{.icon = AppIcons::link,
                          .onTap =
                              [this, site] {
                                engine::unawaited(
                                    launchUrl(websiteAddress(site), read<SystemOpeners>(this->context()).openUrl));
                              },
                          .tooltip = site,
                          .key = probeKey("profile.website")});
    }
    return Row{.mainAxisSize = MainAxisSize::min, .children = std::move(buttons)};
  }

  ViewRef interests(const Value& profile) {
    const RecordList tags = mapsOf(profile["interests"]);
    if (tags.empty()) return {};
    std::vector<ViewRef> chips;
    for (const Value& tag : tags) {
      if (!chips.empty()) chips.push_back(SizedBox{.width = 8});
      const std::string id = engine::textOrEmpty(tag["id"]);
      const std::string title = engine::textOrEmpty(tag["title"]);
      chips.push_back(AppChip{.label = title,
                              .userLabel = true,
                              .onTap = [this, id, title] { openTagFeed(context(), id, title); },
                              .leadingIcon = AppIcons::tag,
                              .key = probeKey("profile.interest", id)});
    }
    return chipRow(context(), std::move(chips), EdgeInsets{.left = 16, .right = 16, .bottom = 8},
                   probeKey("profile.interests"));
  }

  // --- The tabs ---

  ViewRef tabs(BuildContext& context, bool own) {
    const S& s = S::of(context);
    // The bookmarks tab, a 40 px icon tab, is only on one's own profile.
    std::vector<ViewRef> row = {Expanded{.child = firstTab(context)}, SizedBox{.width = 8},
                                Expanded{.child = ProfileTab{.label = s.activity(),
                                                             .selected = tabIndex_ == kActivityTab,
                                                             .onTap = [this] { selectTab(kActivityTab); },
                                                             .key = probeKey("profile.tab.activity")}}};
    if (own) {
      row.push_back(SizedBox{.width = 8});
      row.push_back(SizedBox{.width = 40,
                             .child = ProfileTab{.icon = AppIcons::bookmark,
                                                 .iconLabel = s.activity_bookmarks(),
                                                 .selected = tabIndex_ == kBookmarksTab,
                                                 .onTap = [this] { selectTab(kBookmarksTab); },
                                                 .key = probeKey("profile.tab.bookmarks")}});
    }
    return Padding{.padding = EdgeInsets::symmetric(16, 0), .child = Row{.children = std::move(row)}};
  }

  // The quibs, or for a user with stations a menu choosing quibs or
  // stations (opened only when the first tab is already selected).
  ViewRef firstTab(BuildContext& context) {
    const S& s = S::of(context);
    const bool selected = tabIndex_ == kFirstTab;
    // Until stations have loaded, or when there are none, the first tab is a plain quibs tab.
    if (!stations_ || stations_->empty()) {
      return ProfileTab{.label = s.quibs(),
                        .selected = selected,
                        .onTap = [this] { selectTab(kFirstTab); },
                        .key = probeKey("profile.tab.quibs")};
    }
    // Each menu choice selects the first tab and sets whether it shows stations.
    const auto choose = [this](bool showStations) {
      return [this, showStations] {
        setState([&] {
          tabIndex_ = kFirstTab;
          showStations_ = showStations;
        });
      };
    };
    return AppContextMenu{.actions = {{.label = s.quibs(), .icon = AppIcons::graphic_eq, .onTap = choose(false)},
                                      {.label = s.stations(), .icon = AppIcons::cell_tower, .onTap = choose(true)}},
                          .triggerBuilder = [this, selected, label = showStations_ ? s.stations() : s.quibs()](
                                                BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                            // A tap on the unselected tab selects it; on the selected tab it opens
                            // the menu. The label follows showStations_.
                            return ProfileTab{
                                .label = label,
                                .trailingIcon = AppIcons::expand_more,
                                .selected = selected,
                                .onTap = selected ? toggle : std::function<void()>([this] { selectTab(kFirstTab); }),
                                .key = probeKey("profile.tab.first")};
                          },
                          .width = 200};
  }

  // The first page is asked for only when the tab's list is empty. loadPage also returns when a
  // page is on its way or the last one came, so a tab whose list came back empty asks again only
  // after a reset.
  void selectTab(int index) {
    setState([&] { tabIndex_ = index; });
    if (index == kActivityTab && activity_.rows.empty()) engine::unawaited(loadMoreActivity());
    if (index == kBookmarksTab && saves_.rows.empty()) engine::unawaited(loadMoreSaves());
  }

  ViewRef tabContent(BuildContext& context, const Value& profile, bool own) {
    switch (tabIndex_) {
      case kFirstTab:
        // Stations show only when they are chosen and a non-empty list has loaded; otherwise the
        // quibs show.
        if (showStations_ && stations_ && !stations_->empty()) return stationsGrid(context);
        return quibsGrid(profile, own);
      case kActivityTab:
        return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {activityFilterChips(context, profile, own), activityList(context, profile)}};
      case kBookmarksTab:
        // On another's profile the bookmarks index falls through to an empty box.
        if (own) return bookmarks(context);
        [[fallthrough]];
      default:
        return SizedBox{};
    }
  }

  // Every thumbnail gets the same queue, all of the user's quibs in order.
  ViewRef quibsGrid(const Value& profile, bool own) const {
    const RecordList quibs = mapsOf(profile["quibs"]);
    const RecordList queue = asQuibs(quibs);
    std::vector<ViewRef> cards;
    for (const Value& quib : quibs) {
      cards.push_back(QuibThumbnail{.quib = quib,
                                    .source = "profile",
                                    .ownerView = own,
                                    .queue = queue,
                                    .key = probeKey("profile.quib", engine::textOrEmpty(quib["id"]))});
    }
    return ResponsiveTileGrid{.children = std::move(cards), .key = probeKey("profile.quibs")};
  }

  ViewRef stationsGrid(BuildContext& context) const {
    const S& s = S::of(context);
    std::vector<ViewRef> cards;
    for (const Value& station : *stations_) {
      cards.push_back(stationCard(station, stationCountsLine(s, engine::countOf(station["subscribers_count"]),
                                                             engine::countOf(station["quibs_count"]))));
    }
    return ResponsiveTileGrid{.children = std::move(cards), .key = probeKey("profile.stations")};
  }

  ViewRef stationCard(const Value& station, std::string subtitle) const {
    // The same key goes into the route and into the probe key.
    const std::string key = stationPageKey(station);
    return StationThumbnail{.station = station,
                            .subtitle = std::move(subtitle),
                            .onTap = [this, key] { goContent(context(), "/station/" + key); },
                            .key = probeKey("profile.station", key)};
  }

  ViewRef bookmarks(BuildContext& context) const {
    // With no rows, a spinner shows while loading, and otherwise the empty text. A first page that
    // failed also reads as empty.
    if (saves_.rows.empty()) {
      if (saves_.loading) return AppLoading{.height = kBandHeight, .key = probeKey("profile.bookmarks.loading")};
      return centredText(context, S::of(context).bookmarks_empty(), probeKey("profile.bookmarks.empty"));
    }
    const RecordList queue = asQuibs(saves_.rows);
    std::vector<ViewRef> cards;
    for (const Value& quib : saves_.rows) {
      cards.push_back(QuibThumbnail{.quib = quib,
                                    .source = "bookmark",
                                    .queue = queue,
                                    .key = probeKey("profile.bookmark", engine::textOrEmpty(quib["id"]))});
    }
    std::vector<ViewRef> column = {ResponsiveTileGrid{.children = std::move(cards)}};
    if (saves_.hasMore) column.push_back(moreSpinner());
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)};
  }

  // --- Activity ---

  // No row when fewer than three chips are offered (All and one kind).
  ViewRef activityFilterChips(BuildContext& context, const Value& profile, bool own) {
    const std::vector<ActivityKind> offered = offeredKinds(profile, own);
    // Two offered kinds (All and one other) get no chip row.
    if (offered.size() < 3) return SizedBox{};
    const S& s = S::of(context);
    std::vector<ViewRef> chips;
    for (const ActivityKind& kind : offered) {
      if (!chips.empty()) chips.push_back(SizedBox{.width = 8});
      chips.push_back(AppChip{.label = (s.*kind.label)(),
                              .selected = activityFilter_ == kind.filter,
                              .onTap = [this, filter = kind.filter] { setActivityFilter(filter); },
                              .key = probeKey("profile.filter", kind.filter.value_or("all"))});
    }
    return chipRow(context, std::move(chips), EdgeInsets::symmetric(0, 4), probeKey("profile.filters"));
  }

  void setActivityFilter(std::optional<std::string> filter) {
    // Choosing the current filter again does nothing. Otherwise the list is reset inside setState
    // and the first page of the new filter is asked for.
    if (filter == activityFilter_) return;
    setState([&] {
      activityFilter_ = std::move(filter);
      activity_.reset();
    });
    engine::unawaited(loadMoreActivity());
  }

  ViewRef activityList(BuildContext& context, const Value& profile) const {
    if (activity_.rows.empty()) {
      if (activity_.loading) return AppLoading{.height = kBandHeight, .key = probeKey("profile.activity.loading")};
      return centredText(context, S::of(context).activity_empty(), probeKey("profile.activity.empty"));
    }
    // The activity headers name the user by display name, or by username when there is none.
    std::string name = engine::textOrEmpty(profile["display_name"]);
    if (name.empty()) name = view().username;
    // Station rows are left out of the play queue.
    const RecordList queue = activityQueue(activity_.rows);
    std::vector<ViewRef> tiles;
    for (std::size_t i = 0; i < activity_.rows.size(); ++i) {
      tiles.push_back(activityTile(context, activity_.rows[i], name, queue, i));
    }
    std::vector<ViewRef> column = {ResponsiveTileGrid{.children = std::move(tiles)}};
    if (activity_.hasMore) column.push_back(moreSpinner());
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)};
  }

  ViewRef activityTile(BuildContext& context, const Value& row, const std::string& name, const RecordList& queue,
                       std::size_t index) const {
    const std::string action = engine::textOrEmpty(row["action"]);
    std::vector<ViewRef> column = {ActivityHeader{.action = action, .name = name}};
    // A comment row with preview text shows that text, indented 36 from the start.
    if (std::string preview = engine::textOrEmpty(row["comment_preview"]); action == "comment" && !preview.empty()) {
      const ColorScheme& scheme = Theme::of(context).colorScheme;
      column.push_back(SizedBox{.height = 6});
      column.push_back(Padding{
          .padding = EdgeInsetsDirectional{.start = 36},
          .child = DecoratedBox{.decoration = {.color = scheme.secondary.withOpacity(0.05),
                                               .borderRadius = BorderRadius::circular(10)},
                                .child = Padding{.padding = EdgeInsets::symmetric(10, 8),
                                                 .child = Text{.text = std::move(preview),
                                                               .style = {.color = scheme.secondary, .fontSize = 13.5},
                                                               .maxLines = 2,
                                                               .overflow = engine::TextOverflow::ellipsis,
                                                               .directionFromContent = true}}},
          .key = probeKey("profile.activity.preview", std::to_string(index))});
    }
    column.push_back(SizedBox{.height = 6});
    // A station row with a station map shows a station card; every other row shows the row itself
    // as a quib thumbnail.
    if (const Value& station = row["station"]; action == "station" && station.isMap()) {
      column.push_back(stationCard(station.shallowCopy(),
                                   stationCountsLine(S::of(context), engine::countOf(station["subscribers_count"]))));
    } else {
      column.push_back(QuibThumbnail{.quib = row.shallowCopy(), .source = "activity", .queue = queue});
    }
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = std::move(column),
                  .key = probeKey("profile.activity", std::to_string(index))};
  }

  // --- Loads ---

  engine::Future<Value> fetchProfile() const { return api().getProfile(view().username); }

  // A pull, and the failed states' pull: the profile shown is replaced when
  // the new one is there (a failed one keeps it); the lists start again,
  // and the pull ends once the selected list's first page is back.
  engine::Future<void> refresh() {
    // Starts ready, so a pull on the quibs tab, or one whose reload failed, ends when the profile
    // does.
    engine::Future<void> firstPage = engine::readyFuture();
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    auto reloaded = reload(*this, fetchProfile(), [&](Value profile) {
      setState([&] {
        profile_ = engine::Future<Value>::ready(std::move(profile));
        // Resetting stationsFor_ lets the next build ask for the stations again.
        saves_.reset();
        activity_.reset();
        stationsFor_.reset();
      });
      // The pull then also waits for the selected list's first page.
      if (tabIndex_ == kActivityTab) firstPage = loadMoreActivity();
      if (tabIndex_ == kBookmarksTab) firstPage = loadMoreSaves();
    });
    co_await std::move(reloaded);
    co_await std::move(firstPage);
  }

  engine::Future<void> loadStations(std::string userId) {
    // One request per id: a build during the request, or after it, asks no more.
    if (stationsFor_ == userId) co_return;
    // Set before the wait, so builds that come meanwhile do not send a second request.
    stationsFor_ = userId;
    RecordList stations;
    try {
      // Named, not temporaries in the co_await expression: GCC 12 destroys
      // such temporaries twice.
      StationListOptions options{.userId = userId};
      auto request = StationsApi(read<ApiHandler>(context())).list(std::move(options));
      stations = co_await whileMounted(std::move(request));
    } catch (...) {
      // The first tab stays the plain quibs tab until the next pull.
      co_return;
    }
    // Dropped when a pull reset stationsFor_ or a request for another id began meanwhile.
    if (stationsFor_ != userId) co_return;
    setState([&] {
      stations_ = std::move(stations);
      // A new stations list starts on the quibs view.
      showStations_ = false;
    });
  }

  engine::Future<void> loadMoreSaves() {
    // Bookmarks are asked for without a user id.
    return loadPage(saves_, [api = api()](int offset) { return api.getBookmarks(offset); });
  }

  engine::Future<void> loadMoreActivity() {
    // Without a user id there is no activity to ask for.
    if (!userId_) co_return;
    // The id and the filter are copied into the request when it is made.
    auto load = loadPage(activity_, [api = api(), userId = *userId_, filter = activityFilter_](int offset) {
      return api.getActivity(userId, offset, filter);
    });
    co_await std::move(load);
  }

  // Asks for the page after the rows of `pages` unless one is on its way
  // or the last came; appends it when the list was not emptied meanwhile.
  engine::Future<void> loadPage(Pages& pages, std::function<engine::Future<RecordList>(int offset)> request) {
    // Returns while a page is on its way or after the last one came.
    if (pages.loading || !pages.hasMore) co_return;
    // Kept to recognise a reset that happens during the wait.
    const int generation = pages.generation;
    // The offset is the count of rows so far, so the third page starts at 40.
    auto answer = request(static_cast<int>(pages.rows.size()));
    setState([&] { pages.loading = true; });
    RecordList rows;
    try {
      // A failure leaves rows empty, so hasMore becomes false (0 ≠ 20) and loading is cleared.
      rows = co_await whileMounted(std::move(answer));
    } catch (...) {
      // A failed page reads as an empty one: the paging ends, nothing is said.
    }
    // After a reset the answer is dropped; reset has already cleared loading.
    if (pages.generation != generation) co_return;
    setState([&] {
      pages.loading = false;
      // A page of 20 keeps paging on; a page of 13 is the last.
      pages.hasMore = rows.size() == kPageSize;
      pages.rows.insert(pages.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    });
    // A page that leaves the list short of the window's end asks for the
    // next one without waiting for a scroll.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
      if (weak.lock() && mounted()) onScroll();
    });
  }

  // Only the activity and bookmarks tabs page. Both ask once the offset is within 200 px of the
  // end; loadPage returns at once for a list that is busy or finished.
  void onScroll() {
    if (!scroll_.hasClients()) return;
    const ScrollPosition& position = scroll_.position();
    if (position.pixels() < position.maxScrollExtent() - kLoadAhead) return;
    if (tabIndex_ == kActivityTab) engine::unawaited(loadMoreActivity());
    if (tabIndex_ == kBookmarksTab) engine::unawaited(loadMoreSaves());
  }

  // --- Actions ---

  // The id a follow or block acts on; none when there is nothing to act
  // on, and for a signed-out user, who is asked to sign in.
  std::optional<std::string> actionTarget(const Value& profile) {
    // A signed-out user is shown the sign-in modal and gets no target.
    if (!read<AuthState>(context()).isLoggedIn()) {
      engine::unawaited(showLoginModal(context()));
      return std::nullopt;
    }
    return idOf(profile);
  }

  engine::Future<void> toggleFollow(Value profile) {
    const auto id = actionTarget(profile);
    if (!id) co_return;
    // A second tap during a request does nothing; the setState that follows disables the button.
    auto hold = busy_.tryHold("follow");
    if (!hold) co_return;
    setState();
    std::optional<Value> reply;
    try {
      auto request = api().follow(*id);
      reply = co_await whileMounted(std::move(request));
    } catch (...) {
      // A failed follow changes nothing and says nothing.
    }
    hold.reset();
    setState([&] {
      if (!reply) return;
      // is_following follows the reply's following. followers is set only when followers_count
      // parses as a whole number, and is left as it was otherwise.
      profile.set("is_following", engine::isTrue((*reply)["following"]));
      if (auto followers = engine::parseWholeNumber(engine::textOrEmpty((*reply)["followers_count"]))) {
        profile.set("followers", *followers);
      }
    });
  }

  engine::Future<void> toggleBlock(Value profile) {
    const auto id = actionTarget(profile);
    if (!id) co_return;
    // The "block" hold keeps a second tap from sending a second request while the first is in
    // flight.
    auto hold = busy_.tryHold("block");
    if (!hold) co_return;
    // Only blocking asks for confirmation; unblocking goes straight to the request.
    if (!engine::isTrue(profile["is_blocked"])) {
      // The confirmation names the user by the trimmed display name, or by the @ handle when that
      // is empty.
      std::string name = trimWhitespace(engine::textOrEmpty(profile["display_name"]));
      if (name.empty()) name = atUsername(view().username);
      const S& s = S::of(context());
      // Named, not a temporary in the co_await expression: GCC 12 destroys
      // such temporaries twice.
      ConfirmationOptions question{.message = s.block_confirm(isolateDirection(name)), .confirmText = s.block_user()};
      const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
      if (!confirmed) co_return;
    }
    std::optional<Value> reply;
    try {
      auto request = api().block(*id);
      reply = co_await whileMounted(std::move(request));
    } catch (...) {
      // Told below, as a refusal.
    }
    hold.reset();
    const S& s = S::of(context());
    // With no reply, an error alert shows and the profile stays as it was.
    if (!reply) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, s.error_occurred()));
      co_return;
    }
    const bool blocked = engine::isTrue((*reply)["blocked"]);
    setState([&] {
      profile.set("is_blocked", blocked);
      // A block also clears is_following in the profile shown.
      if (blocked) profile.set("is_following", false);
    });
    engine::unawaited(showAlert(context(), blocked ? AppIcons::block : AppIcons::check_circle,
                                blocked ? s.block_done() : s.unblock_done()));
  }

  engine::Future<void> openFollows(Value profile, std::string type) {
    const auto id = idOf(profile);
    if (!id) co_return;
    const S& s = S::of(context());
    // The heading depends on the list's kind; any type other than "followers" gets the following
    // heading.
    std::string title = type == "followers" ? s.followers_title() : s.following_title();
    auto sheet = showFollowListSheet(context(), std::move(title), std::move(type), *id);
    co_await whileMounted(std::move(sheet));
  }

  ProfileApi api() const { return ProfileApi(read<ApiHandler>(context())); }

  // The profile shown; replaced by retry, by a reload, and by a pull once its profile comes.
  engine::Future<Value> profile_;
  // The last extra acted on, compared by takeRefreshRequest.
  Value handledExtra_;
  int tabIndex_ = kFirstTab;
  Pages saves_;
  Pages activity_;
  std::optional<std::string> activityFilter_;
  // The id of the profile last built, or none when it had no id.
  std::optional<std::string> userId_;
  // The user's stations; none until loadStations succeeds.
  std::optional<RecordList> stations_;
  bool showStations_ = false;
  // The id whose stations were last asked for; reset by a pull.
  std::optional<std::string> stationsFor_;
  ScrollController scroll_;
  BusyGuard busy_;
};

}  // namespace

std::shared_ptr<ViewStateBase> ProfileBody::createState() const { return std::make_shared<ProfileBodyState>(); }

}  // namespace quibs
