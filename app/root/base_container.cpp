/*
 * Builds the app's shell around the routed page, choosing from the space it gets either a compact
 * layout or a wide one. The compact layout has a top bar, a bottom tab bar and an optional mini
 * player; the wide one has a glass side bar. BaseContainerState keeps the page in a layer that
 * follows horizontal drags and, when a drag ends, may switch to the neighbouring tab. In the
 * compact layout, each new path slides in. The route decides the tab index, title, back target and
 * mini player through the static helpers at the end. Sign-in state and user name are copied on
 * each build for the back handling, and menu actions run only while the shell is still mounted.
 */
#include "root/base_container.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "feed/feed_mode_pill.h"
#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/menus.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/wide_layout.h"
#include "notifications/notification_badge.h"
#include "player/mini_player.h"
#include "services/l10n/s.h"
#include "services/session/auth_state.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/slide_transition.h"
#include "toolkit/animation/tween.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/size_reporter.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/back_keys.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/device_pixels.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/paint/transform.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"
#include "update/update_controller.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// The tab tables below share one order, 0 to 3: feed, search, stations, profile. tabIndexOf,
// tabPath, both tab bars and the side bar all rely on it.
constexpr int kTabCount = 4;
const char* const kTabPaths[kTabCount] = {"/feed", "/search", "/stations", "/profile"};
const IconData* const kTabIcons[kTabCount] = {&AppIcons::home, &AppIcons::search, &AppIcons::cell_tower,
                                              &AppIcons::person_outline};

const char* const kAppIcon = "assets/images/icon.svg";
const char* const kLogo = "assets/images/logo_new.svg";

// The compact top bar: its items centred in the band from 12 to 64.
constexpr double kTopBarHeight = 64;
// 18 puts a 40-high button's centre at 38, the middle of the 12-to-64 band.
constexpr double kTopBarItemTop = 18;
constexpr double kEdge = 16;
constexpr double kButton = 40;
constexpr double kButtonIcon = 20;
constexpr double kButtonGap = 8;
// The back button's start: kEdge 16 plus the 40 app icon plus a 20 gap, so it sits just after the
// icon.
constexpr double kBackStart = 76;
// What a dragged page moves, per pixel dragged.
constexpr double kDragFollow = 0.3;
// A new page of the compact layout slides in from a tenth of its width.
constexpr auto kPageSwitch = 250ms;
// A signed share of the page width used as the slide's starting offset: -0.1 begins a tenth to the
// left, 0.1 a tenth to the right.
constexpr double kPageEnterFrom = 0.1;
// The compact page's bottom inset without the mini player.
constexpr double kNoMiniPlayerInsetCut = 12;

// The bottom tab bar: 48 in from the sides, 20 from above and below.
constexpr double kTabBarSide = 48;
constexpr double kTabBarGap = 20;
constexpr double kTabBarHeight = 56;

// The wide side bar: 240 wide, 12 from the shell's edges.
constexpr double kSideBarWidth = 240;
constexpr double kSideBarMargin = 12;
// 264: the page's start-side inset in the wide layout, the side bar plus its margin on both sides.
constexpr double kSideBarInset = kSideBarWidth + 2 * kSideBarMargin;
// Extra top inset for the wide layout's page, added only when the mini player is shown.
constexpr double kWideTopInset = 24;
constexpr double kRowIcon = 22;
// Under the wide layout's mini player, with its own margin as far from the
// bottom as the side bar.
constexpr double kMiniPlayerBottomGap = 8;

constexpr double kMenuWidth = 240;

// The dots' red, the same in both themes.
constexpr Color kDotRed{0xFFFF3B30};
constexpr double kDot = 10;
constexpr double kDotBorder = 1.5;
// From the top and end edges of a round button; a small glyph of the side
// bar has it on its corner, half outside.
constexpr double kDotOffset = 6;
constexpr double kGlyphDotOffset = -3;

// A prefix test, shared by tabIndexOf, showsMiniPlayerOn, backFallback and title.
bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

// The non-empty pieces of a path between its slashes.
std::vector<std::string_view> segmentsOf(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  // Runs until the position passes the end. When no slash is left, find gives npos and min clamps
  // it to the size, so the last piece is still taken. For "/station/42/play" this gives station,
  // 42 and play; an empty path or "/" gives none, and doubled slashes add no empty piece.
  while (at <= path.size()) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) pieces.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return pieces;
}

// A name that is present but empty counts as none, so backFallback never builds "/" as a profile
// address.
bool hasName(const std::optional<std::string>& userName) { return userName && !userName->empty(); }

// --- the dots ---------------------------------------------------------------------

// What a dot tells.
enum class Dot { notifications, update };

