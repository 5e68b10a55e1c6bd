/*
 * Shows one station: a collapsing header with a blurred backdrop and a cover collage, then the
 * name, owner and counts, the tags and authors it is tuned to, and its quibs as thumbnails.
 * StationScreenState keeps a single future, page_, which fetch fills with the station record and
 * up to 100 quibs; LoadView draws it. refresh replaces page_ with a completed future only when a
 * reload succeeds. The share, report, subscribe, edit and delete actions read the loaded record,
 * and a BusyGuard under the key "subscribe" allows one subscription request at a time. A missing
 * station and a failed load both show a failure view that can be retried.
 */
#include "stations/station_screen.h"

#include <algorithm>
#include <cmath>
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
#include "kit/glass.h"
#include "kit/load_view.h"
#include "kit/menus.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "report/report.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/stations_api.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "share/share.h"
#include "signin/signin.h"
#include "stations/card_parts.h"
#include "stations/quib_thumbnail.h"
#include "stations/station_menu.h"
#include "stations/station_navigation.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/blurred_image.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/clip_rect.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/paint/transform.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/sliver_collapsing_header.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The separator placed between the parts of the counts line.
constexpr const char* kDot = " \u00B7 ";
// Used only when the name is null; an empty name stays empty.
constexpr const char* kUnnamedStation = "Station";
// Header heights below the top inset: fully open, and folded to a bar.
constexpr double kExpanded = 320;
constexpr double kCollapsed = 56;
// The quib count in the header is the length of the list fetched with this limit.
constexpr int kQuibLimit = 100;
// Four covers fill the 2 × 2 grid; fewer show only the first cover.
constexpr std::size_t kMaxCovers = 4;
// The Play button's diameter.
constexpr double kPlaySide = 60;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The distinct cover addresses of the quibs on `apiBaseUrl`, in order, at
// most four.
std::vector<std::string> coverAddresses(const std::string& apiBaseUrl, const RecordList& quibs) {
  std::vector<std::string> covers;
  for (const Value& quib : quibs) {
    const std::string path = engine::textOrEmpty(quib["artwork_url"]);
    // Paths that are blank after trimming are skipped, and duplicates are compared on the full
    // address: the paths "a", " ", "a", "b" give base+a and base+b.
    if (trimWhitespace(path).empty()) continue;
    std::string address = apiBaseUrl + path;
    if (std::find(covers.begin(), covers.end(), address) != covers.end()) continue;
    covers.push_back(std::move(address));
    // Stops at four, which is the most the collage and the share sheet are given.
    if (covers.size() == kMaxCovers) break;
  }
  return covers;
}

std::string ownerNameOf(const Value& owner) {
  const std::string display = engine::textOrEmpty(owner["display_name"]);
  // Unlike authorLabel, there is no "User" fallback: an empty display_name always falls to
  // atUsername.
  return display.empty() ? atUsername(owner["username"]) : display;
}

// What the page shows: the station (none when the service refused it) and
// its quibs.
struct StationPage {
  std::optional<Value> station;
  RecordList quibs;
};

bool isOwner(const Value& station) { return engine::isTrue(station["is_owner"]); }
bool isPublic(const Value& station) { return engine::textOrEmpty(station["visibility"]) == "public"; }
std::string nameOf(const Value& station) {
  const Value& name = station["name"];
  // A null name shows kUnnamedStation; an empty one shows nothing.
  return name.isNull() ? kUnnamedStation : engine::textOrEmpty(name);
}
std::optional<Value> ownerOf(const Value& station) {
  const Value& owner = station["owner"];
  // An owner that is not a map (missing or null) gives none, and the owner line is left out.
  return owner.isMap() ? std::optional<Value>(owner) : std::nullopt;
}

// A picture filling its box; `fallback` while it loads and when it fails.
ViewRef coverImage(const std::string& address, const std::function<ViewRef(BuildContext&)>& fallback) {
  // The same fallback builder covers both loading and failure, and the error itself is dropped.
  return Image{.source = engine::ImageSource::network(address),
               .fit = BoxFit::cover,
               .cacheWidth = 400,
               .loadingBuilder = fallback,
               .errorBuilder = [fallback](BuildContext& c, std::exception_ptr) { return fallback(c); }};
}

