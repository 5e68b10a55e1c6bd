/*
 * Runs the search page: a search field floats at the top over a pull-to-refresh list that holds a
 * suggestions section and a results section. Typing waits for a pause, then asks for suggestions
 * for the trimmed text. Submitting asks for both suggestions and results. Clearing the field after
 * a submission sends the results back to the Discover selection. query_, submitted_, the two
 * futures and resultsRequest_ are the state the sections are built from. A pull fetches both
 * answers together and swaps them in without restarting either section.
 */
#include "search/search_body.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/future_utils.h"
#include "engine/async/timer.h"
#include "engine/error.h"
#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/app_refresh.h"
#include "kit/chips.h"
#include "kit/empty_state.h"
#include "kit/fields.h"
#include "kit/load_view.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/user_avatar.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/search_api.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "stations/stations.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Future;
using engine::Value;

// Each keystroke restarts this wait. Suggestions are asked for only once typing has paused this
// long.
constexpr auto kDebounce = std::chrono::milliseconds(300);
// The search field floats in this band at the top of the page.
constexpr double kFieldHeight = 44;
constexpr double kFieldInset = 16;
constexpr double kFieldTop = 8;
// The list starts 44 + 20 = 64 below the top inset. The field ends at 8 + 44 = 52, so the first
// row clears it by 12.
constexpr double kListTop = kFieldHeight + 20;
// The refresh indicator appears at 56 below the inset, just under the field's bottom edge at 52.
constexpr double kRefreshTop = kFieldHeight + 12;
// The spinner, and "Nothing found", stand this far below the suggestions.
constexpr double kResultsGap = 48;
constexpr double kChipSpacing = 8;
constexpr double kAvatarRadius = 24;

// What one results request yields: the four groups of a submitted query
// (`quibs`, `authors`, `stations`, `tags`), or the Discover selection.
struct Results {
  // Starts as an empty map, so a Discover answer yields no groups from groupOf.
  Value byKind = Value::map();
  RecordList discover;
};

// Copies the list stored under `kind`. A missing key or a value that is not a list gives an empty
// list, and resultsView then skips that group.
RecordList groupOf(const Results& results, const char* kind) {
  const Value& items = results.byKind[kind];
  RecordList list;
  if (items.isList()) list.assign(items.asList()->begin(), items.asList()->end());
  return list;
}

// Any failure gives no suggestions.
Future<RecordList> fetchSuggest(SearchApi api, std::string query) {
  try {
    co_return co_await api.suggestQueries(std::move(query));
  } catch (...) {
    co_return RecordList{};
  }
}

// Failures reach the results section.
Future<Results> fetchResults(SearchApi api, std::string query) {
  Results results;
  // With no submitted query the request is for the Discover selection (getSuggestions) instead of
  // searchAll, so only one of the two fields is ever filled.
  if (query.empty()) {
    auto discover = api.getSuggestions();
    results.discover = co_await discover;
  } else {
    auto byKind = api.searchAll(std::move(query));
    results.byKind = co_await byKind;
  }
  co_return results;
}

// Starts both requests at once: suggestions for the typed query and results for the submitted one.
// A pull therefore waits for the slower of the two.
Future<std::tuple<RecordList, Results>> fetchBoth(SearchApi api, std::string query, std::string submitted) {
  return engine::waitAll(fetchSuggest(api, std::move(query)), fetchResults(api, std::move(submitted)));
}

// Gives a path for the router's "/:username" profile route, built from atUsername's form of the
// name.
std::string profilePath(const Value& username) { return "/" + atUsername(username); }

ViewRef heading(BuildContext& context, std::string text) {
  return Padding{
      .padding = EdgeInsets{.top = 8, .bottom = 10},
      .child = Text{
          .text = std::move(text),
          .style = {.color = Theme::of(context).colorScheme.secondary, .fontSize = 17, .fontWeight = FontWeight::w700},
          .maxLines = 1,
          .overflow = TextOverflow::ellipsis}};
}

