/*
 * Shows, in a sheet capped at three quarters of the window's height, a paged list of the users who
 * follow a user or whom a user follows. initState loads the first page into follows_. Scrolling
 * near the end calls loadMore, which fetches the page at the offset of the rows shown and replaces
 * follows_ with a ready future of both lists joined. A pull calls refresh, which swaps in the new
 * first page when it comes. Every page comes from the static fetch, which marks a page shorter
 * than kFollowListPageSize as the last.
 */
#include "profile/follow_list_sheet.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "kit/app_refresh.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/user_avatar.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/settings/app_config.h"
#include "services/utils/username.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The sheet's height cap as a fraction of the window's height: 0.75 · 800 = 600 px.
constexpr double kMaxHeightFactor = 0.75;
// How close to the end of the list the next page is asked for.
constexpr double kLoadAhead = 200;
constexpr double kAvatarRadius = 22;
// The spinner, and the empty text, stand in a band of this height.
constexpr double kBandHeight = 96;
// The row that stands for the next page while more may come.
constexpr double kMoreRowHeight = 56;

// One user of the list.
struct FollowTile : StatelessView {
  // A user record, read here for display_name and username and passed to UserAvatar.
  Value user;
  // Empty: the row ignores taps.
  std::function<void()> onOpen;
  Key key;

  // The name line is the display name, or the @ handle when there is none. The handle gets a line
  // of its own only under a display name, so no row shows it twice.
  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    const std::string displayName = engine::textOrEmpty(user["display_name"]);
    const std::string at = atUsername(user["username"]);
    std::vector<ViewRef> names = {Text{.text = displayName.empty() ? at : displayName,
                                       .style = {.color = ink, .fontSize = 15, .fontWeight = FontWeight::w600},
                                       .maxLines = 1,
                                       .overflow = TextOverflow::ellipsis,
                                       .directionFromContent = true}};
    if (!displayName.empty()) {
      names.push_back(Text{.text = at,
                           .style = {.color = scheme.onSurfaceVariant, .fontSize = 13, .fontWeight = FontWeight::w400},
                           .maxLines = 1,
                           .overflow = TextOverflow::ellipsis,
                           .directionFromContent = true});
    }
    // A button, so a row is reached with Tab and opened with Enter; one that
    // cannot open keeps its look.
    return TextButton{.onPressed = onOpen,
                      .foregroundColor = ink,
                      .disabledForegroundColor = ink,
                      .borderRadius = BorderRadius{},
                      .padding = EdgeInsets::symmetric(16, 8),
                      .minHeight = 0,
                      // The row fills the sheet, which clips it.
                      .focusRingInside = true,
                      .child = Row{.spacing = 12,
                                   .children = {
                                       UserAvatar{.user = user, .radius = kAvatarRadius},
                                       Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                .crossAxisAlignment = CrossAxisAlignment::start,
                                                                .spacing = 2,
                                                                .children = std::move(names)}},
                                   }}};
  }
};

// What the sheet shows: the rows so far, and whether another page may come.
struct Follows {
  // The pages so far, in the order they came.
  RecordList rows;
  // False after a page shorter than kFollowListPageSize, and after a later page failed.
  bool hasMore = false;
};

