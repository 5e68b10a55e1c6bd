// The settings page: which groups show signed in and out; the push
// setting's read, change and refusal; the update row following the offer;
// the speed, theme and language choices; sign-out and account deletion with
// their confirmations, failures and a page that went meanwhile.
#include "settings/settings_body.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using testing::FakeReply;

// Names each parameterised instance after its case's name field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Replies shared by the tests: a 200 success, a 200 refusal, a 500, and a socket error with no
// reply at all.
const FakeReply kAccepted{200, R"({"success":true})"};
const FakeReply kRefused{200, R"({"success":false})"};
const FakeReply kServerError{500, R"({"success":false,"error":"boom"})"};
const engine::Error kNoConnection("refused", engine::Error::Kind::socket);

// A successful read of the push setting, carrying the given enabled flag.
FakeReply pushReply(bool enabled) {
  return FakeReply{200, std::string(R"({"success":true,"enabled":)") + (enabled ? "true" : "false") + "}"};
}

// The settings page plus two pages it leads to: the feed, reached after sign-out or deletion, and
// the profile editor.
std::vector<RouteBase> routes() {
  const auto page = [](std::string name) {
    return [name](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = name}; };
  };
  return {GoRoute{.path = "/settings",
                  .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SettingsBody{}; }},
          GoRoute{.path = "/feed", .builder = page("feed page")},
          GoRoute{.path = "/profile/edit", .builder = page("editor page")}};
}

class SettingsBodyTest : public testing::ScreenTest {
 protected:
  // Tall enough for every row of the signed-in page.
  static constexpr Size kTallWindow{430, 1600};

  // Sets the tall window before opening, so every row is laid out.
  void open() {
    tester.setWindowSize(kTallWindow);
    router = openPath(routes(), "/settings");
    settle();
  }
  // Leaves the page and opens it anew.
  void reopen() {
    router->go("/feed");
    settle();
    router->go("/settings");
    settle();
  }
  void settle() {
    // Alternates the loop and frames three times, so work that a frame starts and frames that this
    // work schedules both complete.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      tester.pumpAndSettle();
    }
  }
  void tapKey(const std::string& element, const std::string& id = {}) {
    tester.tap(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
    settle();
  }
  // Taps a button of the open confirmation dialog.
  void answerDialog(const std::string& button) {
    // Matches the label only inside the dialog, so a page row with the same text is never tapped.
    tester.tap(find::text(button).within(find::byType<Dialog>()));
    settle();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool has(const std::string& element) const { return tester.exists(find::byKey(probeKey(element))); }
  bool toggle(const std::string& element) const {
    return tester.viewOf<SettingsToggleRow>(find::byKey(probeKey(element))).value;
  }
  std::optional<std::string> value(const std::string& element) const {
    return tester.viewOf<SettingsRow>(find::byKey(probeKey(element))).value;
  }
  // Whether a sheet's option carries the check mark.
  bool checked(const std::string& element, const std::string& id) const {
    // Looks for the check icon only under the option's own key.
    return tester.exists(
        find::descendant(find::byKey(probeKey(element, id)), find::byPredicate("check mark", [](const Node& node) {
                           const Icon* icon = node.view()->as<Icon>();
                           return icon && icon->icon == AppIcons::check;
                         })));
  }
  std::string location() const { return router->location().toString(); }
  // The string the settings store holds for the key, or nullopt when nothing was written.
  std::optional<std::string> stored(const std::string& key) { return settingsStore()->getString(key); }

  std::shared_ptr<Router> router;
};

// --- groups -------------------------------------------------------------------

TEST_F(SettingsBodyTest, AccountAndSecurityShowOnlyWhileSignedIn) {
  const std::vector<std::string> everyone = {"settings.playback", "settings.autoplay",      "settings.shuffle",
                                             "settings.speed",    "settings.notifications", "settings.language",
                                             "settings.theme",    "settings.feedback"};
  const std::vector<std::string> signedInOnly = {
      "settings.account",       "settings.edit_profile", "settings.security",      "settings.devices",
      "settings.blocked_users", "settings.logout",       "settings.delete_account"};
  open();
  for (const auto& key : everyone) EXPECT_TRUE(has(key)) << key;
  for (const auto& key : signedInOnly) EXPECT_FALSE(has(key)) << key;
  EXPECT_TRUE(shows("Terms of Service"));
  EXPECT_FALSE(has("settings.update_available"));

  signIn();
  settle();
  for (const auto& key : everyone) EXPECT_TRUE(has(key)) << key;
  for (const auto& key : signedInOnly) EXPECT_TRUE(has(key)) << key;
  // Top to bottom: Account, Playback, Application, Security, the footer.
  const auto top = [&](const Finder& f) { return tester.rectOf(f).top; };
  EXPECT_LT(top(find::text("ACCOUNT")), top(find::text("PLAYBACK")));
  EXPECT_LT(top(find::text("PLAYBACK")), top(find::text("APPLICATION")));
  EXPECT_LT(top(find::text("APPLICATION")), top(find::text("SECURITY")));
  EXPECT_LT(top(find::text("SECURITY")), top(find::text("Terms of Service")));

  // Devices opens the signed-in devices, which load as the sheet opens.
  tapKey("settings.devices");
  // Any of the four session states is accepted; what matters is that the sheet opened and a
  // sessions request went out.
  EXPECT_TRUE(has("sessions.loading") || has("sessions.list") || has("sessions.empty") || has("sessions.failed"));
  EXPECT_GE(transport->countSentTo("User/Sessions"), 1u);
  tester.sendKey(Keys::escape);
  settle();

  tapKey("settings.edit_profile");
  EXPECT_EQ(location(), "/profile/edit");
}

// --- the push setting ---------------------------------------------------------

// An answer of the service to a change, and whether it took the change.
struct AnswerCase {
  std::string name;
  testing::FakeAnswer answer;
  bool taken;
};
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }

