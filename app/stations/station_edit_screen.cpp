/*
 * Builds the form that creates or edits a station: a name field, a public switch and three
 * EntityPicker views, each holding a pointer to one of the form state's Selection members.
 * Selection keeps the chosen ids with their labels in the order they were chosen, and initState
 * seeds it from the edited station. A picker toggles entries through that pointer and then calls
 * onChanged so the form redraws. Each picker's DebouncedSearch runs the search function it was
 * given and redraws the picker when results arrive; its chips merge the chosen entries with the
 * latest rows. save checks the name and that something is chosen, holds a BusyGuard while create
 * or update runs, then either closes the page or shows an alert.
 */
#include "stations/station_edit_screen.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/text_case.h"
#include "engine/text/utf_offsets.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/buttons/primary.h"
#include "kit/chips.h"
#include "kit/debounced_search.h"
#include "kit/fields.h"
#include "kit/probe_key.h"
#include "kit/readable_width.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/search_api.h"
#include "services/rest/stations_api.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "stations/station_navigation.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/switch_row.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The quiet time after the last keystroke before a picker searches its field's text; every
// picker's DebouncedSearch gets this value.
constexpr auto kDebounce = std::chrono::milliseconds(350);
// save counts the trimmed name in UTF-16 code units against this value: "ab" (2) is refused and
// "abc" (3) passes.
constexpr std::size_t kShortestName = 3;

// The text of `value`, or `fallback` when it is missing or empty.
std::string textOr(const Value& value, const char* fallback) {
  // An empty title and a missing one are treated alike, so a title of "" also yields the fallback.
  std::string text = engine::textOrEmpty(value);
  return text.empty() ? std::string(fallback) : text;
}

// A row's id as text; empty for a row without one, which cannot be chosen
// (its id could not be sent) and is left out.
std::string idOf(const Value& row) { return engine::textOrEmpty(row["id"]); }
// Labels a search result row in the tags picker; unlike stationTagLabel, a missing or empty title
// both become "Tag".
std::string tagLabel(const Value& row) { return textOr(row["title"], "Tag"); }
// A tag of the station being edited: its id stands in for a missing title
// (an empty one stays empty).
std::string stationTagLabel(const Value& row) {
  // For example, {id: "7"} is labelled "7", while {id: "7", title: ""} gives a chip with empty
  // text.
  return row["title"].isNull() ? idOf(row) : engine::textOrEmpty(row["title"]);
}
// Used for quib rows from both the edited station and the search, with "Quib" when the title is
// missing or empty.
std::string quibLabel(const Value& row) { return textOr(row["title"], "Quib"); }
// Uses display_name first, then the username through atUsername; "User" is used only when both are
// empty.
std::string authorLabel(const Value& row) {
  std::string display = engine::textOrEmpty(row["display_name"]);
  if (!display.empty()) return display;
  return engine::textOrEmpty(row["username"]).empty() ? std::string("User") : atUsername(row["username"]);
}

// What a picker holds chosen: ids with their labels, in the order chosen.
class Selection {
 public:
  // The label is stored when the entry is chosen, so a chosen chip keeps its text after its row
  // drops out of the search results.
  struct Entry {
    std::string id;
    std::string label;
  };