// Leaves 8 between chips, both along a row and between rows.
ViewRef chips(std::vector<ViewRef> children) {
  return Wrap{.spacing = kChipSpacing, .runSpacing = kChipSpacing, .children = std::move(children)};
}

// One user of the Authors group: avatar, name and "@user · n followers".
struct AuthorTile : StatelessView {
  Value user;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    // The display name is used only when it is a string. An empty one makes the tile's title fall
    // back to the @-name.
    const std::string displayName = user["display_name"].isString() ? user["display_name"].asString() : "";
    const std::string at = atUsername(user["username"]);
    // The name keeps its own direction inside the line, in either interface.
    std::string subtitle = at.empty() ? at : isolateDirection(at);
    // The follower count is shown only from 1 up. For example, 3 followers appends " · 3 " and the
    // localized word for that count.
    if (const std::int64_t followers = engine::countOf(user["followers_count"]); followers >= 1) {
      subtitle += " · " + std::to_string(followers) + " " + S::of(context).followers_count(Value(followers));
    }
    std::function<void()> open;
    // Set only when there is a username. Otherwise the empty function leaves the button disabled.
    if (!at.empty()) open = [&context, path = profilePath(user["username"])] { goContent(context, path); };
    // A button, so a tile is reached with Tab and opened with Enter; one that
    // cannot open keeps its look.
    return DecoratedBox{
        .decoration = {.color = theme.colorScheme.surface,
                       .borderRadius = AppStyle::borderL,
                       .boxShadow = AppStyle::cardShadow(theme.brightness)},
        .child = TextButton{
            .onPressed = std::move(open),
            .foregroundColor = ink,
            .disabledForegroundColor = ink,
            .borderRadius = AppStyle::borderL,
            .padding = EdgeInsets::all(12),
            .minHeight = 0,
            .child = Row{
                .spacing = 12,
                .children = {UserAvatar{.user = user, .radius = kAvatarRadius},
                             Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                                      .spacing = 3,
                                                      .children = {
                                                          Text{.text = displayName.empty() ? at : displayName,
                                                               .style = {.color = ink, .fontWeight = FontWeight::w600},
                                                               .maxLines = 1,
                                                               .overflow = TextOverflow::ellipsis,
                                                               .directionFromContent = true},
                                                          Text{.text = subtitle,
                                                               .style = {.color = theme.colorScheme.onSurfaceVariant,
                                                                         .fontSize = 13},
                                                               .maxLines = 1,
                                                               .overflow = TextOverflow::ellipsis},
                                                      }}}}}}};
  }
};

ViewRef stationTile(BuildContext& context, const Value& station) {
  // The subtitle is the owner's display name, else the owner's username, else nothing.
  std::string subtitle = engine::textOrEmpty(station["owner_display_name"]);
  if (subtitle.empty()) subtitle = engine::textOrEmpty(station["owner_username"]);
  if (!subtitle.empty()) subtitle = isolateDirection(subtitle);
  if (const std::int64_t subscribers = engine::countOf(station["subscribers_count"]); subscribers >= 1) {
    const std::string count = S::of(context).station_subscribers_count(subscribers);
    // The separator is added only after a name. A station with no owner name and 5 subscribers
    // shows just the count.
    subtitle = subtitle.empty() ? count : subtitle + " · " + count;
  }
  // The same id builds both the station path and the probe key.
  std::string id = stationPageKey(station);
  return StationThumbnail{.station = station,
                          .subtitle = std::move(subtitle),
                          .onTap = [&context, path = "/station/" + id] { goContent(context, path); },
                          .key = probeKey("search.station", id)};
}

ViewRef quibGrid(const RecordList& quibs) {
  std::vector<ViewRef> cards;
  for (const Value& quib : quibs) {
    // Each thumbnail is handed the whole list as its queue.
    cards.push_back(
        QuibThumbnail{.quib = quib, .queue = quibs, .key = probeKey("search.quib", engine::textOf(quib["id"]))});
  }
  return ResponsiveTileGrid{.children = std::move(cards)};
}

const IconData& suggestionIcon(const std::string& type) {
  if (type == "author") return AppIcons::person;
  if (type == "quib") return AppIcons::music_note;
  // Any type other than author or quib, including a missing one, gets the tag icon.
  return AppIcons::tag;
}