// Shared by the push-change and deletion tests: only the 200 success counts as taken.
const auto kAnswers = ::testing::Values(AnswerCase{"taken", kAccepted, true}, AnswerCase{"refused", kRefused, false},
                                        AnswerCase{"server_error", kServerError, false},
                                        AnswerCase{"no_connection", kNoConnection, false});

class SettingsPushChangeTest : public SettingsBodyTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SettingsPushChangeTest, ASwitchOffIsSentAndPutBackWhenNotTaken) {
  // Answers are used in order; signed out, no read is sent, so this one answers the change.
  transport->answer("User/PushSettings", GetParam().answer);
  open();
  // Signed out, the switch starts on.
  EXPECT_TRUE(toggle("settings.notifications"));
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 0u) << "signed out: nothing is read";

  tapKey("settings.notifications");
  ASSERT_EQ(transport->countSentTo("User/PushSettings"), 1u);
  EXPECT_EQ(transport->sent().back().method, engine::HttpMethod::post);
  // The change is posted with enabled as the string "0".
  EXPECT_NE(transport->sent().back().body.find(R"("enabled":"0")"), std::string::npos) << transport->sent().back().body;
  // When the change is not taken, the switch goes back on; when it is taken, it stays off.
  EXPECT_EQ(toggle("settings.notifications"), !GetParam().taken);
  // No failure escapes as an uncaught error.
  EXPECT_TRUE(uncaught.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsPushChangeTest, kAnswers, caseName<AnswerCase>);

TEST_F(SettingsBodyTest, TheUsersPushSettingIsReadUntilOneReadSucceeds) {
  // Three queued reads: the first fails, the second reads off, the third would read on.
  signIn();
  transport->answer("User/PushSettings", kServerError);
  transport->answer("User/PushSettings", pushReply(false));
  transport->answer("User/PushSettings", pushReply(true));
  open();
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 1u);
  EXPECT_TRUE(toggle("settings.notifications")) << "a failed read keeps what is shown";

  reopen();
  // Reopening reads again only because the first read failed.
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 2u);
  EXPECT_FALSE(toggle("settings.notifications"));
  reopen();
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 2u) << "read once for this user";

  // Signing out forgets it; the next user's own setting is read.
  auto out = services->auth->logout();
  loop.runUntilIdle();
  settle();
  EXPECT_TRUE(toggle("settings.notifications"));
  signIn();
  reopen();
  // The new user's read is sent and gets the third queued answer.
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 3u);
  EXPECT_TRUE(toggle("settings.notifications"));
}

