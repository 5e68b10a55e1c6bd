/*
 * Builds the devices sheet. On its first build the state starts one fetch and keeps it as a
 * future, which LoadView turns into a spinner, the rows, the empty state or the failure. Each
 * row's sign-out, and the "all others" row, first takes a hold in BusyGuard, then asks for
 * confirmation, then calls SessionsApi. While a hold is taken, that button is built without a
 * handler, so a second tap does nothing. A single sign-out changes the shown list in place.
 * Signing out all others or a Retry bumps `generation_` and fetches again behind the spinner,
 * while a pull swaps in a new list without the spinner.
 */
#include "profile/sessions_sheet.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/app_refresh.h"
#include "kit/busy_guard.h"
#include "kit/confirm.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "profile/sessions_api.h"
#include "profile/user_session.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/utils/date_time.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using Sessions = std::vector<UserSession>;

// The spinner's band while the list loads.
constexpr double kLoadingBand = 96;
// The sheet's height cap as a share of the screen height: on an 800 px tall screen, at most 600
// px.
constexpr double kMaxHeightFactor = 0.75;
// This device's icon and label.
constexpr Color kAccentBlue{0xFF4C8DFF};
// The BusyGuard key for signing out all other sessions; single sign-outs use the session's id as
// their key.
constexpr const char* kOthers = "others";

// "None" from the service is a failure here: the sheet offers Retry.
engine::Future<Sessions> fetchSessions(SessionsApi api) {
  std::optional<Sessions> sessions = co_await api.getSessions();
  // Throwing turns the future into an error, which LoadView shows as the failed state with Retry.
  if (!sessions) throw std::runtime_error("the service did not list the sessions");
  co_return std::move(*sessions);
}

// "203.0.113.7 • Berlin, Germany • 3 Mar, 09:05"; the empty parts left out.
std::string subtitleOf(const UserSession& session, std::string_view language) {
  std::vector<std::string> parts;
  if (!session.ip.empty()) parts.push_back(session.ip);
  if (session.location) parts.push_back(*session.location);
  if (session.lastActive) parts.push_back(formatDayMonthTime(*session.lastActive, language));
  std::string joined;
  // The separator goes only between parts: a session with just an address and a last-active time
  // gives those two joined once, and one with none gives the empty text.
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " • ") + part;
  return joined;
}

// One device: its kind, name and details, and this device's mark or the
// button that signs it out.
struct SessionTile : StatelessView {
  UserSession session;
  // Empty: the button shows disabled (its request is out).
  std::function<void()> onRevoke;
  // Its place in the list: the service may list a session twice.
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    // parseUserAgent gives "Web" for every agent other than the app's own, so a phone browser
    // still gets the computer icon; only the iOS and Android apps get the phone.
    const bool phone = session.platform == "iOS" || session.platform == "Android";
    // Without a locale, the default Locale's language code formats the date.
    const std::string language = Localizations::localeOf(context).value_or(Locale{}).languageCode;
    ViewRef trailing;
    // The current session gets a label instead of the sign-out button, so it cannot be signed out
    // from this sheet.
    if (session.isCurrent) {
      trailing = Text{.text = S::of(context).current_device(),
                      .style = {.color = kAccentBlue, .fontSize = 13, .fontWeight = FontWeight::w600}};
    } else {
      trailing = TextButton{.onPressed = onRevoke,
                            .foregroundColor = ink,
                            .borderRadius = BorderRadius::circular(20),
                            .padding = EdgeInsets::all(8),
                            .minHeight = 0,
                            .child = Icon{.icon = AppIcons::logout, .size = 22},
                            .key = probeKey("sessions.revoke", session.id)};
    }
    return Padding{.padding = EdgeInsets{.left = 20, .top = 8, .right = 12, .bottom = 8},
                   .child =
                       Row{.spacing = 16,
                           .children = {Icon{.icon = phone ? AppIcons::smartphone : AppIcons::computer,
                                             .size = 24,
                                             .color = session.isCurrent ? kAccentBlue : ink},
                                        Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                                 .spacing = 2,
                                                                 .children = {Text{.text = session.deviceName,
                                                                                   .style = {.color = ink,
                                                                                             .fontSize = 15,
                                                                                             .fontWeight =
                                                                                                 session.isCurrent ? FontWeight::w600
                                                                                                                   : FontWeight::w400},
                                                                                   .maxLines = 1,
                                                                                   .overflow = TextOverflow::ellipsis},
                                                                              Text{
                                                                                  .text = subtitleOf(session, language),
                                                                                  .style =
                                                                                      {
                                                                                          .color =
                                                                                              theme
                                                                                                  .colorScheme.onSurfaceVariant,
                                                                                          .fontSize = 13},
                                                                                  .maxLines = 2,
                                                                                  .overflow = TextOverflow::ellipsis}}}},
                                        std::move(trailing)}},
                   .key = probeKey("sessions.row", session.id)};
  }
};