// `child` with a red dot near its top end corner while its kind's value says
// so: unread notifications, or an update on offer.
struct DotBadge : StatefulView {
  Dot dot = Dot::notifications;
  // The dot's distance from the child's top and end edges.
  double offset = kDotOffset;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class DotBadgeState final : public ViewState<DotBadge> {
 public:
  void initState() override {
    // Subscribes only to the value this dot shows; each change rebuilds the badge, which is why
    // build can read instead of watch.
    if (view().dot == Dot::notifications) {
      listenTo(read<NotificationBadge>(context()).unreadCount, [this] { setState(); });
    } else {
      listenTo(read<UpdateController>(context()).available, [this] { setState(); });
    }
  }

  ViewRef build(BuildContext& context) override {
    // The notifications dot shows while the unread count is above zero (3 shows, 0 hides); the
    // update dot shows while an offer is present.
    const bool shown = view().dot == Dot::notifications ? read<NotificationBadge>(context).unreadCount.value() > 0
                                                        : read<UpdateController>(context).available.value().has_value();
    if (!shown) return view().child;
    // The ring takes the theme's primary colour around the fixed red fill.
    const Color page = Theme::of(context).colorScheme.primary;
    // Clip::none lets a negative offset, as the side bar's glyphs use, draw the dot past the
    // child's edge. IgnorePointer keeps taps going to the child beneath.
    return Stack{
        .clipBehavior = Clip::none,
        .children = {
            view().child,
            Positioned{
                .top = view().offset,
                .end = view().offset,
                .child = IgnorePointer{
                    .child = SizedBox{.width = kDot,
                                      .height = kDot,
                                      .child = DecoratedBox{.decoration = {.color = kDotRed,
                                                                           .border = Border::all(page, kDotBorder),
                                                                           .shape = BoxShape::circle}}},
                    .key = probeKey("shell.dot", view().dot == Dot::notifications ? "notifications" : "update")}}}};
  }
};

std::shared_ptr<ViewStateBase> DotBadge::createState() const { return std::make_shared<DotBadgeState>(); }

// --- the shell --------------------------------------------------------------------

enum class Layout { compact, wide };

// The state outlives the router's rebuilds, so the drag offset, the page switch and the last shown
// path carry from one location to the next.
class BaseContainerState final : public ViewState<BaseContainer> {
 public:
  void initState() override {
    // The lite flag chooses between the glass and the plain tab bar, so each change of it rebuilds
    // the shell.
    listenTo(read<GlassPerf>(context()).lite, [this] { setState(); });
  }

  // The router rebuilds the shell for every location.
  void didUpdateView(const BaseContainer&) override { slideInANewPage(); }

  ViewRef build(BuildContext& context) override {
    // Sign-in and sign-out show and hide the actions at once.
    const AuthState& auth = watch<AuthState>(context);
    // Copied here so back handling between builds uses the sign-in state and name of the last
    // build.
    signedIn_ = auth.isLoggedIn();
    userName_ = auth.userName();
    // Set only on the first build, so the first page shows without sliding; later paths are
    // compared in slideInANewPage.
    if (!shownPath_) shownPath_ = pathShown();
    // BackKeys wraps both layouts, so the back key behaves the same whichever is chosen.
    return BackKeys{
        .onBack = [this] { return goBackFromSubScreen(); },
        .child = LayoutBuilder{.builder = [this](BuildContext& inner, const BoxConstraints& constraints) -> ViewRef {
          // The choice follows the constraints the shell actually gets, and is recorded so page
          // switches know whether to slide.
          const Layout layout =
              isWideLayout({constraints.maxWidth, constraints.maxHeight}) ? Layout::wide : Layout::compact;
          inCompactLayout_ = layout == Layout::compact;
          return layout == Layout::wide ? wide(inner) : compact(inner);
        }}};
  }

 private:
  // --- back ----------------------------------------------------------------------

  std::optional<std::string> backFallback(BuildContext& context) const {
    const std::optional<Uri> location = currentLocation(context);
    // Without a location there is no fallback, and isSubScreen reports false.
    if (!location) return std::nullopt;
    return BaseContainer::backFallback(*location, userName_);
  }

  // A sub-screen is any location backFallback gives a target for; this decides whether a back
  // button is shown.
  bool isSubScreen(BuildContext& context) const { return backFallback(context).has_value(); }

  void goBack(BuildContext& context) const {
    Router* router = Router::maybeOf(context);
    if (!router) return;
    // The router's own history wins; the fallback is used only when there is nothing to pop, and
    // "/feed" when even the fallback is missing.
    if (router->canPop()) {
      router->pop();
      return;
    }
    router->go(backFallback(context).value_or("/feed"));
  }

  // The back keys: what the back button does, where the shell shows one.
  bool goBackFromSubScreen() {
    Router* router = Router::maybeOf(context());
    // Handled only when there is history to pop or the location has a fallback; otherwise false,
    // so the key is left to whatever handles it next.
    if (!router || !(router->canPop() || isSubScreen(context()))) return false;
    goBack(context());
    return true;
  }

  // `action` with the shell's context, run only while the shell is shown: a
  // menu's entry runs after the menu closed, maybe after the shell went.
  std::function<void()> whileShown(std::function<void(BuildContext&)> action) {
    // Holds the state weakly so a pending menu entry does not keep it alive; the action is dropped
    // when the state is gone or no longer mounted.
    return [weak = weak_from_this(), action = std::move(action)] {
      auto self = weak.lock();
      if (self && self->mounted()) action(self->context());
    };
  }

