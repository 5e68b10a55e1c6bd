/*
 * Builds the Stations page from one future that fetches three station lists at once into
 * StationLists, and from the tab index tab_, which picks which list is shown.
 * StationsBodyState::build starts a new load whenever the signed-in value it watches differs from
 * lastLoggedIn_. content then turns the chosen list into StationThumbnail tiles inside
 * ResponsiveTileGrid, or into an empty-state message. Opening a tile, the editor and delete are
 * coroutines that await navigation or the API through whileMounted and then call refresh, which
 * swaps a new load into future_ inside setState. A pull goes through reload instead, whose
 * callback installs the finished lists as an already-completed future.
 */
#include "stations/stations_body.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/app_refresh.h"
#include "kit/confirm.h"
#include "kit/glass.h"
#include "kit/load_view.h"
#include "kit/menus.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/stations_api.h"
#include "services/session/auth_state.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "stations/card_parts.h"
#include "stations/station_menu.h"
#include "stations/station_thumbnail.h"
#include "stations/tile_grid.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// Separator between subtitle parts: a middle dot with one space on each side.
constexpr const char* kDot = " \u00B7 ";

// The values are both the FilterTabs button positions and the index that StationLists::of takes.
enum Tab { kAll = 0, kMy = 1, kSubscriptions = 2 };

// The three lists, in the order of the tabs.
struct StationLists {
  RecordList all;
  RecordList my;
  RecordList subscriptions;

  // Any index other than kMy or kSubscriptions falls through to all, so an unexpected tab value
  // still shows the All list.
  const RecordList& of(int tab) const { return tab == kMy ? my : tab == kSubscriptions ? subscriptions : all; }
};

// Parts joined with the middle dot, the empty ones left out.
std::string joined(const std::string& first, const std::string& second) {
  // For example, joined("", "5 quibs") gives "5 quibs", and two empty parts give an empty
  // subtitle, which StationThumbnail then leaves out.
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + kDot + second;
}

// Only the exact text "public" counts as public; a missing or different visibility reads as
// private, and the quib total follows after the dot.
std::string ownTileSubtitle(const S& s, const Value& station) {
  const std::string visibility =
      engine::textOrEmpty(station["visibility"]) == "public" ? s.visibility_public() : s.visibility_private();
  return joined(visibility, s.station_quibs_total(engine::countOf(station["quibs_count"])));
}

std::string otherTileSubtitle(const S& s, const Value& station) {
  std::string owner = engine::textOrEmpty(station["owner_display_name"]);
  // Without a display name, the owner comes from atUsername of owner_username; if that is empty
  // too, joined leaves only the subscriber count.
  if (owner.empty()) owner = atUsername(station["owner_username"]);
  // Only a non-empty owner goes through isolateDirection, so an absent owner stays empty and is
  // dropped by joined.
  if (!owner.empty()) owner = isolateDirection(owner);
  return joined(owner, s.station_subscribers_count(engine::countOf(station["subscribers_count"])));
}

// A row of three equal-width buttons 8 apart, one per Tab. The selected one gets primary text on a
// secondary background, and the others get secondary text with no background. The view keeps no
// selection of its own: it reports the tapped index through onSelect and shows whatever index it
// is given.
struct FilterTabs : StatelessView {
  int selected = kAll;
  std::function<void(int)> onSelect;
  Key key;

  ViewRef build(BuildContext& context) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // Each pair holds the probe-key name and the label; the array order must match the Tab values,
    // because the loop index i is what onSelect reports.
    const std::pair<const char*, std::string> tabs[] = {
        {"all", s.stations_tab_all()}, {"my", s.stations_tab_my()}, {"subscriptions", s.stations_subscriptions()}};
    std::vector<ViewRef> row;
    for (int i = 0; i < 3; ++i) {
      if (i > 0) row.push_back(SizedBox{.width = 8});
      const bool on = i == selected;
      // The button's lambda copies onSelect and i, so it does not refer back to this FilterTabs
      // value.
      row.push_back(
          Expanded{.child = TextButton{.onPressed = [select = onSelect, i] { select(i); },
                                       .foregroundColor = on ? scheme.primary : scheme.secondary,
                                       .backgroundColor = on ? std::optional<Color>(scheme.secondary) : std::nullopt,
                                       .borderRadius = BorderRadius::circular(8),
                                       .padding = EdgeInsets::symmetric(8, 8),
                                       .child = Text{.text = tabs[i].second,
                                                     .style = {.fontSize = 14, .fontWeight = FontWeight::w600},
                                                     .maxLines = 1,
                                                     .overflow = engine::TextOverflow::ellipsis},
                                       .key = probeKey("stations.tab", tabs[i].first)}});
    }
    return Row{.children = std::move(row)};
  }
};

