/*
 * Builds the settings screen as a readable-width list of groups, and the sheets it opens.
 * SettingsBodyState reads the controllers from the view tree. Each row that shows a setting wraps
 * an ObservableBuilder, so that row rebuilds when its controller's value changes while the rest of
 * the screen stays as it is. Taps call the controllers' setters without awaiting them, open modal
 * sheets (theme, speed, language, update, feedback, sessions, blocked users), or run the
 * confirm-then-act flows for signing out and for deleting the account, with the latter held by a
 * BusyGuard. The account and security groups appear only while AuthState reports a signed-in
 * session.
 */
#include "settings/settings_body.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/value.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/confirm.h"
#include "kit/language_pickers.h"
#include "kit/legal_footer.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/readable_width.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "notifications/notifications.h"
#include "profile/profile.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/session/auth_state.h"
#include "services/settings/language_controller.h"
#include "services/settings/playback_settings_controller.h"
#include "services/settings/theme_controller.h"
#include "settings/feedback_sheet.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"
#include "update/update.h"

namespace quibs {
namespace {

using namespace toolkit;

// The vertical space put between two groups, never before the first.
constexpr double kGroupGap = 24;

// A speed as the settings write it: the shortest decimal that reads back
// as the same number, at least one digit after the point, then "x".
std::string speedText(double speed) { return engine::realToText(speed) + "x"; }

// --- The sheets' rows --------------------------------------------------------

// The drag bar at the top of the theme and speed sheets.
ViewRef sheetHandleBar(BuildContext& context) {
  // The handle is drawn in the secondary colour at a quarter opacity, centred, with 10 above it
  // and 12 below.
  return Center{.child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12},
                                 .child = sheetHandle(Theme::of(context).colorScheme.secondary.withOpacity(0.25))}};
}

// One choice of a sheet: an icon when it has one, its label, and a check
// mark at its end when it is the current choice.
struct SheetOption : StatelessView {
  // Set only by the theme options; the speed options leave it empty and start with their label.
  std::optional<IconData> icon;
  std::string label;
  bool checked = false;
  std::function<void()> onTap;
  Key key;

  // The row is one TextButton, at least 48 high, with rounded corners. The label takes the
  // remaining width and ends in an ellipsis when too long.
  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    std::vector<ViewRef> row;
    if (icon) row.push_back(Icon{.icon = *icon, .size = 22, .color = ink});
    row.push_back(Expanded{.child = Text{.text = label,
                                         .style = {.fontSize = 16, .fontWeight = FontWeight::w400},
                                         .maxLines = 1,
                                         .overflow = engine::TextOverflow::ellipsis}});
    // The check mark goes after the label, only on the current choice.
    if (checked) row.push_back(Icon{.icon = AppIcons::check, .size = 20, .color = ink});
    return TextButton{.onPressed = onTap,
                      .foregroundColor = ink,
                      .borderRadius = BorderRadius::circular(12),
                      .padding = EdgeInsets::symmetric(16, 12),
                      .minHeight = 48,
                      .child = Row{.spacing = 14, .children = std::move(row)}};
  }
};

// Each option is padded 8 on both sides. The column takes only its content's height, so the sheet
// is as tall as its options.
ViewRef sheetColumn(BuildContext& context, std::vector<ViewRef> options) {
  std::vector<ViewRef> children{sheetHandleBar(context)};
  for (ViewRef& option : options)
    children.push_back(Padding{.padding = EdgeInsets::symmetric(8, 0), .child = std::move(option)});
  children.push_back(SizedBox{.height = 12});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = std::move(children)};
}

// --- The theme sheet -----------------------------------------------------------

struct ThemeOption {
  // The icon shown before the option's label.
  IconData icon;
  std::string label;
  // "system", "light" or "dark".
  const char* mode;
};

// Any word other than "light" or "dark" reads as system. The options only ever pass "system",
// "light" or "dark".
ThemeMode themeModeOf(std::string_view word) {
  if (word == "light") return ThemeMode::light;
  if (word == "dark") return ThemeMode::dark;
  return ThemeMode::system;
}

