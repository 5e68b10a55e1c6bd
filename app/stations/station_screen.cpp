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
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "share/share.h"
#include "signin/signin.h"
#include "stations/card_parts.h"
#include "stations/quib_thumbnail.h"
#include "stations/station_navigation.h"
#include "stations/stations_api.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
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
#include "toolkit/paint/text.h"
#include "toolkit/paint/transform.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/sliver_collapsing_header.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

constexpr const char* kDot = " \u00B7 ";
constexpr const char* kUnnamedStation = "Station";
constexpr double kExpanded = 320;
constexpr double kCollapsed = 56;
constexpr int kQuibLimit = 100;
constexpr std::size_t kMaxCovers = 4;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The distinct cover addresses of the quibs, in order, at most four.
std::vector<std::string> coverAddresses(const RecordList& quibs) {
  std::vector<std::string> covers;
  for (const Value& quib : quibs) {
    const std::string path = engine::textOrEmpty(quib["artwork_url"]);
    if (trimWhitespace(path).empty()) continue;
    std::string address = AppConfig::apiBaseUrl() + path;
    if (std::find(covers.begin(), covers.end(), address) != covers.end()) continue;
    covers.push_back(std::move(address));
    if (covers.size() == kMaxCovers) break;
  }
  return covers;
}

std::string ownerNameOf(const Value& owner) {
  const std::string display = engine::textOrEmpty(owner["display_name"]);
  return display.empty() ? atUsername(owner["username"]) : display;
}

// What a load brought: the station (none when refused) and its quibs, or
// that a request failed.
struct Loaded {
  bool failed = false;
  std::optional<Value> station;
  RecordList quibs;
};

// A picture filling its box; `fallback` while it loads and when it fails.
ViewRef coverImage(const std::string& address, const std::function<ViewRef(BuildContext&)>& fallback) {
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
    const auto quarter = [plain](BuildContext&) -> ViewRef { return DecoratedBox{.decoration = {.color = plain}}; };
    ViewRef content;
    if (covers.empty()) {
      content = tower(context);
    } else if (covers.size() < kMaxCovers) {
      content = coverImage(covers.front(), tower);
    } else {
      const auto row = [&](std::size_t first) -> ViewRef {
        return Expanded{.child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .children = {Expanded{.child = coverImage(covers[first], quarter)},
                                                  Expanded{.child = coverImage(covers[first + 1], quarter)}}}};
      };
      content = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {row(0), row(2)}};
    }
    return DecoratedBox{
        .decoration = {.borderRadius = AppStyle::borderL, .boxShadow = AppStyle::floatingShadow(theme.brightness)},
        .child = SizedBox{.width = side,
                          .height = side,
                          .child = ClipRRect{.borderRadius = AppStyle::borderL, .child = std::move(content)}}};
  }
};

// The header's backdrop: the first cover blurred under a veil of the page
// colour, or a gradient of the theme without covers.
struct Backdrop : StatelessView {
  std::optional<std::string> cover;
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
    return Stack{
        .fit = StackFit::expand,
        .clipBehavior = Clip::hardEdge,
        .children = {
            DecoratedBox{.decoration = {.color = scheme.primary}},
            // Enlarged so the blur's soft rim falls outside; the scaled
            // picture paints past its box, so it carries its own clip.
            ClipRect{.child =
                         Transform{.transform = Matrix::scaling(1.2, 1.2),
                                   .alignment = Alignment::center(),
                                   .child = BlurredImage{.source = engine::ImageSource::network(*cover), .sigma = 40}}},
            DecoratedBox{.decoration = {.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                                   .end = Alignment::bottomCenter(),
                                                                   .colors = {scheme.primary.withOpacity(0.25),
                                                                              scheme.primary.withOpacity(0.85)}}}}}};
  }
};

struct PlayButton : StatelessView {
  std::function<void()> onPressed;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    const bool enabled = static_cast<bool>(onPressed);
    return Tooltip{
        .message = S::of(context).station_play(),
        .child = DecoratedBox{
            .decoration = {.color = enabled ? ink : ink.withOpacity(0.25),
                           .boxShadow = enabled ? AppStyle::floatingShadow(theme.brightness) : std::vector<BoxShadow>{},
                           .shape = BoxShape::circle},
            .child = SizedBox{.width = 60,
                              .height = 60,
                              .child = InkWell{.onTap = onPressed,
                                               .shape = BoxShape::circle,
                                               .child = Center{.child = Icon{.icon = AppIcons::play_arrow,
                                                                             .size = 36,
                                                                             .color = theme.colorScheme.primary}}}}}};
  }
};