class StationsBodyState final : public ViewState<StationsBody> {
 public:
  ViewRef build(BuildContext& context) override {
    // lastLoggedIn_ starts empty, so the first build always loads; each later change in sign-in
    // state loads again, and signing out drops to All because the tabs are hidden then.
    const bool loggedIn = watch<AuthState>(context).isLoggedIn();
    if (lastLoggedIn_ != loggedIn) {
      lastLoggedIn_ = loggedIn;
      future_ = load();
      if (!loggedIn) tab_ = kAll;
    }
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    // A failed load renders the same content as three empty lists, so pull-to-refresh stays
    // available to try again.
    std::vector<ViewRef> layers = {LoadView<StationLists>{
        .future = future_,
        .loaded = [this](BuildContext& c, const StationLists& lists) { return content(c, lists); },
        .failed = [this](BuildContext& c) { return content(c, StationLists{}); },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("stations.loading")}; }}};
    if (loggedIn) {
      // The New station pill sits 16 above the bottom inset; openEditor with a null Value takes
      // the create path.
      layers.push_back(
          Positioned{.left = 0,
                     .right = 0,
                     .bottom = insets.bottom + 16,
                     .child = Center{.child = GlassPill{.icon = AppIcons::add,
                                                        .label = S::of(context).station_new(),
                                                        .onTap = [this] { engine::unawaited(openEditor(Value())); },
                                                        .key = probeKey("stations.new")}}});
    }
    return Stack{.fit = StackFit::expand, .children = std::move(layers), .key = view().key};
  }

 private:
  ViewRef content(BuildContext& context, const StationLists& lists) {
    const S& s = S::of(context);
    // content takes the sign-in state from lastLoggedIn_, which build sets before LoadView calls
    // back, instead of watching AuthState a second time.
    const bool loggedIn = lastLoggedIn_.value_or(false);
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    std::vector<ViewRef> children;
    if (loggedIn) {
      children.push_back(FilterTabs{.selected = tab_,
                                    .onSelect = [this](int tab) { setState([&] { tab_ = tab; }); },
                                    .key = probeKey("stations.tabs")});
      children.push_back(SizedBox{.height = 12});
    }
    const RecordList& shown = lists.of(tab_);
    if (shown.empty()) {
      // When signed out, the message is always the All one, whatever tab_ still holds.
      children.push_back(emptyState(context, loggedIn ? tab_ : kAll));
    } else {
      std::vector<ViewRef> tiles;
      for (const Value& station : shown)
        tiles.push_back(tab_ == kMy ? ownTile(context, s, station) : otherTile(s, station));
      children.push_back(ResponsiveTileGrid{.children = std::move(tiles)});
    }
    // The list scrolls clear of the tab bar and the "New station" pill over
    // its bottom, and tells its view they are there: a tile Tab brings into
    // view comes out above both.
    MediaQueryData covered = MediaQuery::of(context);
    // For example, with a bottom inset of 34 the list pads 122 at its bottom, and the MediaQuery
    // beneath it reports the same 122.
    covered.padding.bottom = insets.bottom + 88;
    // alwaysScrollable lets a short or empty list still be pulled, so an empty page can start a
    // refresh.
    return AppRefresh{.onRefresh = [this] { return pullRefresh(); },
                      .child = MediaQuery{.data = covered,
                                          .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                                            .padding = EdgeInsets{.left = 12,
                                                                                  .top = insets.top + 12,
                                                                                  .right = 12,
                                                                                  .bottom = covered.padding.bottom},
                                                            .children = std::move(children),
                                                            .key = probeKey("stations.list")}}};
  }

  ViewRef emptyState(BuildContext& context, int tab) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The message follows the tab passed in, not tab_, so the caller decides whether a signed-out
    // page shows the All text.
    const std::string message = tab == kMy              ? s.stations_empty()
                                : tab == kSubscriptions ? s.stations_subscriptions_empty()
                                                        : s.stations_all_empty();
    return Padding{
        .padding = EdgeInsets{.top = 96},
        .child = Column{.mainAxisSize = MainAxisSize::min,
                        .children = {Icon{.icon = AppIcons::cell_tower, .size = 64, .color = scheme.onSurfaceVariant},
                                     SizedBox{.height = 16},
                                     Text{.text = message,
                                          .style = {.color = scheme.onSurfaceVariant, .fontSize = 15},
                                          .textAlign = engine::TextAlign::center}}},
        .key = probeKey("stations.empty")};
  }

  // The menu holds Edit and Delete built by ownStationActions. The trigger lambda copies id and
  // the label, because AppContextMenu calls it later, outside this build.
  ViewRef ownTile(BuildContext&, const S& s, const Value& station) {
    const std::string id = engine::textOrEmpty(station["id"]);
    return StationThumbnail{
        .station = station,
        .subtitle = ownTileSubtitle(s, station),
        .onTap = [this, station] { engine::unawaited(openStation(station)); },
        .menu = AppContextMenu{.actions = ownStationActions(
                                   s, [this, station] { engine::unawaited(openEditor(station)); },
                                   [this, station] { engine::unawaited(remove(station)); }),
                               .triggerBuilder = [id, more = s.create_extras()](
                                                     BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                                 return GlassIconButton{.icon = AppIcons::more_vert,
                                                        .onPressed = toggle,
                                                        .size = 36,
                                                        .iconSize = 20,
                                                        .semantics = {.label = more},
                                                        .key = probeKey("stations.menu", id)};
                               },
                               .width = 220},
        .key = probeKey("stations.tile", id)};
  }

  ViewRef otherTile(const S& s, const Value& station) {
    return StationThumbnail{.station = station,
                            .subtitle = otherTileSubtitle(s, station),
                            .onTap = [this, station] { engine::unawaited(openStation(station)); },
                            .key = probeKey("stations.tile", engine::textOrEmpty(station["id"]))};
  }

  // Completes on its own: it reads what it needs before its first request.
  engine::Future<StationLists> load() {
    // All three requests are started before any co_await, so they run concurrently, and awaiting
    // them one after another costs only about the slowest.
    const StationsApi api = this->api();
    const AuthState& auth = read<AuthState>(context());
    std::string language;
    // Without a locale, language stays empty and the All request is sent with an empty lang.
    if (auto locale = Localizations::localeOf(context())) language = locale->languageCode;
    engine::Future<RecordList> all = api.list({.lang = language});
    // My needs both a signed-in state and a user id; if either is missing, it is an
    // already-completed empty list and no request is sent.
    engine::Future<RecordList> my = auth.isLoggedIn() && auth.userId() ? api.list({.userId = *auth.userId()})
                                                                       : engine::Future<RecordList>::ready({});
    engine::Future<RecordList> subscriptions =
        auth.isLoggedIn() ? api.list({.subscribed = true}) : engine::Future<RecordList>::ready({});
    StationLists lists;
    // If any of the three awaits throws, the whole future fails and LoadView shows three empty
    // lists.
    lists.all = co_await all;
    lists.my = co_await my;
    lists.subscriptions = co_await subscriptions;
    co_return lists;
  }

  // Replaces future_ inside setState, so LoadView rebuilds against the new load.
  void refresh() {
    setState([&] { future_ = load(); });
  }

  // reload's callback gets the finished lists and installs them as a ready future, so the page
  // does not switch to a fresh pending load during the pull.
  engine::Future<void> pullRefresh() {
    return reload(*this, load(), [this](StationLists lists) {
      setState([&] { future_ = engine::Future<StationLists>::ready(std::move(lists)); });
    });
  }

  engine::Future<void> openStation(Value station) {
    // The page key is the short_url, or the id when there is none; the lists reload once the
    // station page closes, whatever happened there.
    co_await whileMounted(openContent(context(), "/station/" + stationPageKey(station)));
    refresh();
  }

  // Editing fetches the station by id and hands that fetched record, not the list entry, to the
  // editor; a fetch that throws or yields no record ends without opening anything.
  engine::Future<void> openEditor(Value station) {
    bool saved = false;
    if (station.isNull()) {
      saved = co_await whileMounted(openContent(context(), "/stations/new"));
    } else {
      std::optional<Value> whole;
      try {
        whole = co_await whileMounted(api().get(engine::textOrEmpty(station["id"])));
      } catch (...) {
        co_return;  // the offline prompt has spoken
      }
      if (!whole) co_return;
      saved = co_await whileMounted(openContent(context(), "/stations/edit", *whole));
    }
    // Only a true result from the editor route reloads; closing without saving keeps the current
    // lists.
    if (saved) refresh();
  }

  // The API is called only after the user confirms. A request that throws ends quietly, false
  // shows the failure alert, and true reloads the lists.
  engine::Future<void> remove(Value station) {
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    ConfirmationOptions question{.message =
                                     S::of(context()).station_delete_confirm(engine::textOrEmpty(station["name"]))};
    const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
    if (!confirmed) co_return;
    bool deleted = false;
    try {
      deleted = co_await whileMounted(api().delete_(engine::textOrEmpty(station["id"])));
    } catch (...) {
      co_return;
    }
    if (deleted) {
      refresh();
    } else {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).station_delete_failed()));
    }
  }

  // Builds a new StationsApi over the ApiHandler read from the context on each call.
  StationsApi api() const { return StationsApi(read<ApiHandler>(context())); }

  // Set by the first build before LoadView reads it, and replaced by refresh and pullRefresh.
  engine::Future<StationLists> future_;
  // Stays on the last chosen tab across reloads, except when sign-out resets it to kAll.
  int tab_ = kAll;
  std::optional<bool> lastLoggedIn_;
};

}  // namespace

std::shared_ptr<ViewStateBase> StationsBody::createState() const { return std::make_shared<StationsBodyState>(); }

}  // namespace quibs