// The cover collage: the tower without covers, the first picture for one to
// three, a 2 × 2 grid for four.
struct Collage : StatelessView {
  std::vector<std::string> covers;
  double side = 190;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color plain = theme.colorScheme.tertiaryContainer;
    const auto tower = [plain, ink = theme.colorScheme.secondary](BuildContext&) -> ViewRef {
      return DecoratedBox{.decoration = {.color = plain},
                          .child = Center{.child = Icon{.icon = AppIcons::cell_tower, .size = 80, .color = ink}}};
    };
    // A plain tile behind each grid cell while it loads or when it fails, so one missing picture
    // leaves just one blank square.
    const auto quarter = [plain](BuildContext&) -> ViewRef { return DecoratedBox{.decoration = {.color = plain}}; };
    ViewRef content;
    if (covers.empty()) {
      content = tower(context);
    } else if (covers.size() < kMaxCovers) {
      content = coverImage(covers.front(), tower);
    } else {
      // row(0) takes covers 0 and 1, and row(2) takes covers 2 and 3; this branch runs only with
      // at least four covers, so every index exists.
      const auto row = [&](std::size_t first) -> ViewRef {
        return Expanded{.child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .children = {Expanded{.child = coverImage(covers[first], quarter)},
                                                  Expanded{.child = coverImage(covers[first + 1], quarter)}}}};
      };
      content = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {row(0), row(2)}};
    }
    // The shadow sits on the outer box and the clip inside it, so the rounded clip does not cut
    // the shadow off.
    return DecoratedBox{
        .decoration = {.borderRadius = AppStyle::borderL, .boxShadow = AppStyle::floatingShadow(theme.brightness)},
        .child = SizedBox{.width = side,
                          .height = side,
                          .child = ClipRRect{.borderRadius = AppStyle::borderL, .child = std::move(content)}}};
  }
};

// The header's backdrop: the first cover blurred under a veil of the page
// colour, or a gradient of the theme without covers. The blurred cover keeps
// the size of the open header (`extent`) while the header folds to `height`,
// centred and cut by the header's edges: its pixels are blurred once, not
// again for every height.
struct Backdrop : StatelessView {
  std::optional<std::string> cover;
  // The header's current height, which falls from extent to the folded bar as the page scrolls.
  double height = 0;
  // The fully open header height, which the blurred picture keeps.
  double extent = 0;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    if (!cover) {
      return DecoratedBox{
          .decoration = {.gradient = LinearGradient{
                             .begin = Alignment::topCenter(),
                             .end = Alignment::bottomCenter(),
                             .colors = {scheme.tertiaryContainer, scheme.secondaryContainer, scheme.primary}}}};
    }
    // The picture is centred on the current height: with extent 376, a header folded to 112 gives
    // a top of −132, so 132 px are cut above and below.
    return Stack{
        .fit = StackFit::expand,
        .clipBehavior = Clip::hardEdge,
        .children = {
            DecoratedBox{.decoration = {.color = scheme.primary}},
            // Enlarged so the blur's soft rim falls outside; the scaled
            // picture paints past its box, so it carries its own clip.
            Positioned{
                .left = 0,
                .top = (height - extent) / 2,
                .right = 0,
                .height = extent,
                .child =
                    ClipRect{.child = Transform{.transform = Matrix::scaling(1.2, 1.2),
                                                .alignment = Alignment::center(),
                                                .child = BlurredImage{.source = engine::ImageSource::network(*cover),
                                                                      .sigma = 40}}}},
            DecoratedBox{.decoration = {.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                                   .end = Alignment::bottomCenter(),
                                                                   .colors = {scheme.primary.withOpacity(0.25),
                                                                              scheme.primary.withOpacity(0.85)}}}}}};
  }
};

