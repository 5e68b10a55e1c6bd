/*
 * Builds the profile editor. A page state loads the signed-in user's record and fills text
 * controllers, a visibility flag list, and shared interest and language lists from it. It shows
 * the form only when that record has members. The interests picker is a child view that edits the
 * same interest list the editor owns, and calls back so the editor rebuilds. Saving gathers every
 * control into one ProfileUpdate and sends it. On success it renames the session and goes to the
 * profile with a refresh request; on refusal or failure it clears the busy state and leaves the
 * form as entered.
 */
#include "profile/profile_edit_body.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/error.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/buttons/primary.h"
#include "kit/chips.h"
#include "kit/debounced_search.h"
#include "kit/fields.h"
#include "kit/language_pickers.h"
#include "kit/load_view.h"
#include "kit/probe_key.h"
#include "kit/readable_width.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "kit/user_avatar.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/rest/search_api.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/file_bytes.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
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

// The tag search asks the service only after this pause following the last change, so typing a
// word sends one request instead of one per letter.
constexpr auto kTagSearchDelay = std::chrono::milliseconds(350);
// Cap on chosen interests: toggle adds a tag only while fewer than this many are chosen, and
// removing a chosen tag is always allowed.
constexpr std::size_t kMaxInterests = 10;
constexpr double kSideInset = 16;
constexpr double kFieldGap = 20;
constexpr double kBlockGap = 28;
constexpr double kChipSpacing = 8;
// Radius of the picker's avatar circle; the tap target around it is 2 * (48 + 2) = 100 px square.
constexpr double kAvatarRadius = 48;

// The show-in-profile switches, in the order they show and are sent.
struct VisibilityKind {
  // Key of this kind both in the record's activity_visibility map and in the update's
  // activityVisibility map.
  const char* member;
  // Member of S that gives the switch's localized label, called as (s.*label)().
  std::string (S::*label)() const;
  IconData icon;
};
// One static list read by fill, switches and update, so index i names the same kind in visibility_
// everywhere.
const std::vector<VisibilityKind>& visibilityKinds() {
  static const std::vector<VisibilityKind> kinds{{"likes", &S::activity_likes, AppIcons::favorite_border},
                                                 {"comments", &S::activity_comments, AppIcons::chat_bubble_outline},
                                                 {"bookmarks", &S::activity_bookmarks, AppIcons::bookmark_border},
                                                 {"shares", &S::activity_shares, AppIcons::share},
                                                 {"stations", &S::stations, AppIcons::radio}};
  return kinds;
}

// Chosen interests: tag id → title, in the order they were chosen.
using Interests = std::vector<std::pair<std::string, std::string>>;

// Linear search by tag id; fill and entries use it to keep one entry per id.
bool chosen(const Interests& interests, const std::string& id) {
  return std::any_of(interests.begin(), interests.end(), [&](const auto& entry) { return entry.first == id; });
}

// The record the form is filled from. A text member that is present but
// not text fails the load: such a record cannot be shown, nor saved over.
Future<Value> loadRecord(ProfileApi api, std::string userName) {
  Value record;
  try {
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    auto request = api.getProfile(std::move(userName));
    record = co_await std::move(request);
  } catch (...) {
    // A failed request reads as no profile.
    co_return Value::map();
  }
  // Only these three members are checked. A non-text one throws, so record_ fails and LoadView
  // shows the failed state with this message instead of the form.
  for (const char* member : {"display_name", "description", "website"}) {
    const Value& text = record[member];
    if (!text.isNull() && !text.isString()) {
      throw engine::Error(std::string("the profile's ") + member + " is not text", engine::Error::Kind::format);
    }
  }
  co_return record;
}

// A record with nothing in it is what a refusal or a missing session name
// gives: not the user's profile.
bool isEmptyRecord(const Value& record) { return !record.isMap() || record.size() == 0; }

// The same gap between chips and between wrapped rows, used by both the interest chips and the
// language chips.
ViewRef chipWrap(std::vector<ViewRef> chips) {
  return Wrap{.spacing = kChipSpacing, .runSpacing = kChipSpacing, .children = std::move(chips)};
}