  std::function<void()> goTo(std::string path) {
    // goContent does the navigation; the wrapper keeps a late tap from using a context that is no
    // longer in the tree.
    return whileShown([path = std::move(path)](BuildContext& at) { goContent(at, path); });
  }

  // --- the create menu -----------------------------------------------------------

  std::vector<AppMenuAction> createQuibActions(BuildContext& context) {
    const S& s = S::of(context);
    // The two entries differ only in the mode query on /create.
    return {{.label = s.record(), .icon = AppIcons::mic, .onTap = goTo("/create?mode=record")},
            {.label = s.upload_audio_file(), .icon = AppIcons::cloud_upload, .onTap = goTo("/create?mode=upload")}};
  }

  // The create menu, opened from the view `trigger` builds with its toggle.
  ViewRef createMenu(BuildContext& context,
                     std::function<ViewRef(BuildContext&, const std::function<void()>&)> trigger) {
    // The trigger builder is handed the menu's toggle, so the top bar's round button and the side
    // bar's row both open this same menu.
    return AppContextMenu{.actions = createQuibActions(context),
                          .triggerBuilder = std::move(trigger),
                          .width = kMenuWidth,
                          .key = probeKey("shell.create_menu")};
  }

  // --- the page area ---------------------------------------------------------------

  // The page, in the same place of the tree in both layouts (its navigator
  // must not move), with the insets it is told of.
  ViewRef pageArea(BuildContext& context, const EdgeInsets& padding, std::vector<ViewRef> below, bool swipes) {
    // A copy of the surrounding MediaQuery with only the padding replaced, so the page lays out
    // clear of the bars drawn over it while keeping every other value.
    MediaQueryData data = MediaQuery::of(context);
    data.padding = padding;
    // The Transform moves the page by 0.3 of the drag, rounded to whole device pixels: a 100 px
    // drag moves it 30 px. The SlideTransition inside adds the page-switch offset on top.
    std::vector<ViewRef> column = {Expanded{
        .child = GestureDetector{
            .onHorizontalDragUpdate = swipes ? std::function<void(const DragUpdateDetails&)>(
                                                   [this](const DragUpdateDetails& d) { onDragUpdate(d); })
                                             : nullptr,
            .onHorizontalDragEnd =
                swipes ? std::function<void(const DragEndDetails&)>([this](const DragEndDetails&) { onDragEnd(); })
                       : nullptr,
            .onHorizontalDragCancel = swipes ? std::function<void()>([this] { onDragCancel(); }) : nullptr,
            .behavior = HitTestBehavior::translucent,
            // The page is a layer of its own that moves by whole device
            // pixels while dragged or sliding in: each frame then moves its
            // last pixels and draws only the strip that came into view.
            .child = Transform{.transform = Matrix::translation(
                                   swipes ? onDevicePixels(kDragFollow * dragOffset_, data.devicePixelRatio) : 0.0, 0),
                               .child = SlideTransition{.position = &pageSlide_,
                                                        .wholeDevicePixels = true,
                                                        .child = RepaintBoundary{.child = view().child}}},
            .key = probeKey("shell.page")}}};
    // Extra rows, such as the wide layout's mini player and its bottom gap, go under the page and
    // take their own height from the column.
    for (ViewRef& view : below) column.push_back(std::move(view));
    return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor,
                      .child = MediaQuery{.data = data,
                                          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .children = std::move(column)}}};
  }

  void onDragUpdate(const DragUpdateDetails& details) {
    // Pages of no tab (index -1) do not follow drags.
    if (view().currentIndex < 0) return;
    // primaryDelta is used when the detector gives one, otherwise the horizontal part of delta.
    // The offsets add up until the drag ends or is cancelled.
    setState([&] { dragOffset_ += details.primaryDelta.value_or(details.delta.x); });
  }

  void onDragEnd() {
    const int index = view().currentIndex;
    // Leftwards is towards the next tab in left-to-right text, where the tab
    // bar puts it on the right; mirrored in right-to-left text.
    const bool rtl = Directionality::of(context()) == TextDirection::rtl;
    // Example in left-to-right text: a drag ending at -120 gives towardsNext 120, so tab 1 asks
    // for tab 2, with enterFrom 0.1. In right-to-left text the same drag gives -120 and asks for
    // the previous tab.
    const double towardsNext = rtl ? dragOffset_ : -dragOffset_;
    // The tab asked for comes in from the side the drag went to.
    const double enterFrom = dragOffset_ < 0 ? kPageEnterFrom : -kPageEnterFrom;
    // enterFrom_ is set before onTabTap because the tap moves the router, whose rebuild reaches
    // didUpdateView and slideInANewPage, which reads it. At the first or last tab, or with no
    // movement at all, nothing changes.
    if (index >= 0 && view().onTabTap) {
      if (towardsNext > 0 && index < kTabCount - 1) {
        enterFrom_ = enterFrom;
        view().onTabTap(index + 1);
      } else if (towardsNext < 0 && index > 0) {
        enterFrom_ = enterFrom;
        view().onTabTap(index - 1);
      }
    }
    // The page returns to rest whether or not a tab was chosen.
    onDragCancel();
  }

  // --- the page switch -----------------------------------------------------------

  std::string pathShown() {
    const std::optional<Uri> location = currentLocation(context());
    // Only the path is kept, so a change of query alone does not slide a new page in.
    return location ? location->path : std::string();
  }

  // In the compact layout a page of another path slides in, from the left
  // unless a drag to the left brought it.
  void slideInANewPage() {
    std::string path = pathShown();
    // Before the first build there is no path to compare, and a rebuild with the same path is not
    // a page switch.
    if (!shownPath_ || path == *shownPath_) return;
    shownPath_ = std::move(path);
    // A drag's direction is used once and then reset to -0.1, so a switch not made by a drag, such
    // as a tab tap, comes in from the left.
    const double from = enterFrom_;
    enterFrom_ = -kPageEnterFrom;
    // The wide layout records the new path but never slides.
    if (!inCompactLayout_) return;
    pageSlide_.setTween({.begin = {from, 0}, .end = {0, 0}});
    // forward(0) restarts the controller from 0, so the tween runs from the entry offset to rest
    // over 250 ms.
    pageSwitch_.forward(0);
  }

  void onDragCancel() {
    // Also reached from a drag cancel, which may arrive after the shell left the tree; setState
    // needs a mounted state.
    if (!mounted()) return;
    setState([&] { dragOffset_ = 0; });
  }

  // --- compact -------------------------------------------------------------------

  ViewRef compact(BuildContext& context) {
    const EdgeInsets outer = MediaQuery::paddingOf(context);
    EdgeInsets padding = outer;
    // The page is drawn under both bars, so its insets add their heights to the system's.
    padding.top = outer.top + kTopBarHeight;
    // bottomBars_ is the measured height of the bottom column. Without the mini player 12 less is
    // kept, never below zero: a tab bar block of 96 gives an inset of 84.
    padding.bottom = view().showMiniPlayer ? bottomBars_ : std::max(0.0, bottomBars_ - kNoMiniPlayerInsetCut);

    std::vector<ViewRef> bottom;
    if (view().showMiniPlayer) bottom.push_back(MiniPlayer{});
    bottom.push_back(tabBar(context));

    // Paint order: the page first, then the top bar and the bottom bars over it.
    return Stack{
        .fit = StackFit::expand,
        .children = {pageArea(context, padding, {}, view().currentIndex >= 0),
                     Positioned{.top = 0, .start = 0, .end = 0, .child = topBar(context, outer.top)},
                     Positioned{.bottom = 0,
                                .start = 0,
                                .end = 0,
                                .child = SizeReporter{.onSize =
                                                          [this](Size size) {
                                                            // Rebuilds only on a real change of height, so
                                                            // reporting the same size again does not loop.
                                                            // bottomBars_ starts at 0, so the first frame has no
                                                            // bottom inset.
                                                            if (!mounted() || size.height == bottomBars_) return;
                                                            setState([&] { bottomBars_ = size.height; });
                                                          },
                                                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                      .children = std::move(bottom)}}}}};
  }

  ViewRef topBar(BuildContext& context, double topInset) {
    // Computed once and used both for the title's insets and for whether the back button appears.
    const bool subScreen = isSubScreen(context);
    const double titleInset = titleInsets(signedIn_, subScreen);

    const S& s = S::of(context);
    std::vector<ViewRef> actions;
    // Signed in, the bar holds three buttons (create, bell, settings), which titleInsets counts
    // on; signed out, only settings.
    if (signedIn_) {
      actions.push_back(createMenu(
          context, [create = s.create_quib()](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
            return barButton(AppIcons::add_circle_outline, create, toggle, probeKey("shell.create"));
          }));
      actions.push_back(DotBadge{.dot = Dot::notifications,
                                 .child = barButton(AppIcons::notifications_none, s.notifications(),
                                                    goTo("/notifications"), probeKey("shell.bell"))});
    }
    actions.push_back(
        DotBadge{.dot = Dot::update,
                 .child = barButton(AppIcons::settings, s.settings(), goTo("/settings"), probeKey("shell.settings"))});

    // The title comes first so the icon and buttons, later in the Stack, sit above it. It takes
    // taps only on the feed tab (index 0), where it can hold the feed mode pill.
    std::vector<ViewRef> items = {
        // The title across the whole bar, clear of the buttons on both sides.
        Positioned{
            .top = kTopBarItemTop,
            .height = kButton,
            .start = titleInset,
            .end = titleInset,
            .child = IgnorePointer{.ignoring = view().currentIndex != 0, .child = Center{.child = title(context)}}},
        Positioned{.top = kTopBarItemTop, .start = kEdge, .child = appIcon(context)},
        Positioned{
            .top = kTopBarItemTop,
            .end = kEdge,
            .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = kButtonGap, .children = std::move(actions)}},
    };
    if (subScreen) {
      items.push_back(
          Positioned{.top = kTopBarItemTop,
                     .start = kBackStart,
                     .child = barButton(AppIcons::arrow_back, s.go_back(),
                                        whileShown([this](BuildContext& at) { goBack(at); }), probeKey("shell.back"))});
    }
    // The 64-high bar starts below the system's top inset.
    return Padding{.padding = EdgeInsets{.top = topInset},
                   .child = SizedBox{.height = kTopBarHeight,
                                     .child = Stack{.clipBehavior = Clip::none, .children = std::move(items)},
                                     .key = probeKey("shell.top_bar")}};
  }

  // A round glass button of the top bar, read out as `name`.
  static ViewRef barButton(const IconData& icon, std::string name, std::function<void()> onPressed, Key key) {
    // The label carries the button's name, since it shows only an icon.
    return GlassIconButton{.icon = icon,
                           .onPressed = std::move(onPressed),
                           .size = kButton,
                           .iconSize = kButtonIcon,
                           .semantics = {.label = std::move(name)},
                           .key = std::move(key)};
  }

  // The app's icon on clear glass; it reacts to nothing.
  static ViewRef appIcon(BuildContext& context) {
    constexpr int kIcon = 18;
    // cacheWidth and cacheHeight match the 18 drawn pixels, so the asset is decoded at that size.
    ViewRef icon = Image{.source = engine::ImageSource::asset(kAppIcon),
                         .width = kIcon,
                         .height = kIcon,
                         .color = Theme::of(context).colorScheme.secondary,
                         .cacheWidth = kIcon,
                         .cacheHeight = kIcon};
    return LiquidGlass{.borderRadius = BorderRadius::circular(kButton / 2),
                       .variant = GlassVariant::clear,
                       .child = SizedBox{.width = kButton, .height = kButton, .child = Center{.child = icon}},
                       .key = probeKey("shell.app_icon")};
  }

  // Equal insets for the title on both sides, clear of the buttons on
  // either: the actions at the end, the icon and back button at the start.
  static double titleInsets(bool signedIn, bool subScreen) {
    // Example, signed in and not on a sub-screen: end = 3*40 + 2*8 + 16 + 8 = 160 and start = 16 +
    // 40 + 12 + 8 = 76, so both sides get 160 and the title stays centred. Signed out on a
    // sub-screen: end 64, start 76 + 40 + 8 = 124, so 124.
    const double end = (signedIn ? 3 * kButton + 2 * kButtonGap : kButton) + kEdge + kButtonGap;
    const double start = (subScreen ? kBackStart + kButton : kEdge + kButton + 12) + kButtonGap;
    return std::max(start, end);
  }

  ViewRef title(BuildContext& context) const {
    const std::optional<Uri> location = currentLocation(context);
    const std::string path = location ? location->path : std::string();
    const int index = view().currentIndex;
    // On the feed tab the title is the feed mode pill, for /feed and any /listen path.
    if (index == 0 && (path == "/feed" || startsWith(path, "/listen"))) {
      return FeedModePill{.alwaysShow = true, .key = probeKey("shell.title")};
    }
    // A query value reads as empty when the location or the parameter is missing.
    const auto query = [&](std::string_view name) {
      return location ? location->queryParameter(name).value_or("") : std::string();
    };
    const S& s = S::of(context);
    std::optional<std::string> text;
    // A tag's or a station's own name reads in its own direction.
    bool usersText = false;
    // Tag, station-play and station new/edit pages are checked before the tab label because
    // tabIndexOf also gives them tabs (0 for /tag/, 2 for /station/ and /stations), which would
    // otherwise title them with the tab's name.
    if (startsWith(path, "/tag/")) {
      const std::string title = query("title");
      // "#" is added only to a real title; without one the fixed word Tag is shown.
      text = title.empty() ? std::string("Tag") : "#" + title;
      usersText = !title.empty();
    } else if (startsWith(path, "/station/") && path.ends_with("/play")) {
      const std::string name = query("name");
      text = name.empty() ? s.stations() : name;
      usersText = !name.empty();
    } else if (path == "/stations/new") {
      text = s.station_new();
    } else if (path == "/stations/edit") {
      text = s.station_edit_title();
    } else if (index >= 0 && index < static_cast<int>(view().tabLabels.size())) {
      text = view().tabLabels[static_cast<std::size_t>(index)];
    } else if (path == "/create") {
      text = s.create_quib();
    } else if (path == "/create/transcript") {
      text = s.transcript_title();
    } else if (startsWith(path, "/@")) {
      text = s.profile();
    } else if (path == "/settings") {
      text = s.settings();
    } else if (path == "/notifications") {
      text = s.notifications();
    }
    // Unknown pages get an empty box rather than an empty glass pill.
    if (!text) return SizedBox::shrink();
    const Color ink = Theme::of(context).colorScheme.secondary;
    // FittedBox with scaleDown shrinks a long title to fit between the insets, on one line without
    // wrapping.
    return LiquidGlass{
        .borderRadius = BorderRadius::circular(24),
        .variant = GlassVariant::clear,
        .child =
            Padding{.padding = EdgeInsets::symmetric(16, 8),
                    .child =
                        FittedBox{.fit = BoxFit::scaleDown,
                                  .child = Text{.text = *text,
                                                .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w600},
                                                .textAlign = engine::TextAlign::center,
                                                .maxLines = 1,
                                                .softWrap = false,
                                                .directionFromContent = usersText}}},
        .key = probeKey("shell.title")};
  }

  ViewRef tabBar(BuildContext& context) {
    const int index = view().currentIndex;
    auto onTap = view().onTabTap;
    if (!read<GlassPerf>(context).lite.value()) {
      std::vector<IconData> icons;
      // The pointer table is copied into the list of IconData the glass bar takes.
      for (const IconData* icon : kTabIcons) icons.push_back(*icon);
      return SafeArea{.top = false,
                      .child = Padding{.padding = EdgeInsets::symmetric(kTabBarSide, kTabBarGap),
                                       .child = GlassTabBar{.icons = std::move(icons),
                                                            .labels = view().tabLabels,
                                                            // A page of no tab shows the feed's.
                                                            .selectedIndex = std::clamp(index, 0, kTabCount - 1),
                                                            .onTap = onTap,
                                                            .height = kTabBarHeight,
                                                            .iconColor = Theme::of(context).colorScheme.secondary,
                                                            .key = probeKey("shell.tab_bar")}}};
    }
    return plainTabBar(context);
  }

  // The lite look's tab bar: a plain stadium of four icon buttons; a page of
  // no tab highlights none.
  ViewRef plainTabBar(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    std::vector<ViewRef> buttons;
    for (int i = 0; i < kTabCount; ++i) {
      // The current tab is drawn in full ink, the others at half opacity; with index -1 none
      // matches, so all are dimmed.
      const Color color = i == view().currentIndex ? scheme.secondary : scheme.secondary.withOpacity(0.5);
      auto onTap = view().onTabTap;
      // A missing label becomes an empty semantic label instead of reading past the list.
      const std::string label = i < static_cast<int>(view().tabLabels.size()) ? view().tabLabels[std::size_t(i)] : "";
      ViewRef glyph = Icon{.icon = *kTabIcons[i], .size = 24, .color = color, .semanticLabel = label};
      // Each button's closure holds its own copy of onTap and its index i.
      buttons.push_back(TextButton{
          .onPressed =
              [onTap, i] {
                if (onTap) onTap(i);
              },
          .foregroundColor = color,
          .borderRadius = BorderRadius::circular(kTabBarHeight / 2),
          .padding = EdgeInsets::all(0),
          .minHeight = kTabBarHeight,
          .child = SizedBox{.width = kTabBarHeight, .height = kTabBarHeight, .child = Center{.child = glyph}},
          .key = probeKey("shell.tab", std::to_string(i))});
    }
    // The stadium keeps 85% of the surface colour's own opacity: a surface at 0.9 becomes about
    // 0.77.
    return SafeArea{
        .top = false,
        .child = Padding{
            .padding = EdgeInsets::symmetric(kTabBarSide, kTabBarGap),
            .child = SizedBox{
                .height = kTabBarHeight,
                .child =
                    DecoratedBox{.decoration = {.color = scheme.surface.withOpacity(scheme.surface.opacity() * 0.85),
                                                .borderRadius = BorderRadius::circular(kTabBarHeight / 2)},
                                 .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                                              .children = std::move(buttons)}},
                .key = probeKey("shell.tab_bar")}}};
  }

  // --- wide ----------------------------------------------------------------------

  ViewRef wide(BuildContext& context) {
    const EdgeInsets outer = MediaQuery::paddingOf(context);
    const bool rtl = Directionality::of(context) == TextDirection::rtl;
    // The side bar sits at the start edge, so its inset goes to the left in left-to-right text and
    // to the right in right-to-left text.
    EdgeInsets padding = outer;
    (rtl ? padding.right : padding.left) += kSideBarInset;
    // The pages that play full screen reach up to the window's top.
    if (view().showMiniPlayer) padding.top += kWideTopInset;

    std::vector<ViewRef> below;
    // The mini player is indented past the side bar on the start side, and the box below keeps it
    // outer.bottom + 8 from the window's bottom.
    if (view().showMiniPlayer) {
      below.push_back(Padding{.padding = EdgeInsetsDirectional{.start = kSideBarInset}, .child = MiniPlayer{}});
      below.push_back(SizedBox{.height = outer.bottom + kMiniPlayerBottomGap});
    }
    // Page and side bar are each their own focus traversal group, so keyboard focus moves through
    // one before the other; swipes are off in this layout.
    return Stack{
        .fit = StackFit::expand,
        .children = {
            FocusTraversalGroup{.child = pageArea(context, padding, std::move(below), false)},
            Positioned{.top = 0, .bottom = 0, .start = 0, .child = FocusTraversalGroup{.child = sideBar(context)}}}};
  }

  ViewRef sideBar(BuildContext& context) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const S& s = S::of(context);
    std::vector<ViewRef> header;
    // The back button leads the header, before the logo, only on sub-screens.
    if (isSubScreen(context)) {
      header.push_back(TextButton{
          .onPressed = whileShown([this](BuildContext& at) { goBack(at); }),
          .foregroundColor = scheme.secondary,
          .padding = EdgeInsets::all(0),
          .minHeight = 32,
          .child =
              SizedBox{
                  .width = 32,
                  .height = 32,
                  .child = Center{.child = Icon{.icon = AppIcons::arrow_back, .size = 24, .color = scheme.secondary}}},
          .key = probeKey("shell.back")});
    }
    // The logo is decoded at its drawn 24 px, like the app icon.
    header.push_back(Image{.source = engine::ImageSource::asset(kLogo),
                           .width = 24,
                           .height = 24,
                           .color = scheme.secondary,
                           .cacheWidth = 24,
                           .cacheHeight = 24,
                           .key = probeKey("shell.logo")});

    std::vector<ViewRef> rows = {
        // As high as the back button, so the rows stay put when it comes.
        Padding{.padding = EdgeInsets{.left = 20, .top = 20, .right = 20, .bottom = 24},
                .child = SizedBox{.height = 32, .child = Row{.spacing = 8, .children = std::move(header)}}}};
    const int index = view().currentIndex;
    // One row per tab, selected only when the index matches; a page of no tab (-1) selects none.
    for (int i = 0; i < kTabCount; ++i) {
      auto onTap = view().onTabTap;
      const std::string label = i < static_cast<int>(view().tabLabels.size()) ? view().tabLabels[std::size_t(i)] : "";
      rows.push_back(rowFrame(row(
          context, *kTabIcons[i], label, index >= 0 && index == i,
          [onTap, i] {
            if (onTap) onTap(i);
          },
          probeKey("shell.tab", std::to_string(i)))));
    }
    // The spacer pushes the actions to the bottom of the bar.
    rows.push_back(Spacer{});
    // Signed in adds create and notifications; settings is shown to everyone, with the update dot.
    if (signedIn_) {
      const std::string create = s.create_quib();
      // The menu opens from the row itself, lined up with its edges.
      rows.push_back(
          rowFrame(createMenu(context, [this, create](BuildContext& at, const std::function<void()>& toggle) {
            return row(at, AppIcons::add_circle_outline, create, false, toggle, probeKey("shell.create"));
          })));
      rows.push_back(rowFrame(row(context, AppIcons::notifications_none, s.notifications(), false,
                                  goTo("/notifications"), probeKey("shell.bell"), Dot::notifications)));
    }
    rows.push_back(rowFrame(row(context, AppIcons::settings, s.settings(), false, goTo("/settings"),
                                probeKey("shell.settings"), Dot::update)));
    rows.push_back(SizedBox{.height = 16});

    ViewRef column = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)};
    // SafeArea keeps the bar clear of the system insets, and the 12 margin sits inside it.
    return SafeArea{
        .child = Padding{.padding = EdgeInsets::all(kSideBarMargin),
                         .child = SizedBox{.width = kSideBarWidth,
                                           .child = LiquidGlass{.borderRadius = AppStyle::borderL, .child = column},
                                           .key = probeKey("shell.side_bar")}}};
  }

  // A row's place in the side bar: 12 from its sides, 4 above and below.
  static ViewRef rowFrame(ViewRef row) {
    return Padding{.padding = EdgeInsets::symmetric(12, 4), .child = std::move(row)};
  }

  // One row of the side bar: a tab (filled with the ink while selected) or
  // an action (always clear), with a dot on its icon when given one.
  ViewRef row(BuildContext& context, const IconData& icon, const std::string& label, bool selected,
              std::function<void()> onTap, Key key, std::optional<Dot> dot = std::nullopt) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // A selected row inverts: primary icon and text on a secondary fill.
    const Color foreground = selected ? scheme.primary : scheme.secondary;
    ViewRef glyph = Icon{.icon = icon, .size = kRowIcon, .color = foreground};
    // In the side bar the dot sits on the icon, at -3 from its corner, not on the whole row.
    if (dot) glyph = DotBadge{.dot = *dot, .offset = kGlyphDotOffset, .child = glyph};
    ViewRef text = Text{
        .text = label,
        .style = {.color = foreground, .fontSize = 16, .fontWeight = selected ? FontWeight::w600 : FontWeight::w400},
        .maxLines = 1,
        .overflow = engine::TextOverflow::ellipsis,
        .softWrap = false};
    // The unselected fill is the same colour at zero opacity, so the 200 ms animation only fades
    // opacity, with no shift of hue.
    return AnimatedContainer{
        .decoration = BoxDecoration{.color = selected ? scheme.secondary : scheme.secondary.withOpacity(0),
                                    .borderRadius = AppStyle::borderM},
        .duration = 200ms,
        .child = TextButton{.onPressed = std::move(onTap),
                            .foregroundColor = foreground,
                            .borderRadius = AppStyle::borderM,
                            .padding = EdgeInsets::symmetric(16, 12),
                            .child = Row{.spacing = 16, .children = {glyph, Expanded{.child = text}}},
                            .key = std::move(key)}};
  }

  // The summed horizontal drag in logical pixels; the page moves 0.3 of it, and onDragCancel zeros
  // it.
  double dragOffset_ = 0;
  // The page switch: the share of its width a page comes in from.
  AnimationController pageSwitch_{{.value = 1, .duration = kPageSwitch}};
  // The controller starts at value 1, where this tween gives (0, 0), so the page rests in place
  // until the first switch restarts it.
  TweenAnimation<Offset> pageSlide_{pageSwitch_, {.begin = {-kPageEnterFrom, 0}, .end = {0, 0}}};
  // The next slide's start, set by a drag just before it switches tabs and reset after each slide.
  double enterFrom_ = -kPageEnterFrom;
  // Empty until the first build; then the path last shown.
  std::optional<std::string> shownPath_;
  // From the last layout pass; slideInANewPage skips the animation when false.
  bool inCompactLayout_ = false;
  // The height of the compact layout's bottom bars, as last laid out.
  double bottomBars_ = 0;
  // Both are copied from AuthState on each build.
  bool signedIn_ = false;
  std::optional<std::string> userName_;
};

}  // namespace