  // The station's list `rows` (its tags, authors or quibs), in order.
  static Selection of(const Value& rows, std::string (*labelOf)(const Value&)) {
    Selection selection;
    // A value that is not a list (missing or null) gives an empty selection.
    if (!rows.isList()) return selection;
    for (const Value& row : *rows.asList()) {
      // Rows that are not maps, and rows without an id, are skipped, and a repeated id keeps its
      // first label: [{id:1},{id:1},{id:2}] gives two entries.
      const std::string id = row.isMap() ? idOf(row) : std::string();
      if (!id.empty() && !selection.contains(id)) selection.entries_.push_back({id, labelOf(row)});
    }
    return selection;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // A linear scan over the chosen entries.
  bool contains(const std::string& id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
  }
  // Lets a chosen entry go, or chooses it last.
  void toggle(const Entry& entry) {
    // Entries match on id alone, so toggling with a label that differs but an id that matches
    // still removes the chosen entry.
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (at != entries_.end()) {
      entries_.erase(at);
    } else {
      entries_.push_back(entry);
    }
  }
  // Keeps the order of choice, which is the order save sends in the draft.
  std::vector<std::string> ids() const {
    std::vector<std::string> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    return ids;
  }

 private:
  // Never holds two entries with the same id: of() checks contains before it adds, and toggle
  // removes an entry that is already there instead of adding it.
  std::vector<Entry> entries_;
};

// A label over a part of the form: upper case, small, muted.
ViewRef sectionLabel(BuildContext& context, const std::string& text) {
  const ThemeData& theme = Theme::of(context);
  return Text{
      .text = engine::toUpperCase(text),
      .style = theme.textTheme.labelSmall.merge({.color = theme.colorScheme.onSurfaceVariant, .letterSpacing = 0.6})};
}

// One picker: a search field over the chosen entries and the last search's
// rows, as chips. Probe keys "station_edit.<name>_field", "…_loading",
// "…_failed", "…_retry", "…_empty" and "station_edit.<name>#<id>" per chip.
struct EntityPicker : StatefulView {
  // Used to build every probe key of the picker, so each picker on the form is given a distinct
  // name.
  std::string name;
  std::string label;
  std::string hint;
  // Not owned; outlives the picker (the form holds it).
  Selection* selected = nullptr;
  // Called with the field's text; the rows its future yields become the picker's results.
  std::function<engine::Future<RecordList>(std::string)> search;
  // Turns a result row into a chip label; entries() calls it without a check, so it must be set.
  std::string (*labelOf)(const Value&) = nullptr;
  // The Selection lives in the form's state, so this callback lets the form redraw after a toggle
  // as well.
  std::function<void()> onChanged;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class EntityPickerState final : public ViewState<EntityPicker> {
 public:
  void initState() override {
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The first search waits until after the first frame; the weak pointer and the mounted check
    // drop it if the picker is already gone by then.
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
      if (weak.expired() || !mounted()) return;
      // An empty query lists the service's rows before anything is typed.
      search_.searchNow("");
    });
  }

  // Stops any pending search, whose callbacks capture this.
  void dispose() override { search_.cancel(); }