// userId and type are sent to the service; title is only shown.
struct FollowListSheet : StatefulView {
  std::string userId;
  std::string type;
  std::string title;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class FollowListSheetState final : public ViewState<FollowListSheet> {
 public:
  // The scroll listener is set up before the first page is asked for. Until follows_ completes,
  // loadMore returns at once because shownFollows gives null.
  void initState() override {
    listenTo(scrollController_, [this] { onScroll(); });
    follows_ = firstPage();
  }

  ViewRef build(BuildContext& context) override {
    const Color ink = Theme::of(context).colorScheme.secondary;
    return ConstrainedBox{
        .constraints = BoxConstraints{.maxHeight = kMaxHeightFactor * MediaQuery::sizeOf(context).height},
        .child = SafeArea{
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {
                    Center{.child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12}, .child = grabHandle(ink)}},
                    Padding{.padding = EdgeInsets{.left = 20, .right = 20, .bottom = 8},
                            .child = Text{.text = view().title,
                                          .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w700},
                                          .maxLines = 1,
                                          .overflow = TextOverflow::ellipsis}},
                    Flexible{.child = buildBody(context)},
                    SizedBox{.height = 16},
                }}}};
  }

 private:
  // Scales the ink's own opacity by 0.2, so an ink at opacity 0.5 gives a handle at 0.1.
  static ViewRef grabHandle(Color ink) { return sheetHandle(ink.withOpacity(ink.opacity() * 0.2)); }

  ViewRef buildBody(BuildContext&) {
    return LoadView<Follows>{.future = follows_,
                             .loaded = [this](BuildContext&, const Follows& follows) { return list(follows); },
                             .isEmpty = [](const Follows& follows) { return follows.rows.empty(); },
                             .empty = [](BuildContext& context) -> ViewRef {
                               return AppEmptyState{.icon = AppIcons::person_outline,
                                                    .title = S::of(context).follows_empty(),
                                                    .key = probeKey("follows.empty")};
                             },
                             .failed = [this](BuildContext&) -> ViewRef {
                               // The retry replaces follows_ inside setState, so LoadView shows
                               // the spinner again until the new first page ends.
                               return AppFailedState{.onRetry = [this] { setState([&] { follows_ = firstPage(); }); },
                                                     .key = probeKey("follows.failed")};
                             },
                             .loading = [](BuildContext&) -> ViewRef {
                               return AppLoading{.height = kBandHeight, .key = probeKey("follows.loading")};
                             }};
  }

  // With hasMore, the list has one item beyond the rows: 30 rows give 31 items, and index 30
  // builds the spinner row that stands for the next page.
  ViewRef list(const Follows& follows) {
    const int rows = static_cast<int>(follows.rows.size());
    return AppRefresh{.onRefresh = [this] { return refresh(); },
                      .edgeOffset = 0,
                      .child = ListView{.controller = &scrollController_,
                                        // A short list can be pulled too.
                                        .physics = ScrollPhysics::alwaysScrollable(),
                                        .itemBuilder = [this, follows](BuildContext&, int index) -> ViewRef {
                                          if (static_cast<std::size_t>(index) >= follows.rows.size()) {
                                            return AppLoading{.height = kMoreRowHeight,
                                                              .key = probeKey("follows.more")};
                                          }
                                          return tile(follows.rows[static_cast<std::size_t>(index)]);
                                        },
                                        .itemCount = rows + (follows.hasMore ? 1 : 0),
                                        .key = probeKey("follows.list")}};
  }

  // A record without a username gets no open function, so its row ignores taps.
  ViewRef tile(const Value& user) {
    const std::string username = engine::textOrEmpty(user["username"]);
    std::function<void()> open;
    if (!username.empty()) open = [this, user] { openProfile(user["username"]); };
    // Keyed by id, so rows keep their place when a page comes; a record
    // without one goes unkeyed rather than share a key.
    const auto id = engine::optionalText(user["id"]);
    return FollowTile{.user = user, .onOpen = std::move(open), .key = id ? probeKey("follows.row", *id) : Key()};
  }

  // Asks for the next page once the offset is within kLoadAhead of the end; with a maxScrollExtent
  // of 1000, that is any offset from 800 on. loadingMore_ stops scrolls during a request from
  // sending another.
  void onScroll() {
    if (loadingMore_ || !scrollController_.hasClients()) return;
    const ScrollPosition& position = scrollController_.position();
    if (position.pixels() >= position.maxScrollExtent() - kLoadAhead) unawaited(loadMore());
  }

  // The page at `offset`; a short page is the last. Touches no state, so it
  // completes also when the sheet went meanwhile.
  static engine::Future<Follows> fetch(ProfileApi api, std::string userId, std::string type, int offset) {
    RecordList rows = co_await api.getFollows(std::move(userId), std::move(type), offset);
    // A full page may be followed by more: 30 rows keep hasMore true and 29 end it. When the last
    // page holds exactly 30, one more request is sent and comes back empty.
    const bool hasMore = rows.size() == static_cast<std::size_t>(kFollowListPageSize);
    co_return Follows{.rows = std::move(rows), .hasMore = hasMore};
  }

  engine::Future<Follows> firstPage() const { return fetch(profileApi(), view().userId, view().type, 0); }

  // The rows shown; none while the first page loads or after it failed.
  const Follows* shownFollows() const {
    if (!follows_.isCompleted() || follows_.hasError()) return nullptr;
    return &follows_.value();
  }

  engine::Future<void> loadMore() {
    const Follows* shown = shownFollows();
    if (loadingMore_ || !shown || !shown->hasMore) co_return;
    loadingMore_ = true;
    // The offset is the count of rows shown, so the second page starts at 30.
    auto request = fetch(profileApi(), view().userId, view().type, static_cast<int>(shown->rows.size()));
    Follows next;
    try {
      // A failure leaves next empty with hasMore false, so the join below adds no rows and ends
      // the paging.
      next = co_await whileMounted(std::move(request));
    } catch (...) {
      // A failed later page ends the paging quietly.
    }
    // Cleared before anything else, so a later scroll can ask again.
    loadingMore_ = false;
    // Read again after the wait, because a retry or a pull may have replaced follows_ meanwhile.
    // With no completed list shown, the page is dropped.
    shown = shownFollows();
    if (!shown) co_return;
    Follows all = *shown;
    all.rows.insert(all.rows.end(), std::make_move_iterator(next.rows.begin()),
                    std::make_move_iterator(next.rows.end()));
    all.hasMore = next.hasMore;
    // A ready future, so LoadView shows the joined rows at once without passing through loading.
    setState([&] { follows_ = engine::Future<Follows>::ready(std::move(all)); });
  }

  // A pull: the rows shown stay until the first page is there again, and
  // after a failed one.
  engine::Future<void> refresh() {
    // reload calls the callback only when a first page came. refresh completes when reload does,
    // which is when the pull's indicator ends.
    return reload(*this, firstPage(), [this](Follows first) {
      setState([&] { follows_ = engine::Future<Follows>::ready(std::move(first)); });
    });
  }

  // The profile opens on top: goContent closes this sheet first.
  void openProfile(const Value& username) {
    // Nothing opens when no router is found above this context.
    if (Router::maybeOf(context())) goContent(context(), "/" + atUsername(username));
  }

  ProfileApi profileApi() const { return ProfileApi(read<ApiHandler>(context())); }

  // Set in initState, then replaced by retry, loadMore and refresh.
  engine::Future<Follows> follows_;
  ScrollController scrollController_;
  // A later page is on its way.
  bool loadingMore_ = false;
};

std::shared_ptr<ViewStateBase> FollowListSheet::createState() const { return std::make_shared<FollowListSheetState>(); }

}  // namespace

// A fresh view on each call, so each opening gets a new state and starts from the first page.
ViewRef followListSheet(std::string title, std::string type, std::string userId) {
  return FollowListSheet{.userId = std::move(userId), .type = std::move(type), .title = std::move(title)};
}

engine::Future<void> showFollowListSheet(BuildContext& context, std::string title, std::string type,
                                         std::string userId) {
  // The arguments are moved into the builder, which copies them into each view it builds.
  auto closed = showAppModal(context, [title = std::move(title), type = std::move(type), userId = std::move(userId)](
                                          BuildContext&) { return followListSheet(title, type, userId); });
  co_await closed;
}

}  // namespace quibs