// The chosen interests as chips, then the tags found for the search field's
// text that are not chosen yet. A tap chooses or removes one.
struct InterestsPicker : StatefulView {
  // The editor's; changed in place.
  std::shared_ptr<Interests> selected;
  // Called after every toggle, even when the cap refused an add, so the editor rebuilds with the
  // shared list.
  std::function<void()> onChanged;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class InterestsPickerState final : public ViewState<InterestsPicker> {
 public:
  // Searches at once with an empty query, without waiting for the delay, so found tags can show
  // before anything is typed.
  void initState() override { search_.searchNow(""); }
  void dispose() override { search_.cancel(); }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    std::vector<ViewRef> chips = entries();
    // The spinner shows only while a search runs and there is no chip at all. Once any chosen or
    // found chip exists, the wrap stays and is redrawn as results change.
    ViewRef below =
        search_.searching() && chips.empty()
            ? ViewRef(Align{
                  .alignment = AlignmentDirectional::centerStart(),
                  .child = SizedBox{.width = 20, .height = 20, .child = CircularProgressIndicator{.strokeWidth = 2}}})
            : chipWrap(std::move(chips));
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 12,
                  .children = {AppField{.controller = &query_,
                                        .hint = s.station_search_tags(),
                                        .onChanged = [this](const std::string&) { onQueryChanged(); },
                                        .prefixIcon = AppIcons::search,
                                        .key = probeKey("profile_edit.tag_search")},
                               std::move(below)}};
  }

 private:
  // Chosen chips come first, in choice order. Found tags follow in result order, skipping tags
  // with no id, tags already chosen, and repeats in the results (the set keeps the first).
  std::vector<ViewRef> entries() {
    std::vector<ViewRef> chips;
    for (const auto& [id, title] : *view().selected) chips.push_back(chip(id, title, true));
    std::set<std::string> listed;
    for (const Value& tag : search_.results()) {
      const std::string id = engine::textOrEmpty(tag["id"]);
      if (id.empty() || chosen(*view().selected, id) || !listed.insert(id).second) continue;
      std::string title = engine::textOrEmpty(tag["title"]);
      // An untitled tag is "Tag" in every language, as in the top bar.
      chips.push_back(chip(id, title.empty() ? std::string("Tag") : std::move(title), false));
    }
    return chips;
  }

  // The tap handler copies id and title, so the chip still toggles the right tag after the results
  // it came from are replaced.
  ViewRef chip(const std::string& id, const std::string& title, bool isChosen) {
    return AppChip{.label = title,
                   .userLabel = true,
                   .selected = isChosen,
                   .onTap = [this, id, title] { toggle(id, title); },
                   .leadingIcon = AppIcons::tag,
                   .key = probeKey("profile_edit.interest", id)};
  }

  // Tapping a chosen tag removes it; tapping an unchosen one appends it unless kMaxInterests are
  // chosen. E.g. with 10 chosen, tapping a found tag changes nothing, while tapping a chosen one
  // leaves 9.
  void toggle(const std::string& id, const std::string& title) {
    Interests& selected = *view().selected;
    if (auto at = std::find_if(selected.begin(), selected.end(), [&](const auto& e) { return e.first == id; });
        at != selected.end()) {
      selected.erase(at);
    } else if (selected.size() < kMaxInterests) {
      selected.emplace_back(id, title);
    }
    if (view().onChanged) view().onChanged();
  }

  // Every edit of the field goes to the debouncer, so only the text standing when the pause ends
  // is searched.
  void onQueryChanged() { search_.queryChanged(query_.text()); }

  TextEditingController query_;
  // A failed search shows no tags found; the chosen interests stay.
  DebouncedSearch search_{
      kTagSearchDelay,
      [this](std::string text) { return SearchApi(read<ApiHandler>(context())).searchTags(std::move(text)); },
      [this] { setState(); }};
};

std::shared_ptr<ViewStateBase> InterestsPicker::createState() const { return std::make_shared<InterestsPickerState>(); }

// The editor's state. record_ is the future LoadView watches; loaded_ is set only by fill, and
// saveProfile does nothing without it.
class ProfileEditBodyState final : public ViewState<ProfileEditBody> {
 public:
  // The load starts once here; build only observes record_, so rebuilding the form never
  // refetches.
  void initState() override { record_ = fetchProfileData(); }

