/*
 * Shows a bottom sheet listing the users of one follow list (the userId and type handed to
 * ProfileApi::getFollows), with infinite scroll and pull-to-refresh. The state keeps the records
 * in _rows and asks for the next page with the present row count as its offset: once on start, and
 * again whenever a scroll comes within kLoadAhead of the end. A refresh asks again from offset 0
 * and replaces the rows. Tapping a row that has a username pops the sheet and opens that profile.
 * showFollowListSheet wraps all this in an app modal and completes when the modal closes.
 */
#include "follow/follow_list_sheet.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "generated/l10n/s.h"
#include "kit/app_refresh.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "profile/profile.h"
#include "services/rest/api_handler.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "toolkit/controls/circular_progress_indicator.h"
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
#include "toolkit/navigation/modal_route.h"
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

// The sheet's height is capped at this share of the screen: on an 800-high screen it is 600.
constexpr double kMaxHeightFactor = 0.75;
// How close to the end of the list the next page is asked for.
constexpr double kLoadAhead = 200;
// The avatar is 44 across (twice the radius) and is decoded 88 wide.
constexpr double kAvatarRadius = 22;
// The spinner, and the empty text, stand in a band of this height.
constexpr double kBandHeight = 96;

// One user of the list.
struct FollowTile : StatelessView {
  // A follow record; its display_name, username, avatar and id fields are read.
  Value user;
  // Empty: the row ignores taps.
  std::function<void()> onOpen;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    // An empty display name puts the @-username on the first line and drops the second line.
    const std::string displayName = engine::textOrEmpty(user["display_name"]);
    // The same @-form is used for the name line and for the second line.
    const std::string at = atUsername(user["username"]);
    std::vector<ViewRef> names = {
        Text{.text = isolateDirection(displayName.empty() ? at : displayName),
             .style = {.color = ink, .fontSize = 15, .fontWeight = FontWeight::w600},
             .maxLines = 1,
             .overflow = TextOverflow::ellipsis}};
    // The second line shows only when the first line shows the display name, so the @-username
    // never appears twice.
    if (!displayName.empty()) {
      names.push_back(Text{.text = isolateDirection(at),
                           .style = {.color = scheme.onSurfaceVariant, .fontSize = 13, .fontWeight = FontWeight::w400},
                           .maxLines = 1,
                           .overflow = TextOverflow::ellipsis});
    }
    // A button, so a row is reached with Tab and opened with Enter; one that
    // cannot open keeps its look.
    return TextButton{.onPressed = onOpen,
                      .foregroundColor = ink,
                      .disabledForegroundColor = ink,
                      .borderRadius = BorderRadius{},
                      .padding = EdgeInsets::symmetric(16, 8),
                      .minHeight = 0,
                      .child = Row{.spacing = 12,
                                   .children = {
                                       avatar(ink),
                                       Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                .crossAxisAlignment = CrossAxisAlignment::start,
                                                                .spacing = 2,
                                                                .children = std::move(names)}},
                                   }}};
  }

  // Every avatar is a 44 by 44 circle: either the photo or a tinted person glyph.
  ViewRef avatar(Color ink) const {
    constexpr double kSide = 2 * kAvatarRadius;
    // The glyph stands in while the photo loads, when the photo fails and when the user has no
    // avatar.
    auto glyph = [ink](BuildContext&) -> ViewRef {
      // The background at 8% of the ink's opacity and the icon at 60% soften both against the
      // sheet.
      return DecoratedBox{.decoration = {.color = ink.withOpacity(ink.opacity() * 0.08)},
                          .child = Center{.child = Icon{.icon = AppIcons::person,
                                                        .size = kAvatarRadius,
                                                        .color = ink.withOpacity(ink.opacity() * 0.6)}}};
    };
    ViewRef face;
    // The photo is requested only when the record's avatar field is truthy; its address comes from
    // the user's id.
    if (engine::isTrue(user["avatar"])) {
      // Decoding at twice the side keeps the photo sharp on a high-density screen without loading
      // a full-size image.
      face = Image{.source = engine::ImageSource::network(AppConfig::avatarUrlFor(user["id"])),
                   .width = kSide,
                   .height = kSide,
                   .fit = BoxFit::cover,
                   .cacheWidth = 2 * static_cast<int>(kSide),
                   .loadingBuilder = glyph,
                   .errorBuilder = [glyph](BuildContext& context, std::exception_ptr) { return glyph(context); }};
    } else {
      // The glyph needs a BuildContext, so a Builder supplies one.
      face = Builder{.builder = glyph};
    }
    // The fixed box keeps the row's height the same whether or not the photo has arrived.
    return SizedBox{.width = kSide, .height = kSide, .child = ClipOval{.child = std::move(face)}};
  }
};

