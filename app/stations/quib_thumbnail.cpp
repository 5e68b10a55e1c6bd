/*
 * Builds the list card for one quib from a loosely typed Value record, with its owner-only
 * controls. QuibThumbnail::build assembles a top row (cover, title lines, and either a report
 * button or the owner's menu), an optional stats row and, for the owner, a status row under a
 * held-back quib; tapping the card goes to play. Deletion lives in QuibDelete, whose state hands
 * its builder a remove callback; both the owner's menu and the status row's red button use it.
 */
#include "stations/quib_thumbnail.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/confirm.h"
#include "kit/cover_picture.h"
#include "kit/menus.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "report/report.h"
#include "services/audio/ignore_failure.h"
#include "services/audio/play_quibs_in_mini_player.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/settings/playback_settings_controller.h"
#include "services/utils/username.h"
#include "stations/card_parts.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The title of a quib without one (a fixed text, not translated).
constexpr const char* kUnnamed = "Unnamed";
// The reasons of a rejection the author can mend by editing.
constexpr const char* kEditableReasons[] = {"cover", "rules", "other"};

// A missing or non-text status counts as not approved, so the owner's menu offers no Edit; since
// isHeldBack also needs a text, such a quib still plays and shows no status row.
bool isApproved(const Value& quib) { return engine::textOrEmpty(quib["status"]) == "approved"; }

// A status given as a text other than "approved": the quib may not be
// played and the owner sees its status row.
bool isHeldBack(const Value& quib) { return quib["status"].isString() && !isApproved(quib); }

// Compares the reason with each of the three texts exactly; a missing reason is the empty text and
// matches none.
bool hasEditableReason(const Value& quib) {
  const std::string reason = engine::textOrEmpty(quib["reason"]);
  for (const char* editable : kEditableReasons) {
    if (reason == editable) return true;
  }
  return false;
}

void openEditor(BuildContext& context, const Value& quib) { goContent(context, "/quib/edit", quib); }

// Other people's quibs (or ones without an author name) can be reported;
// signed out, every quib can.
bool showsReport(const Value& quib, const std::optional<std::string>& viewer) {
  // A user that is not a map means no known author, so the button shows.
  const Value& user = quib["user"];
  if (!user.isMap()) return true;
  const auto author = engine::optionalText(user["username"]);
  // A missing author name also shows it. Otherwise the names are compared as optionals: signed
  // out, viewer is empty and differs from any author, so the button shows; signed in as the author
  // hides it.
  return !author || author != viewer;
}

void play(BuildContext& context, const Value& quib, const RecordList& queue) {
  // A held-back quib does nothing on tap, not even navigation.
  if (isHeldBack(quib)) return;
  RecordList records = queue;
  // With no queue, a quib with a file_url plays alone; one without a file but with a short_url
  // opens its listen page instead; one with neither does nothing. A non-empty queue is passed as
  // given, with the tapped quib beside it.
  if (records.empty()) {
    if (!engine::textOrEmpty(quib["file_url"]).empty()) {
      records = {quib};
    } else {
      const std::string shortUrl = engine::textOrEmpty(quib["short_url"]);
      if (!shortUrl.empty()) goContent(context, "/listen/" + shortUrl);
      return;
    }
  }
  // The services are read from the context at tap time; the playback settings go in as a shared
  // pointer, and the returned future goes to ignoreFailure instead of being awaited.
  ignoreFailure(
      playQuibsInMiniPlayer(read<AudioService>(context), read<PlaybackSettingsController>(context).shared_from_this(),
                            read<AppConfig>(context), Theme::of(context).brightness, std::move(records), quib));
}