struct SessionsSheet : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class SessionsSheetState final : public ViewState<SessionsSheet> {
 public:
  // Fetches once when the state is created; later loads go through loadWithSpinner or refresh.
  void initState() override { sessions_ = fetchSessions(sessionsApi()); }

  ViewRef build(BuildContext& context) override {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // The cap keeps a long list inside the sheet: the Flexible body below takes what the handle,
    // title and bottom gap leave, and the list scrolls within it.
    return ConstrainedBox{
        .constraints = BoxConstraints{.maxHeight = kMaxHeightFactor * MediaQuery::sizeOf(context).height},
        .child =
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {
                       Center{.child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12},
                                               .child = sheetHandle(ink.withOpacity(ink.opacity() * 0.2))}},
                       Padding{.padding = EdgeInsets{.left = 20, .right = 20, .bottom = 8},
                               .child = Text{.text = S::of(context).devices(),
                                             .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w700},
                                             .textAlign = TextAlign::center}},
                       Flexible{.child = body()},
                       SizedBox{.height = 16},
                   }}};
  }

 private:
  // All outcomes of `sessions_` are drawn by this one LoadView, so a change to `sessions_` inside
  // setState is enough to redraw the body.
  ViewRef body() {
    return LoadView<Sessions>{
        .future = sessions_,
        .loaded = [this](BuildContext& context, const Sessions& sessions) { return list(context, sessions); },
        .isEmpty = [](const Sessions& sessions) { return sessions.empty(); },
        .empty = [](BuildContext& context) -> ViewRef {
          return AppEmptyState{.icon = AppIcons::computer,
                               .title = S::of(context).no_active_sessions(),
                               .key = probeKey("sessions.empty")};
        },
        .failed = [this](BuildContext& context) -> ViewRef {
          return AppFailedState{.title = S::of(context).sessions_load_error(),
                                .message = "",
                                .onRetry = [this] { loadWithSpinner(); },
                                .key = probeKey("sessions.failed")};
        },
        .loading = [](BuildContext&) -> ViewRef {
          return AppLoading{.height = kLoadingBand, .key = probeKey("sessions.loading")};
        },
        // A new key forgets the shown list, so a load after signing the
        // others out shows the spinner.
        .key = Key("sessions-" + std::to_string(generation_))};
  }

  // Rebuilt on each setState, so the busy checks here pick up holds taken or released since the
  // last build.
  ViewRef list(BuildContext& context, const Sessions& sessions) {
    std::vector<ViewRef> rows;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
      const UserSession& session = sessions[i];
      std::function<void()> revoke;
      // The handler is left empty while this session's hold is taken; the lambda keeps its own
      // copy of the session, so it does not depend on the list it was built from.
      if (!busy_.isBusy(session.id)) revoke = [this, session] { engine::unawaited(revokeSession(session)); };
      // Keys are list positions, not ids, because the same id can appear in more than one row.
      rows.push_back(SessionTile{.session = session, .onRevoke = std::move(revoke), .key = Key(static_cast<int>(i))});
    }
    // The "all others" row appears only with two or more sessions listed.
    if (sessions.size() >= 2) {
      rows.push_back(SizedBox{.height = 12});
      rows.push_back(revokeOthersRow(context));
    }
    // Always-scrollable physics lets a short list still be pulled to refresh.
    return AppRefresh{.onRefresh = [this] { return refresh(); },
                      .edgeOffset = 0,
                      .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                        .sizing = ViewportSizing::shrinkWrap,
                                        .children = std::move(rows),
                                        .key = probeKey("sessions.list")}};
  }

  ViewRef revokeOthersRow(BuildContext& context) {
    const Color error = Theme::of(context).colorScheme.error;
    std::function<void()> onTap;
    if (!busy_.isBusy(kOthers)) onTap = [this] { engine::unawaited(revokeOthers()); };
    return TextButton{
        .onPressed = std::move(onTap),
        .foregroundColor = error,
        .borderRadius = BorderRadius{},
        .padding = EdgeInsets::symmetric(20, 12),
        .minHeight = 0,
        // The row fills the sheet, which clips it.
        .focusRingInside = true,
        .child = Row{.spacing = 16,
                     .children = {Icon{.icon = AppIcons::logout, .size = 24, .color = error},
                                  Expanded{.child = Text{.text = S::of(context).logout_other_devices(),
                                                         .style = {.color = error, .fontWeight = FontWeight::w600}}}}},
        .key = probeKey("sessions.revoke_others")};
  }

  // The new generation changes the LoadView's key, so the old rows are dropped and the spinner
  // shows until the new fetch ends.
  void loadWithSpinner() {
    setState([&] {
      ++generation_;
      sessions_ = fetchSessions(sessionsApi());
    });
  }

  // A pull: a failure keeps the rows.
  engine::Future<void> refresh() {
    // Only a successful fetch replaces `sessions_`, with an already-completed future;
    // `generation_` stays, so LoadView keeps its key and shows the new rows without the spinner.
    return reload(*this, fetchSessions(sessionsApi()), [this](Sessions sessions) {
      setState([&] { sessions_ = engine::Future<Sessions>::ready(std::move(sessions)); });
    });
  }

  // Takes the session by value, so it stays valid across the awaits below even if the list is
  // rebuilt.
  engine::Future<void> revokeSession(UserSession session) {
    auto hold = busy_.tryHold(session.id);
    // No hold means a sign-out of this session is already under way, and the second tap ends
    // without asking.
    if (!hold) co_return;
    const S& s = S::of(context());
    auto asked = showConfirmation(context(), {.message = s.revoke_session_confirm(), .confirmText = s.logout()});
    // A declined confirmation ends here; the hold is released when `hold` goes out of scope.
    if (!co_await whileMounted(std::move(asked))) co_return;
    setState();  // the row's button shows disabled
    bool revoked = false;
    try {
      // A thrown request leaves `revoked` false, so it ends the same way as a refusal.
      revoked = co_await whileMounted(sessionsApi().revokeSession(session.id));
    } catch (...) {
      // The row stays, as when the service refuses.
    }
    // The hold is released before the rebuild, so the rebuilt row gets its button handler back.
    hold.reset();
    setState([&] {
      // The shown list changes only when the service agreed and a list is actually shown; a
      // pending or failed load is left alone.
      if (!revoked || !sessions_.isCompleted() || sessions_.hasError()) return;
      Sessions sessions = sessions_.value();
      // Removes every row with this id, not just the tapped one, since the service may list a
      // session twice.
      std::erase_if(sessions, [&](const UserSession& shown) { return shown.id == session.id; });
      sessions_ = engine::Future<Sessions>::ready(std::move(sessions));
    });
  }

  // Works like revokeSession, with the shared kOthers hold; on success it reloads the whole list
  // instead of editing it, since the shown list cannot tell which sessions are left.
  engine::Future<void> revokeOthers() {
    auto hold = busy_.tryHold(kOthers);
    if (!hold) co_return;
    const S& s = S::of(context());
    auto asked = showConfirmation(context(), {.message = s.logout_other_devices_confirm(), .confirmText = s.logout()});
    if (!co_await whileMounted(std::move(asked))) co_return;
    setState();
    bool revoked = false;
    try {
      revoked = co_await whileMounted(sessionsApi().revokeOtherSessions());
    } catch (...) {
      // The rows stay, as when the service refuses.
    }
    hold.reset();
    if (revoked) {
      loadWithSpinner();
    } else {
      // Only rebuilds, so the "all others" row gets its handler back now that the hold is
      // released.
      setState();
    }
  }

  // Reads the ApiHandler from the tree on each call, so each request uses the handler the tree
  // provides at that moment.
  SessionsApi sessionsApi() const { return SessionsApi(read<ApiHandler>(context())); }

  engine::Future<Sessions> sessions_;
  int generation_ = 0;
  BusyGuard busy_;
};

// Each sheet gets a new state, so its list, generation and holds start fresh on every opening.
std::shared_ptr<ViewStateBase> SessionsSheet::createState() const { return std::make_shared<SessionsSheetState>(); }

}  // namespace

ViewRef sessionsSheet() { return SessionsSheet{}; }

engine::Future<void> showSessionsSheet(BuildContext& context) {
  // The app's sheet: top corners of 20.
  auto closed = showAppModal(context, [](BuildContext&) { return sessionsSheet(); });
  // Completes only when the modal has closed.
  co_await closed;
}

}  // namespace quibs