// userId and type pick the list from the service; title is the heading shown above it.
struct FollowListSheet : StatefulView {
  std::string userId;
  std::string type;
  std::string title;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

// _loading keeps page requests from overlapping; _hasMore stops them after the last page.
class FollowListSheetState final : public ViewState<FollowListSheet> {
 public:
  // The first page is asked for right away; the starting values (_hasMore true, _loading false)
  // let it pass the guard.
  void initState() override {
    listenTo(_scrollController, [this] { _onScroll(); });
    unawaited(_loadMore());
  }

  // The column takes its minimum height, and Flexible lets the list scroll inside the height cap
  // rather than overflow it.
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
                    Flexible{.child = _buildBody(context)},
                    SizedBox{.height = 16},
                }}}};
  }

 private:
  // The handle is drawn at a fifth of the ink's opacity.
  static ViewRef grabHandle(Color ink) {
    return sheetHandle(ink.withOpacity(ink.opacity() * 0.2));
  }

  // Three cases: a spinner while the first page loads, a pullable empty message, or the list
  // itself.
  ViewRef _buildBody(BuildContext& context) {
    if (_rows.empty() && _loading) {
      return SizedBox{.height = kBandHeight,
                      .child = Center{.child = CircularProgressIndicator{.key = probeKey("follows.loading")}}};
    }
    if (_rows.empty()) {
      // Pullable, so a first load that failed can be tried again.
      return SizedBox{
          .height = kBandHeight,
          .child = AppRefreshMessage{
              .onRefresh = [this] { return _refresh(); },
              .edgeOffset = 0,
              .child = Text{.text = S::of(context).follows_empty(),
                            .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = 15},
                            .textAlign = TextAlign::center},
              .key = probeKey("follows.empty")}};
    }
    // While more may come, one more item than there are rows is built; that last index is the
    // load-more spinner.
    const int rows = static_cast<int>(_rows.size());
    return AppRefresh{
        .onRefresh = [this] { return _refresh(); },
        .edgeOffset = 0,
        .child = ListView{
            .controller = &_scrollController,
            // A short list can be pulled too.
            .physics = ScrollPhysics::alwaysScrollable(),
            .itemBuilder = [this](BuildContext&, int index) -> ViewRef {
              // The index just past the rows is the trailing 56-high spinner.
              if (static_cast<std::size_t>(index) >= _rows.size()) {
                return SizedBox{.height = 56,
                                .child = Center{.child = CircularProgressIndicator{.key = probeKey("follows.more")}}};
              }
              return _tile(_rows[static_cast<std::size_t>(index)]);
            },
            .itemCount = rows + (_hasMore ? 1 : 0),
            .key = probeKey("follows.list")}};
  }

  // A record without a username gets an empty callback, which leaves its button disabled.
  ViewRef _tile(const Value& user) {
    const std::string username = engine::textOrEmpty(user["username"]);
    std::function<void()> open;
    // The closure keeps its own copy of the record, so it stays valid after _rows is replaced.
    if (!username.empty()) open = [this, user] { _openProfile(user["username"]); };
    // Keyed by id, so rows keep their place when a page comes; a record
    // without one goes unkeyed rather than share a key.
    const auto id = engine::optionalText(user["id"]);
    return FollowTile{.user = user, .onOpen = std::move(open), .key = id ? probeKey("follows.row", *id) : Key()};
  }

  // Nothing happens while a load runs or before the list is attached, since position() needs a
  // client.
  void _onScroll() {
    if (_loading || !_scrollController.hasClients()) return;
    const ScrollPosition& position = _scrollController.position();
    // With a maxScrollExtent of 1000 and kLoadAhead 200, reaching 800 pixels asks for the next
    // page.
    if (position.pixels() >= position.maxScrollExtent() - kLoadAhead) unawaited(_loadMore());
  }

  // Returns at once during a load or after the last page, so scroll events can call it freely.
  engine::Future<void> _loadMore() {
    if (_loading || !_hasMore) co_return;
    // Set before the request so further scroll events skip it and an empty list shows the spinner.
    setState([&] { _loading = true; });
    // The offset is the number of rows held: with 40 shown, the next request starts at 40.
    auto request = _api().getFollows(view().userId, view().type, static_cast<int>(_rows.size()));
    RecordList page = co_await whileMounted(std::move(request));
    // The rows are appended and _loading is cleared in one rebuild.
    setState([&] {
      // A short page, including an empty one, ends the list; a full page leaves more to ask for.
      const bool last = page.size() < static_cast<std::size_t>(kFollowListPageSize);
      _rows.insert(_rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
      _loading = false;
      if (last) _hasMore = false;
    });
  }

  // The refresh indicator turns until this completes, so it must complete
  // even when the sheet goes meanwhile: it holds the state itself rather
  // than through whileMounted.
  engine::Future<void> _refresh() {
    // Holding this shared pointer keeps the state alive until the reply, even if the sheet closes.
    auto self = shared_from_this();
    // Offset 0: a refresh always starts from the top of the list.
    auto request = _api().getFollows(view().userId, view().type, 0);
    RecordList page = co_await request;
    // A reply that arrives after the sheet has gone is dropped.
    if (!mounted()) co_return;
    // A failed refresh looks empty: the rows shown stay.
    if (page.empty() && !_rows.empty()) co_return;
    // Replaces the rows wholesale rather than merging them with the ones shown.
    setState([&] {
      // Only a full first page leaves room for more; a short one means the list ends here.
      _hasMore = page.size() == static_cast<std::size_t>(kFollowListPageSize);
      _rows = std::move(page);
      _loading = false;
    });
  }

  // Closes the sheet and then navigates to the profile page for this username.
  void _openProfile(const Value& username) {
    BuildContext& here = context();
    // The sheet sits on the root navigator under the same router as the
    // screen that opened it, so the profile is pushed from here once the
    // sheet is on its way out, without keeping that screen's context.
    ModalRoute* route = ModalRoute::enclosing(here);
    // Pops only when the sheet's route is the top one, so no other route is popped in its place.
    if (route && route->isCurrent()) route->navigator()->pop();
    // Navigates only when a router is found above the sheet; the path is "/" followed by the
    // @-form of the username.
    if (Router::maybeOf(here)) goContent(here, "/" + atUsername(username));
  }

  // A new ProfileApi is built on each call, over the ApiHandler from the scope.
  ProfileApi _api() const { return ProfileApi(read<ApiHandler>(context())); }

  // The records in the order the pages brought them.
  RecordList _rows;
  ScrollController _scrollController;
  bool _loading = false;
  // Starts true so the first load is allowed to run.
  bool _hasMore = true;
};

// Each sheet gets a fresh state, and so starts with empty rows and a first load.
std::shared_ptr<ViewStateBase> FollowListSheet::createState() const {
  return std::make_shared<FollowListSheetState>();
}

}  // namespace

// Returns the sheet view unkeyed; the caller places it.
ViewRef followListSheet(std::string title, std::string type, std::string userId) {
  return FollowListSheet{.userId = std::move(userId), .type = std::move(type), .title = std::move(title)};
}

// Opens the sheet as an app modal; the returned future completes once the modal is closed.
engine::Future<void> showFollowListSheet(BuildContext& context, std::string title, std::string type,
                                         std::string userId) {
  // The builder closure owns its copies of the strings, so it does not depend on the caller's
  // arguments staying alive.
  auto closed = showAppModal(context, [title = std::move(title), type = std::move(type),
                                       userId = std::move(userId)](BuildContext&) {
    return followListSheet(title, type, userId);
  });
  co_await closed;
}

}  // namespace quibs
