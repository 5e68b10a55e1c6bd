// The devices sheet: what each list reply shows, the failure and its retry,
// the pull, and signing one device or all others out.
#include "profile/sessions_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/error.h"
#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "support/wrapper_test_support.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::replyFixture;

// Reply bodies are read from fixtures under "sessions/".
FakeReply sessionsReply(const std::string& name) { return replyFixture("sessions/" + name); }
const FakeReply kRefused{200, R"({"success":false})"};
const FakeReply kDone{200, R"({"success":true})"};

const std::string kOthers = "Log out other devices";

class SessionsSheetTest : public testing::ScreenTest {
 protected:
  SessionsSheetTest() { signIn(); }

  // The sheet on a page of the app's root navigator, where its
  // confirmations open.
  void open() {
    // A single root route places the sheet on the app's root navigator, where its confirmation
    // dialogs open.
    openPath(
        {GoRoute{.path = "/", .builder = [](BuildContext&, const RouterState&) -> ViewRef { return sessionsSheet(); }}},
        "/");
    settle();
  }
  // Each round runs queued loop work, so replies arrive, then settles frames so the widgets
  // rebuild. Three rounds let a chain such as confirm, revoke and reload finish.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      tester.pumpAndSettle();
    }
  }
  void tapAndSettle(const Finder& finder) {
    tester.tap(finder);
    settle();
  }
  void pull() {
    // A downward fling on the list pulls to refresh and sends another User/Sessions.
    tester.fling(find::byKey(probeKey("sessions.list")), {0, 400}, 1200);
    settle();
  }

  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("sessions.row", id))); }
  // Counting matters because the "four" fixture lists s2 twice.
  std::size_t rowsOf(const std::string& id) const { return tester.count(find::byKey(probeKey("sessions.row", id))); }
};

TEST_F(SessionsSheetTest, ListsTheDevicesWithThisOneMarkedAndTheirDetails) {
  transport->answer("User/Sessions", sessionsReply("four"));
  open();
  EXPECT_TRUE(shows("Devices"));
  // s1 is the current device, so it is marked "This device" and has no sign-out button.
  for (const char* id : {"s1", "s2", "s3"}) EXPECT_TRUE(showsRow(id)) << id;
  EXPECT_TRUE(shows("This device"));
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("sessions.revoke", "s1")))) << "this device cannot sign out here";
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("sessions.revoke", "s3"))));
  // Device and platform are joined into one line.
  EXPECT_TRUE(shows("Firefox • Linux"));
  EXPECT_TRUE(shows("iPhone / iPad"));
  // The local time of the service's zoneless text; no empty parts.
  EXPECT_TRUE(shows("203.0.113.7 • Berlin, Germany • 3 Mar, 09:05"));
  EXPECT_TRUE(shows("198.51.100.2 • Japan • 10 Jan, 18:30"));
  EXPECT_TRUE(shows("192.0.2.9"));
  EXPECT_TRUE(shows(kOthers));
}

// The last row fills the sheet's width: Tab reaches each sign-out with
// its ring showing whole inside the sheet.
TEST_F(SessionsSheetTest, TabShowsEachRingWhole) {
  // Semantics must be on for the Tab walk to find the focus rings.
  tester.platform().setSemanticsEnabled(true);
  transport->answer("User/Sessions", sessionsReply("four"));
  open();
  testing::expectTabShowsEachRingDownThePage(tester);
}

struct ListCase {
  const char* name;
  testing::FakeAnswer reply;
  std::vector<std::string> seen;
  std::vector<std::string> notSeen;
};

class SessionsSheetListTest : public SessionsSheetTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SessionsSheetListTest, ShowsWhatTheServiceSent) {
  transport->answer("User/Sessions", GetParam().reply);
  open();
  // seen texts must all show; notSeen texts must all be absent.
  for (const auto& text : GetParam().seen) EXPECT_TRUE(shows(text)) << text;
  for (const auto& text : GetParam().notSeen) EXPECT_FALSE(shows(text)) << text;
}

const std::string kLoadError = "Couldn't load devices. Please try again.";

// The "Log out other devices" row appears only when other devices exist, current or not. A refusal
// shows the error and Retry, never the empty-list text.
INSTANTIATE_TEST_SUITE_P(
    Replies, SessionsSheetListTest,
    ::testing::Values(
        // One device: nothing else to sign out.
        ListCase{"this_device_alone", sessionsReply("this_device"), {"This device"}, {kOthers}},
        // Two others, neither this one: the row still shows.
        ListCase{"two_others", sessionsReply("two_others"), {kOthers, "Quibs Web"}, {"This device"}},
        ListCase{"empty", FakeReply{200, R"({"success":true,"data":[]})"}, {"No active sessions"}, {kOthers}},
        ListCase{"refused", kRefused, {kLoadError, "Retry"}, {"No active sessions"}},
        ListCase{"no_connection", engine::Error("refused", engine::Error::Kind::socket), {kLoadError, "Retry"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionsSheetTest, RetryAfterAFailedLoadShowsTheSpinnerThenTheList) {
  transport->answer("User/Sessions", kRefused);
  // The retry's request is left pending, so the spinner stays up to be seen.
  transport->answer("User/Sessions", testing::NoAnswer{});
  open();
  tester.tap(find::text("Retry"));
  // One frame: settling would not end while the request stays pending.
  tester.pump();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("sessions.loading"))));
  EXPECT_FALSE(shows(kLoadError));
}