// Rebuilds with the controller's mode, so the check mark moves if the mode changes while the sheet
// is open. The controller is held by pointer, so the one read from the tree must outlive the
// sheet.
ViewRef themeSheet(BuildContext& context) {
  ThemeController* theme = &read<ThemeController>(context);
  return ObservableBuilder<ThemeMode>{
      .observable = &theme->mode,
      .builder = [theme](BuildContext& sheet, const ThemeMode& current, const ViewRef&) -> ViewRef {
        const S& s = S::of(sheet);
        // The labels are read from the sheet's own S, so they follow the language of its context.
        const ThemeOption options[] = {{AppIcons::brightness_auto, s.theme_system(), "system"},
                                       {AppIcons::light_mode, s.theme_light(), "light"},
                                       {AppIcons::dark_mode, s.theme_dark(), "dark"}};
        std::vector<ViewRef> rows;
        for (const ThemeOption& option : options) {
          const ThemeMode mode = themeModeOf(option.mode);
          rows.push_back(SheetOption{.icon = option.icon,
                                     .label = option.label,
                                     .checked = mode == current,
                                     .onTap =
                                         [theme, mode, &sheet] {
                                           // setTheme runs without being awaited, and the sheet is
                                           // popped right away instead of waiting for the setting
                                           // to be stored.
                                           engine::unawaited(theme->setTheme(mode));
                                           Navigator::of(sheet).pop();
                                         },
                                     .key = probeKey("settings.theme_option", option.mode)});
        }
        return sheetColumn(sheet, std::move(rows));
      }};
}

// --- The speed sheet -----------------------------------------------------------

ViewRef speedSheet(BuildContext& context, std::vector<double> speeds) {
  // The same pattern as the theme sheet: the controller is held by pointer and the list rebuilds
  // with its speed.
  PlaybackSettingsController* playback = &read<PlaybackSettingsController>(context);
  return ObservableBuilder<double>{
      .observable = &playback->speed,
      .builder = [playback, speeds](BuildContext& sheet, const double& current, const ViewRef&) -> ViewRef {
        std::vector<ViewRef> rows;
        for (const double speed : speeds) {
          const std::string text = speedText(speed);
          // The speed is compared with ==, so only an option exactly equal to the stored speed
          // gets the check mark.
          rows.push_back(SheetOption{.label = text,
                                     .checked = speed == current,
                                     .onTap =
                                         [playback, speed, &sheet] {
                                           // The speed is set without awaiting it, and the sheet
                                           // closes at once.
                                           engine::unawaited(playback->setSpeed(speed));
                                           Navigator::of(sheet).pop();
                                         },
                                     .key = probeKey("settings.speed_option", text)});
        }
        return sheetColumn(sheet, std::move(rows));
      }};
}

// --- The screen ----------------------------------------------------------------

// Deletes the account and, once the service has, signs out, whether or not
// a page still waits for it: the session of a deleted account is never
// kept. Whether the service deleted it; a failure counts as a refusal.
engine::Future<bool> deleteAccountAndSignOut(ProfileApi api, std::shared_ptr<AuthState> auth) {
  // The api is taken by value and the AuthState by shared pointer, so both stay alive for the
  // logout even if the settings page is gone by then.
  bool deleted = false;
  try {
    deleted = co_await api.deleteAccount();
  } catch (...) {
    // Not deleted, as when the service refuses.
  }
  // Only a confirmed deletion signs out. A refusal or a thrown failure leaves the session as it
  // is.
  if (deleted) co_await auth->logout();
  co_return deleted;
}

// A switch showing `value` as it changes; a flip calls `change` with the
// wanted state.
ViewRef switchRow(engine::Observable<bool>* value, IconData icon, std::string (S::*label)() const,
                  std::function<void(bool)> change, const char* key) {
  // The label is a member-function pointer of S, called on the S of the builder's context, so the
  // label follows language changes.
  return ObservableBuilder<bool>{
      .observable = value, .builder = [=](BuildContext& context, const bool& on, const ViewRef&) -> ViewRef {
        return SettingsToggleRow{
            .icon = icon, .label = (S::of(context).*label)(), .value = on, .onChanged = change, .key = probeKey(key)};
      }};
}

class SettingsBodyState final : public ViewState<SettingsBody> {
 public:
  ViewRef build(BuildContext& context) override {
    // Each build starts a load of the notification settings without waiting for it. The
    // notifications switch shows the controller's enabled value as it changes.
    engine::unawaited(read<NotificationSettingsController>(context).load());
    // watch, not read: the screen rebuilds when the session changes, which adds or removes the
    // account and security groups.
    const bool signedIn = watch<AuthState>(context).isLoggedIn();
    const S& s = S::of(context);

    std::vector<ViewRef> groups;
    if (signedIn) groups.push_back(accountGroup(s));
    groups.push_back(playbackGroup(context, s));
    groups.push_back(applicationGroup(context));
    if (signedIn) groups.push_back(securityGroup(s));

    std::vector<ViewRef> column;
    for (ViewRef& group : groups) {
      // Gaps go only between groups, never before the first.
      if (!column.empty()) column.push_back(SizedBox{.height = kGroupGap});
      column.push_back(std::move(group));
    }
    column.push_back(SizedBox{.height = 8});
    column.push_back(LegalFooter{.showVersion = true});

    // The list is inset by the system padding plus fixed margins: 16 above the content and 24
    // below it.
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    return ReadableList{.top = insets.top + 16,
                        .bottom = insets.bottom + 24,
                        .children = std::move(column),
                        .key = probeKey("settings.list")};
  }