// A round Play button; with an empty onPressed it is drawn at 25% of the ink colour without a
// shadow, and it is still announced, as disabled.
struct PlayButton : StatelessView {
  std::function<void()> onPressed;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    const bool enabled = static_cast<bool>(onPressed);
    const std::string label = S::of(context).station_play();
    const Color fill = enabled ? ink : ink.withOpacity(0.25);
    const std::vector<BoxShadow> shadows =
        enabled ? AppStyle::floatingShadow(theme.brightness) : std::vector<BoxShadow>{};
    const Color glyph = theme.colorScheme.primary;
    // A button labelled "Play" to assistive technology, greyed out as
    // unavailable while nothing is loaded.
    return Semantics{
        .properties = {.role = SemanticsRole::button,
                       .label = label,
                       .enabled = enabled,
                       .actions = {.onPress = onPressed}},
        .excludeDescendants = true,
        .child = Tooltip{
            .message = label,
            .child = FocusableControl{
                .onActivate = onPressed,
                .builder = [onPressed = onPressed, fill, shadows, glyph](BuildContext&, bool ring) -> ViewRef {
                  // The focus ring is rounded to half of kPlaySide, so it follows the circle.
                  return FocusRing{
                      .visible = ring,
                      .borderRadius = BorderRadius::circular(kPlaySide / 2),
                      .child = DecoratedBox{
                          .decoration = {.color = fill, .boxShadow = shadows, .shape = BoxShape::circle},
                          .child = SizedBox{.width = kPlaySide,
                                            .height = kPlaySide,
                                            .child = InkWell{.onTap = onPressed,
                                                             .shape = BoxShape::circle,
                                                             .child = Center{.child = Icon{.icon = AppIcons::play_arrow,
                                                                                           .size = 36,
                                                                                           .color = glyph}}}}}};
                }}}};
  }
};

class StationScreenState final : public ViewState<StationScreen> {
 public:
  // Loading starts when the state is created, before the first build.
  void initState() override { page_ = fetch(); }