class StationScreenState final : public ViewState<StationScreen> {
 public:
  void initState() override { engine::unawaited(load()); }

  ViewRef build(BuildContext& context) override {
    if (loading_) return AppLoading{.key = probeKey("station.loading")};
    if (error_ || !station_) {
      return AppRefreshMessage{.onRefresh = [this] { return load(); },
                               .child = Padding{.padding = EdgeInsets::all(24),
                                                .child = Text{.text = S::of(context).error_occurred(),
                                                              .textAlign = engine::TextAlign::center}},
                               .key = probeKey("station.failed")};
    }
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    std::vector<ViewRef> slivers = {header(insets.top), SliverToBoxAdapter{.child = headerInfo(context)}};
    if (ViewRef sources = tunedTo(context)) slivers.push_back(SliverToBoxAdapter{.child = std::move(sources)});
    slivers.push_back(SliverToBoxAdapter{.child = quibsSection(context)});
    slivers.push_back(SliverToBoxAdapter{.child = SizedBox{.height = insets.bottom + 48}});
    return AppRefresh{.onRefresh = [this] { return load(); },
                      .edgeOffset = 0,
                      .child = CustomScrollView{.physics = ScrollPhysics::alwaysScrollable(),
                                                .slivers = std::move(slivers),
                                                .key = probeKey("station.scroll")}};
  }

 private:
  const Value& station() const { return *station_; }
  bool isOwner() const { return engine::isTrue(station()["is_owner"]); }
  bool isPublic() const { return engine::textOrEmpty(station()["visibility"]) == "public"; }
  std::string name() const {
    const Value& name = station()["name"];
    return name.isNull() ? kUnnamedStation : engine::textOrEmpty(name);
  }
  std::optional<Value> owner() const {
    const Value& owner = station()["owner"];
    return owner.isMap() ? std::optional<Value>(owner) : std::nullopt;
  }

  ViewRef header(double top) {
    const std::vector<std::string> covers = coverAddresses(quibs_);
    return SliverCollapsingHeader{
        .minExtent = top + kCollapsed,
        .maxExtent = top + kExpanded,
        .builder = [this, top, covers](BuildContext& c, double height) -> ViewRef {
          const double t = clamp01((top + kExpanded - height) / (kExpanded - kCollapsed));
          const double bar = top + kCollapsed;
          const double side = std::clamp(height - bar - 24, 120.0, 190.0);
          const double bandTop = bar - 8;
          const double bandBottom = height - 16;
          std::vector<ViewRef> layers = {
              Opacity{.opacity = t <= 0.7 ? 1.0 : clamp01(1 - (t - 0.7) / 0.3),
                      .child = Backdrop{.cover = covers.empty() ? std::nullopt : std::optional(covers.front())}},
              Positioned{.left = 0,
                         .top = bandTop,
                         .right = 0,
                         .height = std::max(0.0, bandBottom - bandTop),
                         .child = Center{.child = Opacity{.opacity = clamp01(1 - 1.4 * t),
                                                          .child = Collage{.covers = covers,
                                                                           .side = side,
                                                                           .key = probeKey("station.collage")}}}}};
          if (t > 0.9) {
            layers.push_back(Positioned{
                .left = 0, .top = 0, .right = 0, .height = bar, .child = IgnorePointer{.child = GlassPane{}}});
          }
          layers.push_back(Positioned{
              .left = 56,
              .top = top,
              .right = 56,
              .height = kCollapsed,
              .child = Opacity{.opacity = t <= 0.85 ? 0.0 : clamp01((t - 0.85) / 0.15),
                               .child = Center{.child = Text{.text = name(),
                                                             .style = {.color = Theme::of(c).colorScheme.secondary,
                                                                       .fontSize = 16,
                                                                       .fontWeight = FontWeight::w700},
                                                             .maxLines = 1,
                                                             .overflow = engine::TextOverflow::ellipsis}}}});
          layers.push_back(Positioned{.top = top + 8, .end = 16, .child = actions(c)});
          return Stack{.fit = StackFit::expand, .clipBehavior = Clip::hardEdge, .children = std::move(layers)};
        },
        .key = probeKey("station.header")};
  }