  ViewRef build(BuildContext& context) override {
    return Padding{.padding = EdgeInsets{.top = 20},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {sectionLabel(context, view().label), SizedBox{.height = 8},
                                                field(context), SizedBox{.height = 12}, results(context)}}};
  }

 private:
  // For example, the name "tags" with "_field" gives "station_edit.tags_field".
  std::string keyOf(const char* element) const { return "station_edit." + view().name + element; }

  ViewRef field(BuildContext& context) {
    std::vector<ViewRef> layers = {AppField{.controller = &query_,
                                            .hint = view().hint,
                                            .fontSize = 14,
                                            .onChanged = [this](const std::string&) { onQueryChanged(); },
                                            .prefixIcon = AppIcons::search,
                                            .key = probeKey(keyOf("_field"))}};
    // While a search runs, a small spinner sits over the end of the field, and the field stays
    // editable.
    if (search_.searching()) {
      layers.push_back(
          Positioned{.top = 0,
                     .bottom = 0,
                     .end = 14,
                     .child = Center{.child = SizedBox{.width = 16,
                                                       .height = 16,
                                                       .child = CircularProgressIndicator{
                                                           .color = Theme::of(context).colorScheme.onSurfaceVariant,
                                                           .strokeWidth = 2,
                                                           .key = probeKey(keyOf("_loading"))}}}});
    }
    return Stack{.children = std::move(layers)};
  }

  ViewRef results(BuildContext& context) {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // While failed() holds, the error row replaces every chip, the chosen ones included.
    if (search_.failed()) {
      return Row{.children = {Flexible{.child = Text{.text = s.error_occurred(),
                                                     .style = {.color = scheme.onSurfaceVariant, .fontSize = 14},
                                                     .key = probeKey(keyOf("_failed"))}},
                              SizedBox{.width = 8},
                              TextButton{.onPressed = [this] { retry(); },
                                         .foregroundColor = scheme.secondary,
                                         .child = Text{.text = s.retry(), .style = {.fontWeight = FontWeight::w600}},
                                         .key = probeKey(keyOf("_retry"))}}};
    }
    const std::vector<Selection::Entry> shown = entries();
    // The empty message appears only when nothing is chosen and no search is running, so a picker
    // with a chosen entry never shows it.
    if (shown.empty() && !search_.searching()) {
      return Text{.text = s.no_results(),
                  .style = {.color = scheme.onSurfaceVariant, .fontSize = 14},
                  .key = probeKey(keyOf("_empty"))};
    }
    std::vector<ViewRef> chips;
    chips.reserve(shown.size());
    for (const Selection::Entry& entry : shown) {
      // Result chips start unselected; a tap moves them into the Selection, and from then on they
      // are listed first.
      chips.push_back(AppChip{.label = entry.label,
                              .userLabel = true,
                              .selected = view().selected->contains(entry.id),
                              .onTap = [this, entry] { toggle(entry); },
                              .key = probeKey("station_edit." + view().name, entry.id)});
    }
    return Wrap{.spacing = 8, .runSpacing = 8, .children = std::move(chips)};
  }

  // The chosen entries, then the rows of the last search not among them.
  std::vector<Selection::Entry> entries() const {
    // Starts from a copy of the chosen entries, so appending rows leaves the Selection untouched.
    std::vector<Selection::Entry> shown = view().selected->entries();
    for (const Value& row : search_.results()) {
      const std::string id = idOf(row);
      const bool there = std::any_of(shown.begin(), shown.end(), [&](const auto& e) { return e.id == id; });
      // Rows without an id and rows already chosen are skipped: with [a] chosen and results [b, a,
      // c], the chips are a, b, c.
      if (!id.empty() && !there) shown.push_back({id, view().labelOf(row)});
    }
    return shown;
  }

  void toggle(const Selection::Entry& entry) {
    // The Selection changes inside setState so this picker redraws; onChanged then redraws the
    // form, which also reads the Selection.
    setState([&] { view().selected->toggle(entry); });
    if (view().onChanged) view().onChanged();
  }

  // Each keystroke restarts the delay, so only the text standing 350 ms after the last change is
  // searched.
  void onQueryChanged() { search_.queryChanged(query_.text()); }
  // Retry skips the delay and searches the current text at once.
  void retry() { search_.searchNow(query_.text()); }

  TextEditingController query_;
  // Its callbacks capture this: one forwards the query to the view's search, and the other redraws
  // the picker when a search ends.
  DebouncedSearch search_{kDebounce, [this](std::string query) { return view().search(std::move(query)); },
                          [this] { setState(); }};
};

std::shared_ptr<ViewStateBase> EntityPicker::createState() const { return std::make_shared<EntityPickerState>(); }