  ViewRef build(BuildContext&) override {
    // A loaded page without a station counts as empty and shows the same failure view as a load
    // error.
    return LoadView<StationPage>{
        .future = page_,
        .loaded = [this](BuildContext& context, const StationPage& page) { return pageView(context, page); },
        .isEmpty = [](const StationPage& page) { return !page.station; },
        .empty = [this](BuildContext&) { return failedState(); },
        .failed = [this](BuildContext&) { return failedState(); },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("station.loading")}; }};
  }

 private:
  // A station that could not be loaded, or that the service would not give:
  // a pull or the retry loads it again.
  ViewRef failedState() {
    // A pull runs refresh, which keeps this view until a load succeeds; Retry instead replaces
    // page_ with a new fetch for LoadView to follow.
    return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                             .child = AppFailedState{.onRetry = [this] { setState([&] { page_ = fetch(); }); }},
                             .key = probeKey("station.failed")};
  }

  ViewRef pageView(BuildContext& context, const StationPage& page) {
    // Called only for a page with a station, because isEmpty sends the other case to failedState.
    const Value& station = *page.station;
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    std::vector<ViewRef> slivers = {header(insets.top, page), SliverToBoxAdapter{.child = headerInfo(context, page)}};
    // Added only when tunedTo returns a view, that is, when the station has a titled tag or an
    // author.
    if (ViewRef sources = tunedTo(context, station)) {
      slivers.push_back(SliverToBoxAdapter{.child = std::move(sources)});
    }
    slivers.push_back(SliverToBoxAdapter{.child = quibsSection(context, page.quibs)});
    slivers.push_back(SliverToBoxAdapter{.child = SizedBox{.height = insets.bottom + 48}});
    // Always scrollable, so a pull can start a refresh even when the content is shorter than the
    // viewport.
    return AppRefresh{.onRefresh = [this] { return refresh(); },
                      .edgeOffset = 0,
                      .child = CustomScrollView{.physics = ScrollPhysics::alwaysScrollable(),
                                                .slivers = std::move(slivers),
                                                .key = probeKey("station.scroll")}};
  }

  ViewRef header(double top, const StationPage& page) {
    // Computed once per build and captured by the header builder, which runs again for every
    // header height.
    const std::vector<std::string> covers = coverAddresses(read<AppConfig>(context()).apiBaseUrl(), page.quibs);
    return SliverCollapsingHeader{
        .minExtent = top + kCollapsed,
        .maxExtent = top + kExpanded,
        .builder = [this, top, covers, page](BuildContext& c, double height) -> ViewRef {
          // t runs from 0 when the header is open (height = top + 320) to 1 when it is folded
          // (height = top + 56); with top 0, a height of 188 gives t = 0.5.
          const double t = clamp01((top + kExpanded - height) / (kExpanded - kCollapsed));
          const double bar = top + kCollapsed;
          // The collage shrinks with the header but stays between 120 and 190: with top 0, height
          // 320 gives 240, clamped to 190, and height 200 gives 120.
          const double side = std::clamp(height - bar - 24, 120.0, 190.0);
          const double bandTop = bar - 8;
          const double bandBottom = height - 16;
          // The backdrop stays opaque until t 0.7, then fades to 0 at t 1 (t 0.85 gives 0.5); the
          // collage, at 1 − 1.4t, is already gone at about t 0.71.
          std::vector<ViewRef> layers = {
              Opacity{.opacity = t <= 0.7 ? 1.0 : clamp01(1 - (t - 0.7) / 0.3),
                      .child = Backdrop{.cover = covers.empty() ? std::nullopt : std::optional(covers.front()),
                                        .height = height,
                                        .extent = top + kExpanded}},
              Positioned{.left = 0,
                         .top = bandTop,
                         .right = 0,
                         .height = std::max(0.0, bandBottom - bandTop),
                         .child = Center{.child = Opacity{.opacity = clamp01(1 - 1.4 * t),
                                                          .child = Collage{.covers = covers,
                                                                           .side = side,
                                                                           .key = probeKey("station.collage")}}}}};
          // Keyed: the layers after it keep their nodes (the buttons their
          // focus) when it comes and goes.
          if (t > 0.9) {
            // The glass bar appears only in the last tenth of the fold and lets pointer events
            // pass through to what lies below.
            layers.push_back(Positioned{.left = 0,
                                        .top = 0,
                                        .right = 0,
                                        .height = bar,
                                        .child = IgnorePointer{.child = GlassPane{}},
                                        .key = probeKey("station.bar")});
          }
          // The title fades in over t 0.85–1 (t 0.925 gives 0.5), with 56 px kept free on each
          // side.
          layers.push_back(Positioned{
              .left = 56,
              .top = top,
              .right = 56,
              .height = kCollapsed,
              .child = Opacity{.opacity = t <= 0.85 ? 0.0 : clamp01((t - 0.85) / 0.15),
                               .child = Center{.child = Text{.text = nameOf(*page.station),
                                                             .style = {.color = Theme::of(c).colorScheme.secondary,
                                                                       .fontSize = 16,
                                                                       .fontWeight = FontWeight::w700},
                                                             .maxLines = 1,
                                                             .overflow = engine::TextOverflow::ellipsis}}}});
          // The action buttons stay at the top end at every height.
          layers.push_back(Positioned{.top = top + 8, .end = 16, .child = actions(c, page)});
          // A layer of its own: the list's recording then differs from
          // frame to frame by the header's place alone.
          return RepaintBoundary{
              .child = Stack{.fit = StackFit::expand, .clipBehavior = Clip::hardEdge, .children = std::move(layers)}};
        },
        .key = probeKey("station.header")};
  }

  ViewRef actions(BuildContext& context, const StationPage& page) {
    const S& s = S::of(context);
    const Value& station = *page.station;
    std::vector<ViewRef> buttons;
    // Puts an 8 px gap between buttons, but none before the first.
    const auto add = [&](ViewRef button) {
      if (!buttons.empty()) buttons.push_back(SizedBox{.width = 8});
      buttons.push_back(std::move(button));
    };
    // Share is offered only for public stations.
    if (isPublic(station)) {
      add(GlassIconButton{.icon = AppIcons::share,
                          .onPressed = [this, page] { engine::unawaited(share(page)); },
                          .semantics = {.label = s.share_sheet_title()},
                          .key = probeKey("station.share")});
    }
    const std::string recordId = engine::textOrEmpty(station["id"]);
    // Report needs someone other than the owner and a non-empty id; the id is reported as a
    // "station".
    if (!isOwner(station) && !recordId.empty()) {
      add(GlassIconButton{
          .icon = AppIcons::outlined_flag,
          .onPressed = [this, recordId] { engine::unawaited(showReportSheet(this->context(), recordId, "station")); },
          .tooltip = s.report(),
          .key = probeKey("station.report")});
    }
    if (isOwner(station)) {
      // The owner's menu; the edit and remove callbacks each capture the station record.
      add(AppContextMenu{
          .actions = ownStationActions(
              s, [this, station] { engine::unawaited(edit(station)); },
              [this, station] { engine::unawaited(remove(station)); }),
          .triggerBuilder = [more = s.create_extras()](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
            // The trigger calls the menu's toggle when tapped; its icon's semantic label comes
            // from create_extras.
            return LiquidGlass{
                .borderRadius = AppStyle::borderM,
                .variant = GlassVariant::clear,
                .child = SizedBox{.width = 40,
                                  .height = 40,
                                  .child = InkWell{.onTap = toggle,
                                                   .borderRadius = AppStyle::borderM,
                                                   .child = Center{.child = Icon{.icon = AppIcons::more_horiz,
                                                                                 .size = 20,
                                                                                 .semanticLabel = more}}}},
                .key = probeKey("station.menu")};
          },
          .width = 220});
    }
    return Row{.mainAxisSize = MainAxisSize::min, .children = std::move(buttons)};
  }

  ViewRef headerInfo(BuildContext& context, const StationPage& page) {
    const S& s = S::of(context);
    const Value& station = *page.station;
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const TextStyle muted{.color = scheme.onSurfaceVariant, .fontSize = 14};
    std::vector<ViewRef> column = {
        Text{.text = nameOf(station),
             .style = {.color = scheme.secondary, .fontSize = 28, .fontWeight = FontWeight::w800},
             .directionFromContent = true,
             .key = probeKey("station.name")}};
    // The owner line appears only when ownerOf finds a map.
    if (const auto who = ownerOf(station)) {
      column.push_back(SizedBox{.height = 8});
      column.push_back(ownerLine(context, *who));
    }
    std::vector<ViewRef> counts;
    std::string countsText;
    // For a private station, a lock icon and the private label, followed by kDot, come before the
    // counts.
    if (!isPublic(station)) {
      counts.push_back(Icon{.icon = AppIcons::lock, .size = 14, .color = scheme.onSurfaceVariant});
      counts.push_back(SizedBox{.width = 4});
      countsText = s.visibility_private() + kDot;
    }
    // The subscriber count comes from the record, while the quib total is the size of the fetched
    // list.
    countsText += s.station_subscribers_count(engine::countOf(station["subscribers_count"])) + kDot +
                  s.station_quibs_total(static_cast<std::int64_t>(page.quibs.size()));
    counts.push_back(Flexible{.child = Text{.text = countsText, .style = muted, .key = probeKey("station.counts")}});
    column.push_back(SizedBox{.height = 8});
    column.push_back(Row{.children = std::move(counts)});
    column.push_back(SizedBox{.height = 16});
    // Play gets a callback only when the page holds at least one quib; it opens the play route
    // with that list.
    column.push_back(
        Row{.children = {Flexible{.child = Align{.alignment = AlignmentDirectional::centerStart(),
                                                 .child = actionControl(context, station)}},
                         SizedBox{.width = 12},
                         PlayButton{.onPressed = page.quibs.empty() ? std::function<void()>()
                                                                    : [this, quibs = page.quibs] { openFeed(quibs); },
                                    .key = probeKey("station.play")}}});
    return Padding{.padding = EdgeInsets::symmetric(20, 16),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)}};
  }

  ViewRef ownerLine(BuildContext& context, const Value& who) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const auto person = [ink = scheme.secondary](BuildContext&) -> ViewRef {
      return Center{.child = Icon{.icon = AppIcons::person, .size = 16, .color = ink}};
    };
    // The avatar picture is used only when `avatar` is true; the person icon stands in otherwise,
    // and also while the picture loads or when it fails.
    ViewRef face = engine::isTrue(who["avatar"]) ? coverImage(read<AppConfig>(context).avatarUrlFor(who["id"]), person)
                                                 : person(context);
    return Row{.children = {
                   SizedBox{.width = 24,
                            .height = 24,
                            .child = ClipOval{.child = DecoratedBox{.decoration = {.color = AppStyle::chipFill(scheme)},
                                                                    .child = std::move(face)}}},
                   SizedBox{.width = 8},
                   Flexible{.child = Text{.text = S::of(context).station_by(ownerNameOf(who)),
                                          .style = {.color = scheme.secondary, .fontSize = 14},
                                          .maxLines = 1,
                                          .overflow = engine::TextOverflow::ellipsis,
                                          .key = probeKey("station.owner")}}}};
  }

  ViewRef actionControl(BuildContext& context, const Value& station) {
    const S& s = S::of(context);
    // Owners get Edit here instead of a subscribe control.
    if (isOwner(station)) {
      return GlassPill{.icon = AppIcons::edit,
                       .label = s.edit(),
                       .onTap = [this, station] { engine::unawaited(edit(station)); },
                       .key = probeKey("station.edit")};
    }
    // While a request holds the "subscribe" key, the control gets no callback and is drawn
    // disabled.
    const bool busy = busy_.isBusy("subscribe");
    const std::function<void()> toggle =
        busy ? std::function<void()>() : [this, station] { engine::unawaited(toggleSubscription(station)); };
    // A subscribed station shows a glass pill, and an unsubscribed one a filled button; both run
    // the same toggle.
    if (engine::isTrue(station["is_subscribed"])) {
      return GlassPill{.icon = AppIcons::check,
                       .label = s.station_subscribed(),
                       .onTap = toggle,
                       .key = probeKey("station.subscribe")};
    }
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return TextButton{.onPressed = toggle,
                      .foregroundColor = scheme.primary,
                      .backgroundColor = scheme.secondary,
                      .disabledForegroundColor = scheme.primary,
                      .disabledBackgroundColor = scheme.secondary.withOpacity(0.5),
                      .borderRadius = BorderRadius::circular(999),
                      .padding = EdgeInsets::symmetric(18, 10),
                      .minHeight = 40,
                      .child = Row{.mainAxisSize = MainAxisSize::min,
                                   .children = {Icon{.icon = AppIcons::add, .size = 18}, SizedBox{.width = 6},
                                                Text{.text = s.station_subscribe(),
                                                     .style = {.fontSize = 14, .fontWeight = FontWeight::w600},
                                                     .maxLines = 1}}},
                      .key = probeKey("station.subscribe")};
  }

  ViewRef tunedTo(BuildContext& context, const Value& station) const {
    std::vector<ViewRef> chips;
    // Items that are not maps, and lists that are missing or not lists, add nothing.
    const auto each = [](const Value& list, const auto& add) {
      if (!list.isList()) return;
      for (const Value& item : *list.asList()) {
        if (item.isMap()) add(item);
      }
    };
    each(station["tags"], [&](const Value& tag) {
      const std::string title = engine::textOrEmpty(tag["title"]);
      // Tags with an empty title are skipped, but every author that is a map gets a chip.
      if (!title.empty()) chips.push_back(AppChip{.label = title, .userLabel = true, .leadingIcon = AppIcons::tag});
    });
    each(station["authors"], [&](const Value& author) {
      chips.push_back(AppChip{.label = ownerNameOf(author), .userLabel = true, .leadingIcon = AppIcons::person});
    });
    // An empty ViewRef tells pageView to leave the section out.
    if (chips.empty()) return {};
    return Padding{.padding = EdgeInsets::symmetric(20, 8),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                   .children = {Text{.text = S::of(context).station_sources_title(),
                                                     .style = {.color = Theme::of(context).colorScheme.secondary,
                                                               .fontSize = 16,
                                                               .fontWeight = FontWeight::w700}},
                                                SizedBox{.height = 10},
                                                Wrap{.spacing = 8, .runSpacing = 8, .children = std::move(chips)}}},
                   .key = probeKey("station.sources")};
  }

  ViewRef quibsSection(BuildContext& context, const RecordList& quibs) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    if (quibs.empty()) {
      return Padding{.padding = EdgeInsets{.left = 32, .top = 48, .right = 32},
                     .child = Text{.text = s.station_feed_empty(),
                                   .style = {.color = scheme.onSurfaceVariant, .fontSize = 15},
                                   .textAlign = engine::TextAlign::center},
                     .key = probeKey("station.empty")};
    }
    std::vector<ViewRef> rows = {
        Padding{.padding = EdgeInsets{.left = 20, .top = 16, .right = 20, .bottom = 4},
                .child = Text{.text = s.station_tracks_title(),
                              .style = {.color = scheme.secondary, .fontSize = 16, .fontWeight = FontWeight::w700}}}};
    // Each row in a layer of its own, as a lazy list's: a row whose hover
    // changes is drawn again alone, not with every row recorded after it.
    for (const Value& quib : quibs) {
      // Each thumbnail is given the whole list as its queue, so a tap plays from that quib onward.
      rows.push_back(RepaintBoundary{.child = Padding{.padding = EdgeInsets::symmetric(16, 6),
                                                      .child = QuibThumbnail{.quib = quib, .queue = quibs}}});
    }
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)};
  }

  // Completes on its own: it reads what it needs before its first request.
  engine::Future<StationPage> fetch() {
    const StationsApi api = this->api();
    // The id is read before the first co_await; after that, fetch touches nothing from the view.
    const std::string key = view().id;
    auto station = api.get(key);
    // Both requests are issued before either is awaited; an exception from either one fails the
    // whole page.
    auto quibs = api.feed(key, {.limit = kQuibLimit});
    StationPage page;
    page.station = co_await station;
    page.quibs = co_await quibs;
    co_return page;
  }

  // A load after the first: the page shown stays until the new one is
  // there, and after a failed load.
  engine::Future<void> refresh() {
    return reload(*this, fetch(), [this](StationPage page) {
      // Replaces page_ with a future that is already complete and holds the new page.
      setState([&] { page_ = engine::Future<StationPage>::ready(std::move(page)); });
    });
  }

  void openFeed(const RecordList& quibs) {
    // Opens "/station/<id>/play" with every fetched quib, starting at index 0.
    goContent(context(), "/station/" + view().id + "/play",
              Value::map({{"quibs", Value(std::make_shared<engine::ValueList>(quibs))}, {"index", 0}}));
  }

  // Edits the shown station's record in place.
  engine::Future<void> toggleSubscription(Value station) {
    // Signed out, it opens the sign-in modal and sends nothing.
    if (!read<AuthState>(context()).isLoggedIn()) {
      engine::unawaited(showLoginModal(context()));
      co_return;
    }
    auto hold = busy_.tryHold("subscribe");
    // A tap while a request holds the key does nothing.
    if (!hold) co_return;
    setState();
    std::optional<Value> reply;
    try {
      reply = co_await whileMounted(api().subscribe(view().id));
    } catch (...) {
      // A thrown request only releases the hold and redraws; no alert is shown.
      hold.reset();
      setState();
      co_return;
    }
    hold.reset();
    // An empty reply releases the hold and shows station_subscribe_failed.
    if (!reply) {
      setState();
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).station_subscribe_failed()));
      co_return;
    }
    setState([&] {
      // is_subscribed comes from the reply's "subscribed" field.
      station.set("is_subscribed", engine::isTrue((*reply)["subscribed"]));
      // The count changes only when the reply's value reads as a whole number: "13" sets 13, while
      // "" leaves the old count.
      if (auto count = engine::parseWholeNumber(engine::textOrEmpty((*reply)["subscribers_count"]))) {
        station.set("subscribers_count", *count);
      }
    });
  }

  engine::Future<void> edit(Value station) {
    // The editor opens with this record, and the page reloads only when the editor returns true.
    const bool saved = co_await whileMounted(openContent(context(), "/stations/edit", station));
    if (saved) co_await whileMounted(refresh());
  }

  engine::Future<void> remove(Value station) {
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    ConfirmationOptions question{.message = S::of(context()).station_delete_confirm(nameOf(station))};
    const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
    // A declined confirmation sends no request.
    if (!confirmed) co_return;
    bool deleted = false;
    try {
      // A thrown request ends without an alert, and a false result shows station_delete_failed.
      deleted = co_await whileMounted(api().delete_(view().id));
    } catch (...) {
      co_return;
    }
    if (!deleted) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).station_delete_failed()));
      co_return;
    }
    // Reached only when the service reports the station deleted.
    closeWithChange(context());
  }

  engine::Future<void> share(StationPage page) {
    const Value& station = *page.station;
    std::optional<std::string> ownerAt;
    // ownerAt is set only when the owner is a map with a non-empty username.
    if (const auto who = ownerOf(station); who && !engine::textOrEmpty((*who)["username"]).empty()) {
      ownerAt = atUsername((*who)["username"]);
    }
    // The covers are worked out again from the page's quibs, the same way the header does.
    co_await whileMounted(showShareStationSheet(context(),
                                                coverAddresses(read<AppConfig>(context()).apiBaseUrl(), page.quibs),
                                                nameOf(station), view().id, ownerAt));
  }

  StationsApi api() const { return StationsApi(read<ApiHandler>(context())); }

  // Set by initState and Retry through fetch, and replaced by refresh with a future that is
  // already complete.
  engine::Future<StationPage> page_;
  // Used only under the key "subscribe".
  BusyGuard busy_;
};

}  // namespace

std::shared_ptr<ViewStateBase> StationScreen::createState() const { return std::make_shared<StationScreenState>(); }

}  // namespace quibs