TEST_F(SessionsSheetTest, AFailedPullKeepsTheRowsWithoutAMessage) {
  transport->answer("User/Sessions", sessionsReply("two_others"));
  // The pull gets a socket error; the first list must survive it.
  transport->answer("User/Sessions", engine::Error("refused", engine::Error::Kind::socket));
  open();
  pull();
  EXPECT_EQ(transport->countSentTo("User/Sessions"), 2u);
  EXPECT_TRUE(showsRow("s3"));
  EXPECT_FALSE(shows(kLoadError));
}

// Given this answer to the confirmation and to the request, these rows stay.
struct RevokeCase {
  const char* name;
  bool confirm;
  testing::FakeAnswer reply;
  // removed says whether s2's rows are gone afterwards.
  bool removed;
};

class SessionsRevokeTest : public SessionsSheetTest, public ::testing::WithParamInterface<RevokeCase> {};

TEST_P(SessionsRevokeTest, SigningADeviceOutAsksAndRemovesEveryRowOfIt) {
  transport->answer("User/Sessions", sessionsReply("four"));
  transport->answer("User/RevokeSession", GetParam().reply);
  open();
  // Both rows share id s2; revoking one must remove every row with that id.
  ASSERT_EQ(rowsOf("s2"), 2u);
  const auto buttons = tester.findAll(find::byKey(probeKey("sessions.revoke", "s2")));
  ASSERT_EQ(buttons.size(), 2u);
  // The predicate compares node identity, so only the first of the two equal-keyed buttons is
  // tapped.
  tapAndSettle(find::byPredicate("the first s2 row's button",
                                 [first = buttons[0]](const Node& node) { return &node == first; }));
  ASSERT_TRUE(shows("Log out on this device?"));
  tapAndSettle(find::text(GetParam().confirm ? "Log Out" : "Cancel"));

  // Cancel sends nothing; confirming sends exactly one request.
  EXPECT_EQ(transport->countSentTo("User/RevokeSession"), GetParam().confirm ? 1u : 0u);
  if (GetParam().confirm) {
    EXPECT_EQ(testing::paramsOf(transport->sent().back()), (testing::Params{{"session_id", "s2"}}));
  }
  // Only a successful revoke removes the rows. A refusal, a failed connection or a cancel keeps
  // both.
  EXPECT_EQ(rowsOf("s2"), GetParam().removed ? 0u : 2u);
  EXPECT_TRUE(showsRow("s3"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SessionsRevokeTest,
    ::testing::Values(RevokeCase{"signed_out", true, kDone, true}, RevokeCase{"refused", true, kRefused, false},
                      RevokeCase{"failed", true, engine::Error("refused", engine::Error::Kind::socket), false},
                      RevokeCase{"cancelled", false, kDone, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionsSheetTest, SigningTheOthersOutShowsTheSpinnerThenTheNewList) {
  transport->answer("User/Sessions", sessionsReply("four"));
  transport->answer("User/RevokeOtherSessions", kDone);
  // Queued in order: the first list, the revoke's success, then a reload left pending.
  transport->answer("User/Sessions", testing::NoAnswer{});
  open();
  tapAndSettle(find::text(kOthers));
  ASSERT_TRUE(shows("Log out on all devices except this one?"));
  tester.tap(find::text("Log Out"));
  // Single frames rather than settling, so the pending reload's spinner is still showing when
  // checked.
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    tester.pump();
  }
  EXPECT_EQ(transport->countSentTo("User/RevokeOtherSessions"), 1u);
  // A successful revoke of the others is followed by a fresh list request.
  EXPECT_EQ(transport->countSentTo("User/Sessions"), 2u);
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("sessions.loading"))));
  EXPECT_FALSE(showsRow("s3")) << "the old list goes";
}

TEST_F(SessionsSheetTest, ARefusalToSignTheOthersOutKeepsTheList) {
  transport->answer("User/Sessions", sessionsReply("four"));
  transport->answer("User/RevokeOtherSessions", kRefused);
  open();
  tapAndSettle(find::text(kOthers));
  tapAndSettle(find::text("Log Out"));
  // After a refusal no reload is sent and the old rows stay.
  EXPECT_EQ(transport->countSentTo("User/Sessions"), 1u);
  EXPECT_TRUE(showsRow("s3"));
}

}  // namespace
}  // namespace quibs