  // An empty record and a thrown load both end in failedState, the first without a message and the
  // second with the failure's text, so the form is built only for a map with members.
  ViewRef build(BuildContext&) override {
    return LoadView<Value>{
        .future = record_,
        .loaded = [this](BuildContext& context, const Value& record) { return form(context, record); },
        .isEmpty = isEmptyRecord,
        .empty = [this](BuildContext&) { return failedState(); },
        // A record that cannot be read says why.
        .failed = [this](BuildContext&) { return failedState(engine::describeException(record_.error())); },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("profile_edit.loading")}; }};
  }

 private:
  // Loads the record and, when it is the user's profile, fills the form
  // from it once.
  Future<Value> fetchProfileData() {
    // Without a session name this asks with an empty string. Whatever comes back, fill runs only
    // on a record with members.
    const std::string userName = read<AuthState>(context()).userName().value_or("");
    // A throw from loadRecord's format check is not caught here, so record_ fails and build shows
    // its message.
    Value record = co_await whileMounted(loadRecord(ProfileApi(read<ApiHandler>(context())), userName));
    if (!isEmptyRecord(record)) fill(userName, record);
    co_return record;
  }

  void fill(const std::string& userName, const Value& record) {
    // The user-name field takes the session's name, not a name from the record.
    userName_.setText(userName);
    displayName_.setText(engine::textOrEmpty(record["display_name"]));
    description_.setText(engine::textOrEmpty(record["description"]));
    website_.setText(engine::textOrEmpty(record["website"]));
    const Value& shown = record["activity_visibility"];
    visibility_.clear();
    for (const VisibilityKind& kind : visibilityKinds()) {
      // A kind that is missing or not a bool counts as shown. E.g. activity_visibility {likes:
      // false, shares: "x"} gives likes off and shares and the rest on.
      visibility_.push_back(!shown[kind.member].isBool() || shown[kind.member].asBool());
    }
    interests_->clear();
    const Value& interests = record["interests"];
    for (std::size_t i = 0; i < interests.size(); ++i) {
      const std::string id = engine::textOrEmpty(interests[i]["id"]);
      // Interests without an id, or repeating an earlier id, are dropped; the title may be empty.
      if (!id.empty() && !chosen(*interests_, id))
        interests_->emplace_back(id, engine::textOrEmpty(interests[i]["title"]));
    }
    languages_->clear();
    const Value& languages = record["languages"];
    for (std::size_t i = 0; i < languages.size(); ++i) languages_->add(engine::textOf(languages[i]));
    // Set last, after every control is filled. Its presence lets saveProfile run, and its id is
    // used when a new picture is saved.
    loaded_ = record;
  }

  // Retry replaces record_ with a new load inside setState, so LoadView rebuilds against the new
  // future and fill runs again on success.
  ViewRef failedState(std::optional<std::string> message = std::nullopt) {
    return Center{.child = AppFailedState{.message = std::move(message),
                                          .onRetry = [this] { setState([&] { record_ = fetchProfileData(); }); },
                                          .key = probeKey("profile_edit.failed")}};
  }

  // Builds the rows from the controllers and lists; the record itself is used only by the avatar
  // for its current picture.
  ViewRef form(BuildContext& context, const Value& record) {
    const S& s = S::of(context);
    // The safe-area insets are added to the list's own 16 px top and 24 px bottom padding, so the
    // first and last rows clear the system bars.
    const EdgeInsets safe = MediaQuery::of(context).padding;
    std::vector<ViewRef> rows{
        avatarPicker(context, record),
        SizedBox{.height = kBlockGap},
        field(s.username(), AppField{.controller = &userName_,
                                     .prefixIcon = AppIcons::person_outline,
                                     .key = probeKey("profile_edit.username")}),
        SizedBox{.height = kFieldGap},
        field(s.display_name(), AppField{.controller = &displayName_,
                                         .prefixIcon = AppIcons::edit,
                                         .key = probeKey("profile_edit.display_name")}),
        SizedBox{.height = kFieldGap},
        field(s.profile_description(), AppField{.controller = &description_,
                                                .maxLines = 3,
                                                .minLines = 1,
                                                .directionFromContent = true,
                                                .key = probeKey("profile_edit.description")}),
        SizedBox{.height = kFieldGap},
        field(s.profile_website(), AppField{.controller = &website_,
                                            .keyboardType = KeyboardType::url,
                                            .prefixIcon = AppIcons::link,
                                            .key = probeKey("profile_edit.website")}),
        SizedBox{.height = kBlockGap},
        field(s.interests(), InterestsPicker{.selected = interests_, .onChanged = [this] { setState(); }}),
        SizedBox{.height = kBlockGap},
        field(s.preferred_languages(), languagesField(s), s.preferred_languages_hint()),
        SizedBox{.height = kBlockGap},
        SettingsGroup{.title = s.activity_visibility(), .children = switches(s)},
        SizedBox{.height = kBlockGap},
        PrimaryButton{.label = s.save(),
                      .onPressed = [this] { engine::unawaited(saveProfile()); },
                      .busy = saving_,
                      .key = probeKey("profile_edit.save")}};
    return ReadableList{.top = safe.top + 16,
                        .bottom = safe.bottom + 24,
                        .minSideInset = kSideInset,
                        .children = std::move(rows),
                        .key = probeKey("profile_edit.form")};
  }

  // The avatar in its circle (a picture just picked first), with a camera
  // badge on its lower end edge reaching 2 px past the circle; a tap
  // anywhere on it picks a new picture.
  ViewRef avatarPicker(BuildContext& context, const Value& record) {
    constexpr double kBadge = 32;
    constexpr double kOutside = 2;
    // 2 * (48 + 2) = 100 px: the 96 px circle sits at offset 2 on each side, leaving the corner
    // room for the badge.
    constexpr double kSide = 2 * (kAvatarRadius + kOutside);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    ViewRef badge = SizedBox{
        .width = kBadge,
        .height = kBadge,
        .child = DecoratedBox{
            .decoration = {.color = scheme.secondary,
                           .border = Border::all(scheme.primary, 2),
                           .shape = BoxShape::circle},
            .child = Center{.child = Icon{.icon = AppIcons::camera_alt, .size = 16, .color = scheme.primary}}}};
    // The whole square is the button, rounded to radius 50 with no padding and a 100 px minimum
    // height, so the tap area matches what is drawn.
    return Center{
        .child = TextButton{
            .onPressed = [this] { engine::unawaited(pickImage()); },
            .foregroundColor = scheme.secondary,
            .borderRadius = BorderRadius::circular(kSide / 2),
            .padding = EdgeInsets{},
            .minHeight = kSide,
            .child =
                SizedBox{.width = kSide,
                         .height = kSide,
                         .child = Stack{.children = {Positioned{.left = kOutside,
                                                                .top = kOutside,
                                                                .child = UserAvatar{.user = record,
                                                                                    .radius = kAvatarRadius,
                                                                                    .picture = avatarBytes_,
                                                                                    .glyphSize = 44}},
                                                     Positioned{.bottom = 0, .end = 0, .child = std::move(badge)}}}},
            .key = probeKey("profile_edit.avatar")}};
  }

  // The system's image picker; nothing chosen or a file that cannot be read
  // leaves the avatar as it was.
  Future<void> pickImage() {
    FileBytes picture = co_await whileMounted(pickImageBytes());
    // The picked bytes reach UserAvatar as its picture on this rebuild and are kept for update();
    // a later pick replaces an earlier one.
    if (picture) setState([&] { avatarBytes_ = std::move(picture); });
  }

  // A caption (and a hint below it, when given) over what it heads.
  static ViewRef field(std::string caption, ViewRef content, std::optional<std::string> hint = std::nullopt) {
    // The hint is captured by value, and a Builder reads the theme from the context where the text
    // is placed.
    std::vector<ViewRef> column{SettingsCaption{.text = std::move(caption)}};
    if (hint)
      column.push_back(Padding{.padding = EdgeInsetsDirectional{.start = 4, .bottom = 8},
                               .child = Builder{.builder = [text = *hint](BuildContext& context) -> ViewRef {
                                 const ThemeData& theme = Theme::of(context);
                                 return Text{.text = text,
                                             .style = {.color = theme.colorScheme.onSurfaceVariant, .fontSize = 13}};
                               }}});
    column.push_back(std::move(content));
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = std::move(column)};
  }

  // Each chosen code is a chip whose tap removes it at once. The last chip opens the languages
  // sheet on the shared languages_ list.
  ViewRef languagesField(const S& s) {
    std::vector<ViewRef> chips;
    for (const std::string& code : *languages_) {
      chips.push_back(AppChip{.label = contentLanguageName(code),
                              .selected = true,
                              .onTap = [this, code] { setState([&] { languages_->remove(code); }); },
                              .trailingIcon = AppIcons::close,
                              .key = probeKey("profile_edit.language", code)});
    }
    chips.push_back(AppChip{.label = s.add_language(),
                            .onTap = [this] { engine::unawaited(addLanguages()); },
                            .leadingIcon = AppIcons::add,
                            .key = probeKey("profile_edit.add_language")});
    return chipWrap(std::move(chips));
  }

  Future<void> addLanguages() {
    // The sheet edits languages_ through the shared pointer; the setState afterwards rebuilds the
    // chips from whatever it left.
    co_await whileMounted(showContentLanguagesSheet(context(), languages_));
    setState();
  }

  // Row i reads and writes visibility_[i], which matches visibilityKinds()[i].
  std::vector<ViewRef> switches(const S& s) {
    std::vector<ViewRef> rows;
    for (std::size_t i = 0; i < visibilityKinds().size(); ++i) {
      const VisibilityKind& kind = visibilityKinds()[i];
      rows.push_back(SettingsToggleRow{.icon = kind.icon,
                                       .label = (s.*kind.label)(),
                                       .value = visibility_[i],
                                       .onChanged = [this, i](bool on) { setState([&] { visibility_[i] = on; }); },
                                       .key = probeKey("profile_edit.visibility", kind.member)});
    }
    return rows;
  }

  // Sends every field each time, not just changed ones. Visibility goes as a map keyed by member,
  // interests as ids only in choice order, languages in list order, and the picture only when one
  // was picked.
  ProfileUpdate update() const {
    ProfileUpdate update{.displayName = displayName_.text(),
                         .description = description_.text(),
                         .website = website_.text(),
                         .username = userName_.text()};
    for (std::size_t i = 0; i < visibilityKinds().size(); ++i) {
      update.activityVisibility.set(visibilityKinds()[i].member, bool(visibility_[i]));
    }
    for (const auto& [id, title] : *interests_) update.interests.asList()->push_back(id);
    for (const std::string& code : *languages_) update.languages.asList()->push_back(code);
    // The picture's bytes are copied into a string unchanged.
    if (avatarBytes_) update.avatarBytes = std::string(avatarBytes_->begin(), avatarBytes_->end());
    return update;
  }

  Future<void> saveProfile() {
    // Only a loaded record's form is saved: an empty one would wipe the profile.
    if (!loaded_) co_return;
    // A second tap while a save runs finds the guard held and returns without sending anything.
    auto hold = busy_.tryHold();
    if (!hold) co_return;
    setState([&] { saving_ = true; });
    // Kept so navigation has the field's text when the reply names no user.
    std::string userName = userName_.text();
    std::optional<Value> stored;
    try {
      // Made before the wait: a temporary built inside a co_await expression
      // is destroyed twice by GCC 12.
      auto request = ProfileApi(read<ApiHandler>(context())).updateProfile(update());
      stored = co_await whileMounted(std::move(request));
    } catch (...) {
      // As a refusal: the form keeps what was entered.
    }
    // stored stays empty after a throw, so a refusal and a failure both skip to the reset below.
    if (stored) {
      // Every address of the user's picture changes, so the new one is fetched.
      if (avatarBytes_) read<AppConfig>(context()).bumpAvatarVersion((*loaded_)["id"]);
      // The name as the service keeps it (trimmed, without "@") shows at once
      // in the shell and in the profile's address; a reply without one
      // leaves the session's name as it was.
      if (std::string kept = engine::textOrEmpty((*stored)["username"]); !kept.empty()) {
        userName = kept;
        engine::unawaited(read<AuthState>(context()).rename(std::move(kept)));
      }
      engine::unawaited(showAlert(context(), AppIcons::check_circle, S::of(context()).profile_updated_successfully()));
      // The refresh map makes the profile page reload once. E.g. a stored name "ann" leads to
      // "/ann"; success returns without clearing saving_, so the button stays busy as the page is
      // replaced.
      Router::of(context()).go("/" + userName, Value::map({{"refresh", true}}));
      co_return;
    }
    // Releasing the guard and clearing busy lets the same, unchanged form be saved again.
    hold.reset();
    setState([&] { saving_ = false; });
  }

  Future<Value> record_;
  std::optional<Value> loaded_;
  TextEditingController userName_;
  TextEditingController displayName_;
  TextEditingController description_;
  TextEditingController website_;
  // One flag per visibility kind, all shown until fill reads the record.
  std::vector<bool> visibility_ = std::vector<bool>(visibilityKinds().size(), true);
  // Shared with InterestsPicker, which edits this same list in place.
  std::shared_ptr<Interests> interests_ = std::make_shared<Interests>();
  std::shared_ptr<LanguageCodes> languages_ = std::make_shared<LanguageCodes>();
  // A picture picked and not saved yet.
  FileBytes avatarBytes_;
  // Keeps at most one save running at a time.
  BusyGuard busy_;
  bool saving_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> ProfileEditBody::createState() const { return std::make_shared<ProfileEditBodyState>(); }

}  // namespace quibs