 private:
  ViewRef accountGroup(const S& s) {
    return SettingsGroup{.title = s.account(),
                         .children = {SettingsRow{.icon = AppIcons::person_outline,
                                                  .label = s.edit_profile(),
                                                  .onTap = [this] { goContent(context(), "/profile/edit"); },
                                                  .key = probeKey("settings.edit_profile")}},
                         .key = probeKey("settings.account")};
  }

  ViewRef playbackGroup(BuildContext& context, const S& s) {
    // Held by pointer in the switch handlers, so the controller must outlive the rows.
    PlaybackSettingsController* playback = &read<PlaybackSettingsController>(context);
    return SettingsGroup{
        .title = s.playback(),
        .children = {switchRow(
                         &playback->autoplay, AppIcons::play_circle_outline, &S::autoplay,
                         [playback](bool on) { engine::unawaited(playback->setAutoplay(on)); }, "settings.autoplay"),
                     switchRow(
                         &playback->shuffle, AppIcons::shuffle, &S::shuffle,
                         [playback](bool on) { engine::unawaited(playback->setShuffle(on)); }, "settings.shuffle"),
                     ObservableBuilder<double>{
                         .observable = &playback->speed,
                         .builder = [this](BuildContext& c, const double& speed, const ViewRef&) -> ViewRef {
                           // Only this row rebuilds when the speed changes, and its value shows
                           // the speed's text. A tap opens the speed sheet.
                           return SettingsRow{.icon = AppIcons::speed,
                                              .label = S::of(c).playback_speed(),
                                              .value = speedText(speed),
                                              .onTap = [this] { showSpeedSheet(); },
                                              .key = probeKey("settings.speed")};
                         }}},
        .key = probeKey("settings.playback")};
  }

  // Rebuilt as a whole when the offered update changes.
  ViewRef applicationGroup(BuildContext& context) {
    // The whole group rebuilds when the offered update appears or goes away, so the update row is
    // added or dropped.
    return ObservableBuilder<std::optional<AppUpdate>>{
        .observable = &read<UpdateController>(context).available,
        .builder = [this](BuildContext& c, const std::optional<AppUpdate>& offer, const ViewRef&) -> ViewRef {
          const S& s = S::of(c);
          std::vector<ViewRef> rows;
          if (offer) {
            rows.push_back(SettingsRow{
                .icon = AppIcons::system_update,
                .label = s.update_available(),
                .value = offer->version,
                .onTap = [this, offer = *offer] { engine::unawaited(showUpdateSheet(this->context(), offer)); },
                .key = probeKey("settings.update_available")});
          }
          // Notifications, language, theme and feedback always follow the update row, in this
          // order.
          rows.push_back(notificationsRow(c));
          rows.push_back(languageRow(c));
          rows.push_back(themeRow(c));
          rows.push_back(SettingsRow{.icon = AppIcons::bug_report,
                                     .label = s.feedback_title(),
                                     .onTap = [this] { engine::unawaited(showFeedbackSheet(this->context())); },
                                     .key = probeKey("settings.feedback")});
          return SettingsGroup{.title = s.application(), .children = std::move(rows)};
        },
        .key = probeKey("settings.application")};
  }

  // static: the row needs only the controller, never the state.
  static ViewRef notificationsRow(BuildContext& context) {
    NotificationSettingsController* push = &read<NotificationSettingsController>(context);
    return switchRow(
        &push->enabled, AppIcons::notifications_none, &S::notifications,
        [push](bool on) { engine::unawaited(push->setEnabled(on)); }, "settings.notifications");
  }

  ViewRef languageRow(BuildContext& context) {
    return ObservableBuilder<std::string>{
        .observable = &read<LanguageController>(context).language,
        .builder = [this](BuildContext& c, const std::string& code, const ViewRef&) -> ViewRef {
          return SettingsRow{.icon = AppIcons::language,
                             .label = S::of(c).language(),
                             .value = languageName(c, code),
                             .onTap = [this] { engine::unawaited(chooseLanguage()); },
                             .key = probeKey("settings.language")};
        }};
  }

  ViewRef themeRow(BuildContext& context) {
    return ObservableBuilder<ThemeMode>{
        .observable = &read<ThemeController>(context).mode,
        .builder = [this](BuildContext& c, const ThemeMode& mode, const ViewRef&) -> ViewRef {
          const S& s = S::of(c);
          return SettingsRow{.icon = AppIcons::palette,
                             .label = s.theme(),
                             .value = mode == ThemeMode::light  ? s.theme_light()
                                      : mode == ThemeMode::dark ? s.theme_dark()
                                                                : s.theme_system(),
                             .onTap = [this] { showThemeSheet(); },
                             .key = probeKey("settings.theme")};
        }};
  }