// A small glyph button in a tinted box: the report button and the owner's
// menu trigger.
struct TintedIconButton : StatelessView {
  IconData icon;
  std::string tooltip;
  // Its name where there is no tooltip.
  std::string label;
  std::function<void()> onTap;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    ViewRef button = TextButton{.onPressed = onTap,
                                .foregroundColor = scheme.secondary.withOpacity(0.7),
                                .backgroundColor = AppStyle::chipFill(scheme),
                                .borderRadius = AppStyle::borderS,
                                .padding = EdgeInsets::all(6),
                                .minHeight = 32,
                                .child = Icon{.icon = icon, .size = 18, .semanticLabel = label}};
    // Without a tooltip the button is returned bare and only label names it, through the icon's
    // semanticLabel.
    if (tooltip.empty()) return button;
    return Tooltip{.message = tooltip, .child = std::move(button)};
  }
};

// Deletes the quib after asking; `reportOutcome` shows how it went in an
// alert while the card is still shown. A second tap while one runs does
// nothing.
struct QuibDelete : StatefulView {
  Value quib;
  bool reportOutcome = false;
  std::function<ViewRef(BuildContext&, std::function<void()> remove)> builder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class QuibDeleteState final : public ViewState<QuibDelete> {
 public:
  ViewRef build(BuildContext& context) override {
    // The builder gets a callback that starts remove without waiting for it; the builder picks the
    // view that triggers it.
    return view().builder(context, [this] { engine::unawaited(remove()); });
  }

 private:
  engine::Future<void> remove() {
    // Both values are read before the first suspension, so the run uses the view as it stood when
    // the tap came.
    const std::string id = engine::textOrEmpty(view().quib["id"]);
    const bool reportOutcome = view().reportOutcome;
    // The guard is keyed by the quib's id and taken before asking; a tap while a run holds it gets
    // no hold and returns at once. The hold is kept in a local for the whole run.
    auto hold = busy_.tryHold(id);
    if (!hold) co_return;
    engine::Future<bool> confirmed = showConfirmation(context());
    // A false answer ends the run with nothing deleted and no alert.
    if (!co_await whileMounted(std::move(confirmed))) co_return;
    bool deleted = false;
    // A thrown failure leaves deleted false, so it is reported exactly like the service refusing.
    try {
      deleted = co_await whileMounted(ProfileApi(read<ApiHandler>(context())).deleteQuib(id));
    } catch (...) {
      // Shown as any refusal.
    }
    // Only the status row asks for the outcome; the menu's delete shows no alert either way.
    if (!reportOutcome) co_return;
    const S& s = S::of(context());
    engine::unawaited(showAlert(context(), deleted ? AppIcons::check_circle : AppIcons::error_outline,
                                deleted ? s.quib_deleted_successfully() : s.error_occurred()));
  }

  BusyGuard busy_;
};

std::shared_ptr<ViewStateBase> QuibDelete::createState() const { return std::make_shared<QuibDeleteState>(); }

struct OwnerMenu : StatelessView {
  Value quib;
  Key key;

  ViewRef build(BuildContext&) const {
    // Copies of the record and id go into the lambdas, which run after this build has returned.
    const Value record = quib;
    const std::string id = engine::textOrEmpty(quib["id"]);
    return QuibDelete{
        .quib = quib, .builder = [record, id](BuildContext& context, std::function<void()> remove) -> ViewRef {
          const S& s = S::of(context);
          std::vector<AppMenuAction> actions;
          // Edit is offered only for an approved quib; a rejected one gets its edit button in the
          // status row, and only for an editable reason. Delete is always present and marked
          // destructive.
          if (isApproved(record)) {
            actions.push_back({.label = s.edit(), .icon = AppIcons::edit, .onTap = [&context, record] {
                                 openEditor(context, record);
                               }});
          }
          actions.push_back(
              {.label = s.delete_(), .icon = AppIcons::delete_outline, .onTap = remove, .destructive = true});
          return AppContextMenu{.actions = std::move(actions),
                                .triggerBuilder = [id, more = s.create_extras()](
                                                      BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                                  return TintedIconButton{.icon = AppIcons::more_horiz,
                                                          .label = more,
                                                          .onTap = toggle,
                                                          .key = probeKey("quib_card.menu", id)};
                                },
                                .width = 220};
        }};
  }
};

struct PendingEditBadge : StatelessView {
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The 999 radius makes the fill a pill; the Flexible text lets the badge shrink with an
    // ellipsis in a narrow column.
    return DecoratedBox{
        .decoration = {.color = AppStyle::chipFill(scheme), .borderRadius = BorderRadius::circular(999)},
        .child = Padding{
            .padding = EdgeInsets::symmetric(8, 3),
            .child = Row{.mainAxisSize = MainAxisSize::min,
                         .children = {Icon{.icon = AppIcons::edit, .size = 12, .color = scheme.onSurfaceVariant},
                                      SizedBox{.width = 4},
                                      Flexible{.child = Text{.text = S::of(context).edit_pending(),
                                                             .style = {.color = scheme.onSurfaceVariant,
                                                                       .fontSize = 11,
                                                                       .fontWeight = FontWeight::w600},
                                                             .maxLines = 1,
                                                             .overflow = engine::TextOverflow::ellipsis}}}}}};
  }
};