TEST_F(SettingsBodyTest, AReadAnsweredAfterSignOutIsNotTheNextUsersSetting) {
  signIn();
  // The first read answers 5s late; the second would answer at once.
  transport->answer("User/PushSettings", testing::LateReply{5s, pushReply(false)});
  transport->answer("User/PushSettings", pushReply(true));
  open();
  ASSERT_EQ(transport->countSentTo("User/PushSettings"), 1u);
  auto out = services->auth->logout();
  settle();
  // Pumps past the late answer, which arrives after sign-out.
  tester.pump(6s);
  settle();
  EXPECT_TRUE(toggle("settings.notifications")) << "the signed-out user's answer is dropped";

  signIn();
  settle();
  // Signing in while the page is open is enough to send the read.
  EXPECT_EQ(transport->countSentTo("User/PushSettings"), 2u) << "the next user's own read is sent";
  EXPECT_TRUE(toggle("settings.notifications"));
}

// --- the update offer ---------------------------------------------------------

TEST_F(SettingsBodyTest, TheUpdateRowFollowsTheOffer) {
  open();
  EXPECT_FALSE(has("settings.update_available"));
  // Setting an offer adds the row with its version above the notifications row; clearing the offer
  // removes the row.
  services->updates->available.set(AppUpdate{.version = "2.4.0", .channel = "direct", .url = "https://x.test/a"});
  settle();
  ASSERT_TRUE(has("settings.update_available"));
  EXPECT_EQ(value("settings.update_available"), "2.4.0");
  EXPECT_LT(tester.rectOf(find::byKey(probeKey("settings.update_available"))).top,
            tester.rectOf(find::byKey(probeKey("settings.notifications"))).top);
  services->updates->available.set(std::nullopt);
  settle();
  EXPECT_FALSE(has("settings.update_available"));
}

// --- playback -----------------------------------------------------------------

TEST_F(SettingsBodyTest, TheSpeedIsWrittenAsTheShortestDecimalWithAnX) {
  open();
  const std::vector<std::pair<double, std::string>> cases = {
      {1.0, "1.0x"}, {1.25, "1.25x"}, {10.0, "10.0x"}, {0.5, "0.5x"}, {1.3, "1.3x"}};
  for (const auto& [speed, text] : cases) {
    services->playback->speed.set(speed);
    settle();
    EXPECT_EQ(value("settings.speed"), text);
  }
}

TEST_F(SettingsBodyTest, TheSpeedSheetMarksOnlyAnOfferedSpeedAndStoresTheChoice) {
  // 1.3 is not one of the offered speeds, so no option is marked, though the row shows 1.3x.
  services->playback->speed.set(1.3);
  open();
  tapKey("settings.speed");
  // The seven offered speeds, keyed as element, "#", then id.
  for (const char* text : {"0.5x", "1.0x", "1.25x", "1.5x", "2.0x", "5.0x", "10.0x"}) {
    ASSERT_TRUE(has(std::string("settings.speed_option#") + text)) << text;
    EXPECT_FALSE(checked("settings.speed_option", text)) << text;
  }
  EXPECT_EQ(value("settings.speed"), "1.3x");

  tapKey("settings.speed_option", "2.0x");
  EXPECT_FALSE(has("settings.speed_option#2.0x")) << "the sheet closed";
  EXPECT_EQ(services->playback->speed.value(), 2.0);
  EXPECT_EQ(value("settings.speed"), "2.0x");
  // Kept as a double under playback_speed.
  EXPECT_EQ(settingsStore()->getDouble("playback_speed"), 2.0);

  tapKey("settings.speed");
  EXPECT_TRUE(checked("settings.speed_option", "2.0x"));
  EXPECT_FALSE(checked("settings.speed_option", "1.0x"));
}

TEST_F(SettingsBodyTest, TheSwitchesStoreAutoplayAndShuffle) {
  open();
  // Defaults: autoplay on, shuffle off.
  EXPECT_TRUE(toggle("settings.autoplay"));
  EXPECT_FALSE(toggle("settings.shuffle"));
  tapKey("settings.autoplay");
  tapKey("settings.shuffle");
  EXPECT_FALSE(toggle("settings.autoplay"));
  EXPECT_TRUE(toggle("settings.shuffle"));
  EXPECT_EQ(settingsStore()->getBool("playback_autoplay"), false);
  EXPECT_EQ(settingsStore()->getBool("playback_shuffle"), true);
}

// --- theme and language -------------------------------------------------------