  ViewRef securityGroup(const S& s) {
    return SettingsGroup{.title = s.security(),
                         .children = {SettingsRow{.icon = AppIcons::devices,
                                                  .label = s.devices(),
                                                  .onTap = [this] { engine::unawaited(showSessionsSheet(context())); },
                                                  .key = probeKey("settings.devices")},
                                      SettingsRow{.icon = AppIcons::block,
                                                  .label = s.blocked_users(),
                                                  .onTap = [this] { engine::unawaited(showBlockedSheet(context())); },
                                                  .key = probeKey("settings.blocked_users")},
                                      SettingsRow{.icon = AppIcons::logout,
                                                  .label = s.logout(),
                                                  .onTap = [this] { engine::unawaited(signOut()); },
                                                  .destructive = true,
                                                  .key = probeKey("settings.logout")},
                                      SettingsRow{.icon = AppIcons::delete_outline,
                                                  .label = s.delete_account(),
                                                  .onTap = [this] { engine::unawaited(confirmDeleteAccount()); },
                                                  .destructive = true,
                                                  .key = probeKey("settings.delete_account")}},
                         .key = probeKey("settings.security")};
  }

  void showThemeSheet() {
    // Opened in showAppModal's default shape.
    engine::unawaited(showAppModal(context(), [](BuildContext& c) { return themeSheet(c); }));
  }

  void showSpeedSheet() {
    // Only the sheet's top corners are rounded, at a radius of 16.
    constexpr Radius kTop = Radius::circular(16);
    // The speed list is copied now, so the sheet lists the options as they were when it opened.
    std::vector<double> speeds = read<PlaybackSettingsController>(context()).speeds;
    engine::unawaited(showAppModal(context(),
                                   [speeds = std::move(speeds)](BuildContext& c) { return speedSheet(c, speeds); },
                                   {.sheetShape = BorderRadius{.topLeft = kTop, .topRight = kTop}}));
  }

  engine::Future<void> chooseLanguage() {
    LanguageController& language = read<LanguageController>(context());
    // The picker starts on the current language code.
    const std::optional<std::string> chosen =
        co_await whileMounted(showLanguagePickerSheet(context(), language.language.value()));
    // A cancelled pick (nullopt) or the language already set changes nothing.
    if (!chosen || *chosen == language.language.value()) co_return;
    // setLanguage runs without being awaited; the screen follows the controller.
    engine::unawaited(language.setLanguage(*chosen));
  }

  // Local only: the service is not told.
  engine::Future<void> signOut() {
    const S& s = S::of(context());
    // Named, not a temporary in the co_await expression: GCC 12 destroys
    // such temporaries twice.
    ConfirmationOptions question{.message = s.logout_confirm(), .confirmText = s.logout()};
    // The rest of the flow waits for the user's answer, and anything but a confirmation stops it.
    const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
    if (!confirmed) co_return;
    // The logout is started without waiting, and the router moves to the feed at once.
    engine::unawaited(read<AuthState>(context()).logout());
    Router::of(context()).go("/feed");
  }

  // One at a time: while the question or the deletion runs, a tap asks nothing.
  engine::Future<void> confirmDeleteAccount() {
    // tryHold gives nothing while another hold lives. This hold lasts until the coroutine ends, so
    // it covers both the question and the deletion.
    auto hold = busy_.tryHold();
    if (!hold) co_return;
    const S& s = S::of(context());
    ConfirmationOptions question{.message = s.delete_account_confirm(), .confirmText = s.delete_account()};
    const bool confirmed = co_await whileMounted(showConfirmation(context(), std::move(question)));
    if (!confirmed) co_return;
    // AuthState goes in through shared_from_this, so deleteAccountAndSignOut can keep it for the
    // logout.
    auto deletion =
        deleteAccountAndSignOut(ProfileApi(read<ApiHandler>(context())), read<AuthState>(context()).shared_from_this());
    // A refused or failed deletion shows an error alert and stays on the settings page.
    if (!co_await whileMounted(std::move(deletion))) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).delete_account_failed()));
      co_return;
    }
    // By now the session has already been signed out inside deleteAccountAndSignOut. The router
    // goes to the feed, then the success alert is shown.
    Router::of(context()).go("/feed");
    engine::unawaited(showAlert(context(), AppIcons::check_circle, S::of(context()).delete_account_done()));
  }

  // Shared by every call of confirmDeleteAccount, and lives as long as the state.
  BusyGuard busy_;
};

}  // namespace

// Each SettingsBody gets its own state, with its own BusyGuard.
std::shared_ptr<ViewStateBase> SettingsBody::createState() const { return std::make_shared<SettingsBodyState>(); }

}  // namespace quibs