std::shared_ptr<ViewStateBase> BaseContainer::createState() const { return std::make_shared<BaseContainerState>(); }

// Matching is by prefix, in order: feed, listen and tag pages are tab 0, /search tab 1, any
// stations or station path tab 2, /profile tab 3. Example: "/station/42/play" gives 2.
int BaseContainer::tabIndexOf(std::string_view path, const std::optional<std::string>& userName) {
  if (startsWith(path, "/feed") || startsWith(path, "/listen") || startsWith(path, "/tag/")) return 0;
  if (startsWith(path, "/search")) return 1;
  if (startsWith(path, "/stations") || startsWith(path, "/station/")) return 2;
  if (startsWith(path, "/profile")) return 3;
  // A path that is exactly "/" plus the user name is the own profile, tab 3: with the name alice,
  // "/alice" gives 3 and "/alice/x" gives -1.
  if (userName && path.size() == userName->size() + 1 && path.front() == '/' && path.substr(1) == *userName) return 3;
  // -1 means no tab: swipes are off, the glass bar highlights the feed, and the plain bar and side
  // bar highlight none.
  return -1;
}

// Throws std::out_of_range for any index outside 0 to 3, such as -1.
std::string BaseContainer::tabPath(int index) {
  if (index < 0 || index >= kTabCount) throw std::out_of_range("no tab " + std::to_string(index));
  return kTabPaths[index];
}