class SearchBodyState final : public ViewState<SearchBody> {
 public:
  // The trimmed query from the route fills the field and is both the typed and the submitted
  // query. "/search?q=x" therefore opens with suggestions and results for x, and an empty query
  // opens on the popular suggestions and Discover.
  void initState() override {
    const std::string query = trimWhitespace(view().query);
    controller_.setText(query);
    query_ = query;
    submitted_ = query;
    suggestFuture_ = fetchSuggest(searchApi(), query_);
    askForResults();
  }

  // Cancels a pending debounce so it does not fire after the state is gone. The timer's callback
  // also checks mounted().
  void dispose() override { debounce_.cancel(); }

  ViewRef build(BuildContext& context) override {
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    const S& s = S::of(context);
    // The field comes after the list in the stack, so it paints above the scrolled content.
    return Stack{.fit = StackFit::expand,
                 .children = {
                     AppRefresh{.onRefresh = [this] { return refresh(); },
                                .edgeOffset = insets.top + kRefreshTop,
                                .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                                  .padding = EdgeInsets{.left = kFieldInset,
                                                                        .top = insets.top + kListTop,
                                                                        .right = kFieldInset,
                                                                        .bottom = insets.bottom + 16},
                                                  .children = {suggestionsSection(), resultsSection()},
                                                  .key = probeKey("search.list")}},
                     Positioned{.left = kFieldInset,
                                .top = insets.top + kFieldTop,
                                .right = kFieldInset,
                                .child = SizedBox{.height = kFieldHeight,
                                                  .child = AppField{
                                                      .controller = &controller_,
                                                      .hint = s.search(),
                                                      .textInputAction = TextInputAction::search,
                                                      .focusNode = &focus_,
                                                      // Ready for typing, unless it opens on a search.
                                                      .autofocus = view().query.empty(),
                                                      .onChanged = [this](const std::string&) { onQueryChanged(); },
                                                      .prefixIcon = AppIcons::search,
                                                      .onSubmitted = [this](const std::string&) { onSubmit(); },
                                                      .key = probeKey("search.field")}}},
                 }};
  }

 private:
  // Builds a new SearchApi on each call, from the ApiHandler read from this state's context.
  SearchApi searchApi() const { return SearchApi(read<ApiHandler>(context())); }

  void onQueryChanged() {
    // A new keystroke replaces any pending wait, so only the last pause triggers a request.
    debounce_.cancel();
    debounce_ = engine::Timer::start(kDebounce, [this] {
      // The timer can outlive the view, so the callback does nothing once the state is unmounted.
      if (!mounted()) return;
      const std::string text = trimWhitespace(controller_.text());
      setState([&] {
        query_ = text;
        suggestFuture_ = fetchSuggest(searchApi(), query_);
        // Typing leaves the results on the last submitted query. Only clearing the field after a
        // submission resets submitted_ and asks for Discover. Clearing when nothing was submitted
        // asks for nothing new.
        if (text.empty() && !submitted_.empty()) {
          submitted_.clear();
          askForResults();
        }
      });
    });
  }

  void onSubmit() {
    // Cancelling first stops a pending debounce from later overwriting the suggestions of the
    // submitted text.
    debounce_.cancel();
    const std::string text = trimWhitespace(controller_.text());
    focus_.unfocus();
    setState([&] {
      query_ = text;
      // Submitting empty or blank text also clears submitted_, so the results fall back to
      // Discover.
      submitted_ = text;
      suggestFuture_ = fetchSuggest(searchApi(), query_);
      askForResults();
    });
  }

  Future<void> refresh() {
    // Both answers go in as ready futures and resultsRequest_ stays the same. The results section
    // keeps its key and shows the new value in place instead of a spinner.
    return reload(*this, fetchBoth(searchApi(), query_, submitted_), [this](std::tuple<RecordList, Results> both) {
      setState([&] {
        suggestFuture_ = Future<RecordList>::ready(std::move(std::get<0>(both)));
        resultsFuture_ = Future<Results>::ready(std::move(std::get<1>(both)));
      });
    });
  }

  void retry() {
    // Asks again for the same submitted query. The new key makes the failed section start over on
    // the spinner.
    setState([&] { askForResults(); });
  }

  // A new request for the results of `submitted_`; the section shows the
  // spinner until its own answer, never the answer before (a pull, which
  // keeps what is shown, replaces the value without asking anew).
  void askForResults() {
    resultsFuture_ = fetchResults(searchApi(), submitted_);
    // Bumping the counter (0 to 1, then 2 and so on) changes the results section's key, so its
    // LoadView is rebuilt fresh.
    ++resultsRequest_;
  }

  // --- suggestions -----------------------------------------------------------------

  ViewRef suggestionsSection() {
    // A failed or pending first answer, like an empty one, shows nothing.
    const auto nothing = [](BuildContext&) -> ViewRef { return SizedBox{}; };
    // The "popular" heading appears only while the typed query is empty. An empty list of items
    // shows nothing, through isEmpty.
    return LoadView<RecordList>{.future = suggestFuture_,
                                .loaded = [this](BuildContext& context, const RecordList& items) -> ViewRef {
                                  std::vector<ViewRef> children;
                                  if (query_.empty())
                                    children.push_back(heading(context, S::of(context).search_popular()));
                                  std::vector<ViewRef> row;
                                  for (const Value& item : items) row.push_back(suggestionChip(context, item));
                                  children.push_back(chips(std::move(row)));
                                  return Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                .children = std::move(children),
                                                .key = probeKey("search.suggestions")};
                                },
                                .isEmpty = [](const RecordList& items) { return items.empty(); },
                                .empty = nothing,
                                .failed = nothing,
                                .loading = nothing};
  }

  // Builds one chip labelled with the item's text; tapping it goes through openSuggestion.
  static ViewRef suggestionChip(BuildContext& context, const Value& item) {
    const std::string type = engine::textOrEmpty(item["type"]);
    return AppChip{.label = engine::textOrEmpty(item["text"]),
                   .userLabel = true,
                   .onTap = [&context, item] { openSuggestion(context, item); },
                   .leadingIcon = suggestionIcon(type),
                   // Ids are unique within a kind only.
                   .key = probeKey("search.suggestion", type + "-" + engine::textOf(item["id"]))};
  }

  static void openSuggestion(BuildContext& context, const Value& item) {
    const std::string type = engine::textOrEmpty(item["type"]);
    // A tag opens its feed. An author opens only with a username, and a quib only with a
    // short_url. Any other type does nothing.
    if (type == "tag") {
      openTagFeed(context, engine::textOrEmpty(item["id"]), engine::textOrEmpty(item["text"]));
    } else if (type == "author") {
      if (!engine::textOrEmpty(item["username"]).empty()) goContent(context, profilePath(item["username"]));
    } else if (type == "quib") {
      const std::string shortUrl = engine::textOrEmpty(item["short_url"]);
      if (!shortUrl.empty()) goContent(context, "/listen/" + shortUrl);
    }
  }

  // --- results ---------------------------------------------------------------------

  ViewRef resultsSection() {
    // Builds the results section from resultsFuture_: a spinner while pending, a retry state on
    // failure, else resultsView.
    return LoadView<Results>{
        .future = resultsFuture_,
        .loaded = [this](BuildContext& context, const Results& results) { return resultsView(context, results); },
        .failed = [this](BuildContext& context) { return failedView(context); },
        .loading = [](BuildContext&) -> ViewRef {
          return Padding{.padding = EdgeInsets{.top = kResultsGap},
                         .child = AppLoading{.key = probeKey("search.loading")}};
        },
        // A new key per request: the section starts again with no value.
        .key = Key(resultsRequest_)};
  }

  ViewRef resultsView(BuildContext& context, const Results& results) {
    const S& s = S::of(context);
    // With nothing submitted only Discover is shown. An empty Discover shows nothing at all rather
    // than the no-results text.
    if (submitted_.empty()) {
      if (results.discover.empty()) return SizedBox{};
      return group(context, s.search_discover(), quibGrid(results.discover), "search.discover");
    }
    // Groups appear in a fixed order: quibs, authors, stations, tags. Each empty group is left
    // out.
    std::vector<ViewRef> groups;
    if (const RecordList quibs = groupOf(results, "quibs"); !quibs.empty()) {
      groups.push_back(group(context, s.quibs_label(), quibGrid(quibs), "search.quibs"));
    }
    if (const RecordList authors = groupOf(results, "authors"); !authors.empty()) {
      std::vector<ViewRef> tiles;
      for (const Value& user : authors) {
        tiles.push_back(AuthorTile{.user = user, .key = probeKey("search.author", engine::textOf(user["id"]))});
      }
      groups.push_back(
          group(context, s.authors_label(), ResponsiveTileGrid{.children = std::move(tiles)}, "search.authors"));
    }
    if (const RecordList stations = groupOf(results, "stations"); !stations.empty()) {
      std::vector<ViewRef> tiles;
      for (const Value& station : stations) tiles.push_back(stationTile(context, station));
      groups.push_back(
          group(context, s.stations(), ResponsiveTileGrid{.children = std::move(tiles)}, "search.stations"));
    }
    if (const RecordList tags = groupOf(results, "tags"); !tags.empty()) {
      std::vector<ViewRef> row;
      for (const Value& tag : tags) {
        const std::string id = engine::textOrEmpty(tag["id"]);
        const std::string title = engine::textOrEmpty(tag["title"]);
        // Tag chips open the tag's feed with its id and title, the same way a tag suggestion does.
        row.push_back(AppChip{.label = title,
                              .userLabel = true,
                              .onTap = [&context, id, title] { openTagFeed(context, id, title); },
                              .leadingIcon = AppIcons::tag,
                              .key = probeKey("search.tag", id)});
      }
      groups.push_back(group(context, s.tags_label(), chips(std::move(row)), "search.tags"));
    }
    // Only when all four groups are empty does the no-results message show.
    if (groups.empty()) {
      return Padding{
          .padding = EdgeInsets{.top = kResultsGap},
          .child =
              Center{.child = Text{.text = s.no_results(),
                                   .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = 15},
                                   .textAlign = engine::TextAlign::center}},
          .key = probeKey("search.empty")};
    }
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(groups)};
  }

  static ViewRef group(BuildContext& context, std::string title, ViewRef body, const char* probe) {
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {heading(context, std::move(title)), std::move(body)},
                  .key = probeKey(probe)};
  }

  ViewRef failedView(BuildContext& context) {
    const S& s = S::of(context);
    // A rate limit is recognised only by "Too many requests" in the error's description. Any other
    // error shows the generic message. Both states offer retry.
    const bool rateLimited =
        engine::describeException(resultsFuture_.error()).find("Too many requests") != std::string::npos;
    return Padding{.padding = EdgeInsets{.top = kResultsGap},
                   .child = AppEmptyState{.icon = rateLimited ? AppIcons::hourglass_empty : AppIcons::error_outline,
                                          .title = rateLimited ? s.too_many_attempts() : s.error_occurred(),
                                          .actionLabel = s.retry(),
                                          .onAction = [this] { retry(); },
                                          .key = probeKey("search.failed")}};
  }

  // Holds the raw field text. Every reader trims it before use.
  TextEditingController controller_;
  FocusNode focus_;
  engine::Timer debounce_;
  // The query the suggestions belong to, and the one the results belong to
  // (empty: none submitted, Discover shows), both trimmed.
  std::string query_;
  std::string submitted_;
  Future<RecordList> suggestFuture_;
  Future<Results> resultsFuture_;
  // Used as the results section's key. Only askForResults changes it.
  std::int64_t resultsRequest_ = 0;
};

}  // namespace

// Each SearchBody gets its own state. The router keys the page by its query, so a new query gets a
// new state and runs initState again.
std::shared_ptr<ViewStateBase> SearchBody::createState() const { return std::make_shared<SearchBodyState>(); }

}  // namespace quibs