TEST_F(SettingsBodyTest, TheThemeSheetMarksTheModeAndSetsTheChosenOne) {
  open();
  EXPECT_EQ(value("settings.theme"), "System");
  // Dark, then light, then back to system, so each option is chosen once and marked once; current
  // tracks which option should carry the mark.
  const std::vector<std::tuple<std::string, ThemeMode, std::string>> choices = {
      {"dark", ThemeMode::dark, "Dark"}, {"light", ThemeMode::light, "Light"}, {"system", ThemeMode::system, "System"}};
  std::string current = "system";
  for (const auto& [word, mode, label] : choices) {
    tapKey("settings.theme");
    for (const char* option : {"system", "light", "dark"})
      EXPECT_EQ(checked("settings.theme_option", option), option == current) << option;
    tapKey("settings.theme_option", word);
    EXPECT_FALSE(has("settings.theme_option#" + word)) << "the sheet closed";
    EXPECT_EQ(services->theme->mode.value(), mode);
    // Stored as the lower-case word under theme_mode.
    EXPECT_EQ(stored("theme_mode"), word);
    EXPECT_EQ(value("settings.theme"), label);
    current = word;
  }
}

TEST_F(SettingsBodyTest, ALanguageIsStoredOnlyWhenItChanges) {
  services->language->language.set("en");
  open();
  EXPECT_EQ(value("settings.language"), "English");

  tapKey("settings.language");
  tapKey("language_picker.row", "en");
  EXPECT_EQ(stored("app_language"), std::nullopt) << "the current language again stores nothing";

  tapKey("settings.language");
  tapKey("language_picker.row", "de");
  EXPECT_EQ(services->language->language.value(), "de");
  EXPECT_EQ(stored("app_language"), "de");
}

// --- sign-out -----------------------------------------------------------------

TEST_F(SettingsBodyTest, SignOutAsksFirstAndThenGoesToTheFeed) {
  signIn();
  open();
  tapKey("settings.logout");
  // The logout row asks first; Cancel leaves the user signed in and on the page.
  EXPECT_TRUE(shows("Are you sure you want to log out?"));
  answerDialog("Cancel");
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_EQ(location(), "/settings");

  tapKey("settings.logout");
  answerDialog("Log Out");
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_EQ(location(), "/feed");
  // Every request sent in this test went to the push setting, so sign-out itself sent nothing.
  EXPECT_EQ(transport->sent().size(), transport->countSentTo("User/PushSettings")) << "the service is not told";
}

TEST_F(SettingsBodyTest, LeavingThePageWhileAskedSignsNobodyOut) {
  signIn();
  open();
  tapKey("settings.logout");
  // Navigates away while the confirmation is still open.
  router->go("/feed");
  settle();
  // The question may outlive the page; its answer no longer counts.
  const Finder confirm = find::text("Log Out").within(find::byType<Dialog>());
  // Answered only if the dialog outlived the page; either way nobody is signed out.
  if (tester.exists(confirm)) answerDialog("Log Out");
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_EQ(location(), "/feed");
}

// --- account deletion ---------------------------------------------------------

class SettingsDeleteTest : public SettingsBodyTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SettingsDeleteTest, DeletesAfterConfirmingOrSaysItFailed) {
  signIn();
  transport->answer("User/DeleteAccount", GetParam().answer);
  open();
  tapKey("settings.delete_account");
  EXPECT_TRUE(shows("Your account, quibs and all related data will be permanently deleted. This cannot be undone."));
  answerDialog("Cancel");
  // Cancelling sends nothing.
  EXPECT_EQ(transport->countSentTo("User/DeleteAccount"), 0u);