// The mini player is hidden on the feed, listen and tag pages and on any path ending in /play.
bool BaseContainer::showsMiniPlayerOn(std::string_view path) {
  return !(startsWith(path, "/feed") || startsWith(path, "/listen") || startsWith(path, "/tag/") ||
           path.ends_with("/play"));
}

// Gives where back goes when there is no history to pop; having a value also marks the location as
// a sub-screen.
std::optional<std::string> BaseContainer::backFallback(const Uri& location,
                                                       const std::optional<std::string>& userName) {
  const std::string& path = location.path;
  // A from query wins when it is a local path: it must start with one slash (a leading // would
  // name a host) and must not name the current path, where back would go nowhere.
  if (std::optional<std::string> from = location.queryParameter("from");
      from && startsWith(*from, "/") && !startsWith(*from, "//") && Uri::parse(*from).path != path) {
    return from;
  }
  // The profile's edit page returns to the own page, /alice for alice, or /profile when no name is
  // known.
  if (path == "/profile/edit") return hasName(userName) ? "/" + *userName : std::string("/profile");
  if (path == "/create/transcript") return std::string("/create");
  if (path == "/quib/edit") return std::string("/feed");
  if (path == "/stations/new" || path == "/stations/edit") return std::string("/stations");
  const std::vector<std::string_view> pieces = segmentsOf(path);
  // By pieces: /station/42 goes to /stations, and /station/42/play goes to /station/42.
  if (pieces.size() == 2 && pieces[0] == "station") return std::string("/stations");
  if (pieces.size() == 3 && pieces[0] == "station" && pieces[2] == "play") return "/station/" + std::string(pieces[1]);
  // A single-piece path that is neither a known top-level page nor the own profile, such as /bob,
  // falls back to /feed.
  if (pieces.size() == 1) {
    static const char* const kTopLevel[] = {"/signin", "/settings", "/notifications", "/feed",
                                            "/search", "/stations", "/profile"};
    const bool topLevel =
        std::any_of(std::begin(kTopLevel), std::end(kTopLevel), [&path](const char* page) { return path == page; });
    const bool ownProfile = hasName(userName) && path == "/" + *userName;
    if (!topLevel && !ownProfile) return std::string("/feed");
  }
  // Everything else has no fallback and so is not a sub-screen, for example /feed, /tag/x, "/" and
  // the other top-level pages.
  return std::nullopt;
}

}  // namespace quibs