struct StatItem : StatelessView {
  IconData icon;
  std::int64_t count = 0;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color muted = Theme::of(context).colorScheme.onSurfaceVariant;
    return Row{
        .mainAxisSize = MainAxisSize::min,
        .children = {Icon{.icon = icon, .size = 14, .color = muted}, SizedBox{.width = 4},
                     Text{.text = std::to_string(count), .style = {.color = muted, .fontSize = 12}, .maxLines = 1}}};
  }
};

// Five counters in this fixed order, each read with countOf from its member of stats and keyed
// with that member's name and the quib's id, as quib_card.likes. The Wrap moves counters that do
// not fit onto another run 4 below.
ViewRef statsRow(const Value& stats, const std::string& id) {
  struct Counter {
    const char* name;
    IconData icon;
  };
  const Counter counters[] = {{"plays", AppIcons::headphones},
                              {"likes", AppIcons::favorite_border},
                              {"comments", AppIcons::chat_bubble_outline},
                              {"shares", AppIcons::share},
                              {"bookmarks", AppIcons::bookmark_border}};
  std::vector<ViewRef> items;
  for (const Counter& counter : counters) {
    items.push_back(StatItem{.icon = counter.icon,
                             .count = engine::countOf(stats[counter.name]),
                             .key = probeKey(std::string("quib_card.") + counter.name, id)});
  }
  return Wrap{.spacing = 16, .runSpacing = 4, .children = std::move(items)};
}

// The owner's line under a quib held back: its status and, when rejected,
// what the owner can do about it.
struct StatusRow : StatelessView {
  Value quib;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const std::string status = engine::textOrEmpty(quib["status"]);
    // pending and processing are waits in the muted colour; any other held-back status, rejected
    // included, uses the error colour.
    const bool waiting = status == "pending" || status == "processing";
    const std::string id = engine::textOrEmpty(quib["id"]);
    ViewRef text = Text{.text = S::of(context).quib_status(quib["status"]),
                        .style = {.color = waiting ? scheme.onSurfaceVariant : scheme.error,
                                  .fontSize = 12,
                                  .fontWeight = FontWeight::w600},
                        .key = probeKey("quib_card.status", id)};
    // Only a rejected quib gets actions; other statuses show just the centred text.
    if (status != "rejected") return Center{.child = std::move(text)};

    const Value record = quib;
    std::vector<ViewRef> row = {Expanded{.child = std::move(text)}};
    // The edit button comes before delete and only for cover, rules or other, followed by an 8
    // gap.
    if (hasEditableReason(quib)) {
      row.push_back(TintedIconButton{.icon = AppIcons::edit,
                                     .label = S::of(context).edit(),
                                     .onTap = [&context, record] { openEditor(context, record); },
                                     .key = probeKey("quib_card.status_edit", id)});
      row.push_back(SizedBox{.width = 8});
    }
    // Unlike the menu's delete, this one shows an outcome alert; it is drawn as a small button in
    // the error colour.
    row.push_back(QuibDelete{
        .quib = quib,
        .reportOutcome = true,
        .builder = [id](BuildContext& context, std::function<void()> remove) -> ViewRef {
          const ColorScheme& scheme = Theme::of(context).colorScheme;
          return TextButton{
              .onPressed = std::move(remove),
              .foregroundColor = scheme.onError,
              .backgroundColor = scheme.error,
              .borderRadius = AppStyle::borderS,
              .padding = EdgeInsets::all(6),
              .minHeight = 32,
              .child = Icon{.icon = AppIcons::delete_outline, .size = 18, .semanticLabel = S::of(context).delete_()},
              .key = probeKey("quib_card.status_delete", id)};
        }});
    return Row{.children = std::move(row)};
  }
};

}  // namespace