  tapKey("settings.delete_account");
  answerDialog("Delete Account");
  EXPECT_EQ(transport->countSentTo("User/DeleteAccount"), 1u);
  EXPECT_EQ(transport->sent().back().method, engine::HttpMethod::post);
  // Taken: signed out, on the feed, told the account was deleted. Otherwise: still signed in,
  // still on settings, and told it failed.
  EXPECT_EQ(services->auth->isLoggedIn(), !GetParam().taken);
  EXPECT_EQ(location(), GetParam().taken ? "/feed" : "/settings");
  EXPECT_EQ(shows("Account deleted"), GetParam().taken);
  EXPECT_EQ(shows("Failed to delete account. Please try again."), !GetParam().taken);
  EXPECT_TRUE(uncaught.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsDeleteTest, kAnswers, caseName<AnswerCase>);

TEST_F(SettingsBodyTest, DeleteAccountCannotBeAskedAgainWhileTheDeletionRuns) {
  signIn();
  // A refusal 30s late keeps the deletion running through the middle of the test.
  transport->answer("User/DeleteAccount", testing::LateReply{30s, kRefused});
  open();
  tapKey("settings.delete_account");
  answerDialog("Delete Account");
  tapKey("settings.delete_account");
  EXPECT_FALSE(tester.exists(find::byType<Dialog>())) << "no second question while the first deletion runs";
  // Pumps at most 31 one-second frames and stops once the failure shows, giving the 30s reply time
  // to arrive.
  for (int second = 0; second < 31 && !shows("Failed to delete account. Please try again."); ++second) {
    tester.pump(1s);
  }
  EXPECT_EQ(transport->countSentTo("User/DeleteAccount"), 1u);
  EXPECT_TRUE(shows("Failed to delete account. Please try again."));

  tapKey("settings.delete_account");
  EXPECT_TRUE(tester.exists(find::byType<Dialog>())) << "asked again once it has ended";
}

// A deleted account's session is never kept, though nothing more shows.
TEST_F(SettingsBodyTest, ADeletionAnsweredAfterThePageWentStillSignsOut) {
  signIn();
  // An accepted deletion answered 30s later, after the page has gone.
  transport->answer("User/DeleteAccount", testing::LateReply{30s, kAccepted});
  open();
  tapKey("settings.delete_account");
  answerDialog("Delete Account");
  router->go("/feed");
  settle();
  // 31s takes the loop past the late reply.
  tester.pump(31s);
  settle();
  EXPECT_EQ(transport->countSentTo("User/DeleteAccount"), 1u);
  EXPECT_FALSE(services->auth->isLoggedIn());
  // The page is gone, so no confirmation shows, yet the session has still been dropped.
  EXPECT_FALSE(shows("Account deleted"));
}

// To assistive technology, in English and in Arabic: the groups' captions
// are headings as written, each toggle row is one switch named by its label
// that a press flips.
class SettingsSemanticsTest : public SettingsBodyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SettingsSemanticsTest, HeadingsAndSwitchesAreNamedAndAct) {
  // Set before open, so the page is built in that language.
  language = GetParam();
  // Semantics are turned on before the page opens, so its tree is built along with it.
  tester.platform().setSemanticsEnabled(true);
  open();
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  const S& s = *S::current();
  // The playback caption has to appear as a heading with its localised text.
  semantics::only(tree, SemanticsRole::heading, s.playback());
  const engine::SemanticsNode& autoplay = semantics::only(tree, SemanticsRole::switchControl, s.autoplay());
  // The switch can be checked and has no child nodes: the row and its switch form one control.
  EXPECT_NE(autoplay.states & engine::kSemanticsCheckable, 0u);
  EXPECT_TRUE(autoplay.children.empty()) << "the row and its switch are one control";
  // Arabic runs right to left, English left to right.
  EXPECT_EQ(autoplay.direction, language == "ar" ? engine::SemanticsTextDirection::rightToLeft
                                                 : engine::SemanticsTextDirection::leftToRight);
  const bool wasOn = (autoplay.states & engine::kSemanticsChecked) != 0;
  // A semantics press flips the switch just as a tap would.
  tester.platform().sendSemanticsAction(autoplay.id, engine::kSemanticsPress);
  settle();
  // Looked up again after the rebuild rather than read from the old node.
  const engine::SemanticsNode& after = semantics::only(tree, SemanticsRole::switchControl, s.autoplay());
  EXPECT_EQ((after.states & engine::kSemanticsChecked) != 0, !wasOn);
}

// Tab reaches every control of the page once, top down, and Shift+Tab
// goes the same way back; the switches are the rows'.
TEST_P(SettingsSemanticsTest, TabReachesEveryControlOnce) {
  language = GetParam();
  tester.platform().setSemanticsEnabled(true);
  open();
  // Returns each control reached, as role then label, in the order Tab reached them.
  const std::vector<std::string> reached = testing::expectTabReachesEveryControlOnce(tester);
  // Signed out, the page has three switches and four buttons in order, then two links in the
  // footer.
  EXPECT_EQ(testing::rolesOf(reached), (std::vector<std::string>{"switch", "switch", "button", "switch", "button",
                                                                 "button", "button", "link", "link"}))
      << ::testing::PrintToString(reached);
  EXPECT_EQ(reached.front(), "switch " + S::current()->autoplay());
}

// Each semantics test runs once in English and once in Arabic.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsSemanticsTest, ::testing::Values("en", "ar"));

}  // namespace
}  // namespace quibs