  ViewRef actions(BuildContext& context) {
    const S& s = S::of(context);
    std::vector<ViewRef> buttons;
    const auto add = [&](ViewRef button) {
      if (!buttons.empty()) buttons.push_back(SizedBox{.width = 8});
      buttons.push_back(std::move(button));
    };
    if (isPublic()) {
      add(GlassIconButton{.icon = AppIcons::share,
                          .onPressed = [this] { engine::unawaited(share()); },
                          .key = probeKey("station.share")});
    }
    const std::string recordId = engine::textOrEmpty(station()["id"]);
    if (!isOwner() && !recordId.empty()) {
      add(GlassIconButton{
          .icon = AppIcons::outlined_flag,
          .onPressed = [this, recordId] { engine::unawaited(showReportSheet(this->context(), recordId, "station")); },
          .tooltip = s.report(),
          .key = probeKey("station.report")});
    }
    if (isOwner()) {
      add(AppContextMenu{
          .actions = {{.label = s.edit(), .icon = AppIcons::edit, .onTap = [this] { engine::unawaited(edit()); }},
                      {.label = s.delete_(),
                       .icon = AppIcons::delete_outline,
                       .onTap = [this] { engine::unawaited(remove()); },
                       .destructive = true}},
          .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
            return LiquidGlass{
                .borderRadius = AppStyle::borderM,
                .variant = GlassVariant::clear,
                .child =
                    SizedBox{
                        .width = 40,
                        .height = 40,
                        .child = InkWell{.onTap = toggle,
                                         .borderRadius = AppStyle::borderM,
                                         .child = Center{.child = Icon{.icon = AppIcons::more_horiz, .size = 20}}}},
                .key = probeKey("station.menu")};
          },
          .width = 220});
    }
    return Row{.mainAxisSize = MainAxisSize::min, .children = std::move(buttons)};
  }

  ViewRef headerInfo(BuildContext& context) {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const TextStyle muted{.color = scheme.onSurfaceVariant, .fontSize = 14};
    std::vector<ViewRef> column = {
        Text{.text = name(),
             .style = {.color = scheme.secondary, .fontSize = 28, .fontWeight = FontWeight::w800},
             .directionFromContent = true,
             .key = probeKey("station.name")}};
    if (const auto who = owner()) {
      column.push_back(SizedBox{.height = 8});
      column.push_back(ownerLine(context, *who));
    }
    std::vector<ViewRef> counts;
    std::string countsText;
    if (!isPublic()) {
      counts.push_back(Icon{.icon = AppIcons::lock, .size = 14, .color = scheme.onSurfaceVariant});
      counts.push_back(SizedBox{.width = 4});
      countsText = s.visibility_private() + kDot;
    }
    countsText += s.station_subscribers_count(subscriberCount_) + kDot +
                  s.station_quibs_total(static_cast<std::int64_t>(quibs_.size()));
    counts.push_back(Flexible{.child = Text{.text = countsText, .style = muted, .key = probeKey("station.counts")}});
    column.push_back(SizedBox{.height = 8});
    column.push_back(Row{.children = std::move(counts)});
    column.push_back(SizedBox{.height = 16});
    column.push_back(Row{
        .children = {
            Flexible{.child = Align{.alignment = AlignmentDirectional::centerStart(), .child = actionControl(context)}},
            SizedBox{.width = 12},
            PlayButton{.onPressed = quibs_.empty() ? std::function<void()>() : [this] { openFeed(); },
                       .key = probeKey("station.play")}}});
    return Padding{.padding = EdgeInsets::symmetric(20, 16),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)}};
  }

  ViewRef ownerLine(BuildContext& context, const Value& who) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const auto person = [ink = scheme.secondary](BuildContext&) -> ViewRef {
      return Center{.child = Icon{.icon = AppIcons::person, .size = 16, .color = ink}};
    };
    ViewRef face =
        engine::isTrue(who["avatar"]) ? coverImage(AppConfig::avatarUrlFor(who["id"]), person) : person(context);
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

  ViewRef actionControl(BuildContext& context) {
    const S& s = S::of(context);
    if (isOwner()) {
      return GlassPill{.icon = AppIcons::edit,
                       .label = s.edit(),
                       .onTap = [this] { engine::unawaited(edit()); },
                       .key = probeKey("station.edit")};
    }
    const bool busy = busy_.isBusy("subscribe");
    const std::function<void()> toggle =
        busy ? std::function<void()>() : [this] { engine::unawaited(toggleSubscription()); };
    if (subscribed_) {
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

  ViewRef tunedTo(BuildContext& context) const {
    std::vector<ViewRef> chips;
    const auto each = [](const Value& list, const auto& add) {
      if (!list.isList()) return;
      for (const Value& item : *list.asList()) {
        if (item.isMap()) add(item);
      }
    };
    each(station()["tags"], [&](const Value& tag) {
      const std::string title = engine::textOrEmpty(tag["title"]);
      if (!title.empty()) chips.push_back(AppChip{.label = title, .userLabel = true, .leadingIcon = AppIcons::tag});
    });
    each(station()["authors"], [&](const Value& author) {
      chips.push_back(AppChip{.label = ownerNameOf(author), .userLabel = true, .leadingIcon = AppIcons::person});
    });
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

  ViewRef quibsSection(BuildContext& context) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    if (quibs_.empty()) {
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
    for (const Value& quib : quibs_) {
      rows.push_back(
          Padding{.padding = EdgeInsets::symmetric(16, 6), .child = QuibThumbnail{.quib = quib, .queue = quibs_}});
    }
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)};
  }

  // Completes on its own: it reads what it needs before its first request
  // and catches what fails.
  engine::Future<Loaded> fetch() {
    const StationsApi api = this->api();
    const std::string key = view().id;
    Loaded loaded;
    try {
      auto station = api.get(key);
      auto quibs = api.feed(key, {.limit = kQuibLimit});
      loaded.station = co_await station;
      loaded.quibs = co_await quibs;
    } catch (...) {
      loaded.failed = true;
    }
    co_return loaded;
  }

  engine::Future<void> load() {
    loading_ = !station_.has_value();
    error_ = false;
    if (mounted()) setState();
    return reload(*this, fetch(), [this](Loaded loaded) {
      setState([&] {
        loading_ = false;
        if (loaded.failed) {
          error_ = !station_.has_value();
          return;
        }
        station_ = std::move(loaded.station);
        quibs_ = std::move(loaded.quibs);
        error_ = !station_.has_value();
        if (station_) {
          subscribed_ = engine::isTrue(station()["is_subscribed"]);
          subscriberCount_ = engine::countOf(station()["subscribers_count"]);
        }
      });
    });
  }

  void openFeed() {
    goContent(context(), "/station/" + view().id + "/play",
              Value::map({{"quibs", Value(std::make_shared<engine::ValueList>(quibs_))}, {"index", 0}}));
  }

  engine::Future<void> toggleSubscription() {
    if (!read<AuthState>(context()).isLoggedIn()) {
      engine::unawaited(showLoginModal(context()));
      co_return;
    }
    auto hold = busy_.tryHold("subscribe");
    if (!hold) co_return;
    setState();
    std::optional<Value> reply;
    try {
      reply = co_await whileMounted(api().subscribe(view().id));
    } catch (...) {
      hold.reset();
      setState();
      co_return;
    }
    hold.reset();
    if (!reply) {
      setState();
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).station_subscribe_failed()));
      co_return;
    }
    setState([&] {
      subscribed_ = engine::isTrue((*reply)["subscribed"]);
      if (auto count = engine::parseWholeNumber(engine::textOrEmpty((*reply)["subscribers_count"]))) {
        subscriberCount_ = *count;
      }
    });
  }

  engine::Future<void> edit() {
    const bool saved = co_await whileMounted(openContent(context(), "/stations/edit", station()));
    if (saved) co_await whileMounted(load());
  }

  engine::Future<void> remove() {
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    ConfirmationOptions question{.message = S::of(context()).station_delete_confirm(name())};
    const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
    if (!confirmed) co_return;
    bool deleted = false;
    try {
      deleted = co_await whileMounted(api().delete_(view().id));
    } catch (...) {
      co_return;
    }
    if (!deleted) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).station_delete_failed()));
      co_return;
    }
    closeWithChange(context());
  }

  engine::Future<void> share() {
    std::optional<std::string> ownerAt;
    if (const auto who = owner(); who && !engine::textOrEmpty((*who)["username"]).empty()) {
      ownerAt = atUsername((*who)["username"]);
    }
    co_await whileMounted(showShareStationSheet(context(), coverAddresses(quibs_), name(), view().id, ownerAt));
  }

  StationsApi api() const { return StationsApi(read<ApiHandler>(context())); }

  std::optional<Value> station_;
  RecordList quibs_;
  bool loading_ = true;
  bool error_ = false;
  bool subscribed_ = false;
  std::int64_t subscriberCount_ = 0;
  BusyGuard busy_;
};

}  // namespace

std::shared_ptr<ViewStateBase> StationScreen::createState() const { return std::make_shared<StationScreenState>(); }

}  // namespace quibs