class StationEditScreenState final : public ViewState<StationEditScreen> {
 public:
  void initState() override {
    // A new station keeps the defaults: private, with no name and nothing chosen.
    if (!editing()) return;
    const Value& station = *view().station;
    // Read only once, here; after that the form edits its own copies.
    name_.setText(engine::textOrEmpty(station["name"]));
    // Any visibility other than "public", a missing one included, starts the switch off.
    isPublic_ = engine::textOrEmpty(station["visibility"]) == "public";
    tags_ = Selection::of(station["tags"], stationTagLabel);
    authors_ = Selection::of(station["authors"], authorLabel);
    quibs_ = Selection::of(station["quibs"], quibLabel);
  }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    // One SearchApi per build, captured by value in each picker's search function.
    const SearchApi search = searchApi();
    const auto redraw = [this] { setState(); };
    return ReadableList{
        .top = insets.top + 16,
        .bottom = insets.bottom + 24,
        .children = {sectionLabel(context, s.station_name_label()), SizedBox{.height = 8},
                     AppField{
                         .controller = &name_, .hint = s.station_name_hint(), .key = probeKey("station_edit.name")},
                     SizedBox{.height = 8},
                     SwitchRow{.title = s.visibility_public(),
                               .subtitle = isPublic_ ? s.station_public_hint() : s.station_private_hint(),
                               .value = isPublic_,
                               .onChanged = [this](bool on) { setState([&] { isPublic_ = on; }); },
                               .padding = EdgeInsets::symmetric(0, 8),
                               .key = probeKey("station_edit.public")},
                     EntityPicker{.name = "tags",
                                  .label = s.tags_label(),
                                  .hint = s.station_search_tags(),
                                  .selected = &tags_,
                                  .search = [search](std::string q) { return search.searchTags(std::move(q)); },
                                  .labelOf = tagLabel,
                                  .onChanged = redraw},
                     EntityPicker{.name = "authors",
                                  .label = s.authors_label(),
                                  .hint = s.station_search_authors(),
                                  .selected = &authors_,
                                  .search = [search](std::string q) { return search.searchAuthors(std::move(q)); },
                                  .labelOf = authorLabel,
                                  .onChanged = redraw},
                     EntityPicker{.name = "quibs",
                                  .label = s.quibs_label(),
                                  .hint = s.station_search_quibs(),
                                  .selected = &quibs_,
                                  .search = [search](std::string q) { return search.searchQuibs(std::move(q)); },
                                  .labelOf = quibLabel,
                                  .onChanged = redraw},
                     SizedBox{.height = 28},
                     PrimaryButton{.label = s.save(),
                                   .onPressed = [this] { engine::unawaited(save()); },
                                   .busy = busy_.isBusy(),
                                   .key = probeKey("station_edit.save")}},
        .key = probeKey("station_edit.form")};
  }

 private:
  bool editing() const { return view().station.has_value(); }

  // Started from the Save button without being awaited; the checks run in order, and only the
  // first failing one is reported.
  engine::Future<void> save() {
    const S& s = S::of(context());
    // The name is trimmed before both the length check and the draft, so "  ab  " counts as 2 and
    // is refused.
    const std::string name = trimWhitespace(name_.text());
    if (engine::utf16Length(name) < kShortestName) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, s.station_name_too_short()));
      co_return;
    }
    // At least one of the three selections must be non-empty; a single tag is enough.
    if (tags_.empty() && authors_.empty() && quibs_.empty()) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, s.station_need_member()));
      co_return;
    }
    auto hold = busy_.tryHold();
    // A second press while a request is under way gets no hold and returns, so only one create or
    // update is sent at a time.
    if (!hold) co_return;
    // Redraws so the button shows the busy state.
    setState();
    StationDraft draft{.name = name,
                       .isPublic = isPublic_,
                       .tagIds = tags_.ids(),
                       .authorIds = authors_.ids(),
                       .quibIds = quibs_.ids()};
    // StationsApi is built over the ApiHandler that the provider supplies.
    const StationsApi api(read<ApiHandler>(context()));
    std::optional<Value> reply;
    bool failed = false;
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    engine::Future<std::optional<Value>> request =
        editing() ? api.update(engine::textOrEmpty((*view().station)["id"]), draft) : api.create(draft);
    try {
      // A thrown error sets failed, and an empty reply means the service did not save the station;
      // the two lead to different alert texts.
      reply = co_await whileMounted(request);
    } catch (...) {
      failed = true;
    }
    // The hold is released and the form redrawn before any alert, so Save works again after a
    // failure and what was entered stays.
    hold.reset();
    setState();
    if (failed || !reply) {
      // The texts are looked up again after the await, from the current context.
      const S& texts = S::of(context());
      engine::unawaited(
          showAlert(context(), AppIcons::error_outline, failed ? texts.error_occurred() : texts.station_save_failed()));
      co_return;
    }
    // Reached only when the request succeeded and the reply has a value.
    closeWithChange(context());
  }

  SearchApi searchApi() const { return SearchApi(read<ApiHandler>(context())); }

  TextEditingController name_;
  bool isPublic_ = false;
  // Each picker points at one of these three, and they live as long as this state.
  Selection tags_;
  Selection authors_;
  Selection quibs_;
  // Set while a save request runs; build reads it for the button's busy state.
  BusyGuard busy_;
};

}  // namespace

std::shared_ptr<ViewStateBase> StationEditScreen::createState() const {
  return std::make_shared<StationEditScreenState>();
}

}  // namespace quibs