ViewRef QuibThumbnail::build(BuildContext& context) const {
  const std::string id = engine::textOrEmpty(quib["id"]);
  const Value& user = quib["user"];

  // A null title shows Unnamed; any other value goes through textOrEmpty.
  const std::string title = quib["title"].isNull() ? kUnnamed : engine::textOrEmpty(quib["title"]);
  // From a profile the second line is the description; elsewhere it is the author's name when user
  // is a map, else empty, and cardLines then drops it. Either kind keeps its own text direction
  // and may take two lines.
  const std::string second = source == "profile" ? engine::textOrEmpty(quib["description"])
                             : user.isMap()      ? authorNameOf(user)
                                                 : std::string();
  std::vector<ViewRef> text = cardLines(context, {.title = title,
                                                  .second = second,
                                                  .secondMaxLines = 2,
                                                  .secondIsUserText = true,
                                                  .titleKey = probeKey("quib_card.title", id),
                                                  .secondKey = probeKey("quib_card.subtitle", id)});
  // The badge is appended after the lines from cardLines, so it sits under them in the same
  // column.
  if (ownerView && engine::isTrue(quib["pending_edit"])) {
    text.push_back(SizedBox{.height = 6});
    text.push_back(PendingEditBadge{.key = probeKey("quib_card.pending_edit", id)});
  }

  std::vector<ViewRef> top = {
      CoverPicture{.artworkUrl = engine::optionalText(quib["artwork_url"]), .key = probeKey("quib_card.cover", id)},
      SizedBox{.width = 12},
      Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                               .crossAxisAlignment = CrossAxisAlignment::start,
                               .children = std::move(text)}}};
  // ownerView makes the report flag and the owner's menu exclude each other; the viewer's name
  // comes from AuthState at build time.
  if (!ownerView && showsReport(quib, read<AuthState>(context).userName())) {
    // The card reports by itself; its context is there while it can be tapped.
    top.push_back(SizedBox{.width = 4});
    top.push_back(TintedIconButton{.icon = AppIcons::outlined_flag,
                                   .tooltip = S::of(context).report(),
                                   .onTap = [&context, id] { engine::unawaited(showReportSheet(context, id, "quib")); },
                                   .key = probeKey("quib_card.report", id)});
  }
  if (ownerView) {
    top.push_back(SizedBox{.width = 4});
    top.push_back(OwnerMenu{.quib = quib});
  }

  std::vector<ViewRef> rows = {Row{.children = std::move(top)}};
  // Stats appear only when the record has a stats map; the status row only for the owner and a
  // held-back quib.
  if (quib["stats"].isMap()) {
    rows.push_back(SizedBox{.height = 10});
    rows.push_back(statsRow(quib["stats"], id));
  }
  if (ownerView && isHeldBack(quib)) {
    rows.push_back(SizedBox{.height = 8});
    rows.push_back(StatusRow{.quib = quib});
  }

  // record and list are captured as copies, so a tap plays the data the card was built from.
  const Value record = quib;
  const RecordList list = queue;
  return ThumbnailCard{.onTap = [&context, record, list] { play(context, record, list); },
                       .child = Column{.mainAxisSize = MainAxisSize::min,
                                       .crossAxisAlignment = CrossAxisAlignment::stretch,
                                       .children = std::move(rows)},
                       .key = probeKey("quib_card", id)};
}

}  // namespace quibs
