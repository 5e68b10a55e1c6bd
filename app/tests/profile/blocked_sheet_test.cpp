/*
 * Tests the blocked-accounts sheet: how it renders the User/Blocked reply, how its per-row unblock
 * buttons call User/Block, and how showBlockedSheet presents it. Each test signs in, queues a fake
 * User/Blocked answer with showWith, then builds the sheet. Rows and buttons are found by probe
 * keys built from a record's id. Parameterised suites cover reply shapes, unblock outcomes and
 * window sizes. Each suite has a PrintTo and a name generator that turn a case's name into a
 * gtest-safe identifier.
 */
#include "profile/blocked_sheet.h"

#include <gtest/gtest.h>

#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::replyFixture;

class BlockedSheetTest : public testing::ScreenTest {
 protected:
  // Every test here begins from a signed-in screen.
  BlockedSheetTest() { signIn(); }

  void showWith(testing::FakeAnswer blocked) {
    // The answer is queued before show, because building the sheet sends User/Blocked.
    transport->answer("User/Blocked", std::move(blocked));
    show(blockedSheet());
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // Rows are keyed by "blocked.row" plus the record's id.
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("blocked.row", id))); }
  void unblock(const std::string& id) {
    tester.tap(find::byKey(probeKey("blocked.unblock", id)));
    // A single pump, not a settle, so a test sees the frame right after the tap.
    tester.pump();
  }
};

// Given this list reply, the sheet shows these names and these lines.
struct ListCase {
  const char* name;
  testing::FakeAnswer reply;
  std::vector<std::string> seen;
  std::vector<std::string> notSeen;
};

// Lets gtest print the case's name in failure output instead of the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class BlockedSheetListTest : public BlockedSheetTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(BlockedSheetListTest, ShowsWhatTheServiceSent) {
  showWith(GetParam().reply);
  for (const auto& text : GetParam().seen) EXPECT_TRUE(shows(text)) << text;
  for (const auto& text : GetParam().notSeen) EXPECT_FALSE(shows(text)) << text;
  // Whatever the reply, the loading spinner is gone once the reply is handled.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("blocked.loading"))));
}

// Texts are matched exactly, so the typographic apostrophe must be kept.
const std::string kEmpty = "You haven’t blocked anyone";
const std::string kFailed = "Couldn’t load";

// A name or handle as the rows show it: in its own direction inside any text.

INSTANTIATE_TEST_SUITE_P(
    Replies, BlockedSheetListTest,
    ::testing::Values(
        ListCase{"records",
                 replyFixture("blocked/three_users"),
                 // The name, else the user name; "@" once; a record without id still shows.
                 {"Blocked accounts", "Ann Lee", "@ann", "@bob", "No Id", "@nobody"},
                 {kEmpty, "not a record"}},
        ListCase{
            "no second line for an empty user name", replyFixture("blocked/one_user_no_username"), {"Cleo"}, {"@"}},
        ListCase{"empty list", replyFixture("blocked/none"), {kEmpty}, {}},
        ListCase{"data not a list", replyFixture("blocked/data_not_a_list"), {kEmpty}, {}},
        ListCase{"service error", FakeReply{500, R"({"success":false,"error":"boom"})"}, {kFailed, "Retry"}, {kEmpty}},
        ListCase{
            "connection refused", engine::Error("refused", engine::Error::Kind::socket), {kFailed, "Retry"}, {kEmpty}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names may contain only letters, digits and underscores, so every other character
      // becomes '_'. For example, "service error" becomes "service_error".
      for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(BlockedSheetTest, RetryAfterAFailedLoadShowsTheList) {
  showWith(engine::Error("refused", engine::Error::Kind::socket));
  // The retry's request is answered with the three-user fixture.
  transport->answerOnly("User/Blocked", replyFixture("blocked/three_users"));
  tester.tap(find::text("Retry"));
  // The loop delivers the reply, and the pump rebuilds the sheet with the list.
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(showsRow("u7"));
  EXPECT_FALSE(shows(kFailed));
}

TEST_F(BlockedSheetTest, ShowsASpinnerUntilTheListArrives) {
  // NoAnswer leaves the request pending, so the sheet stays in its loading state.
  showWith(testing::NoAnswer{});
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("blocked.loading"))));
  EXPECT_FALSE(shows(kEmpty));
}

// Given this reply to the unblock, the row goes or stays.
struct UnblockCase {
  const char* name;
  testing::FakeAnswer reply;
  bool rowRemoved;
};

void PrintTo(const UnblockCase& c, std::ostream* out) { *out << c.name; }

class BlockedSheetUnblockTest : public BlockedSheetTest, public ::testing::WithParamInterface<UnblockCase> {};

TEST_P(BlockedSheetUnblockTest, UnblockingRemovesTheRowOnlyWhenTheServiceUnblocked) {
  showWith(replyFixture("blocked/three_users"));
  transport->answer("User/Block", GetParam().reply);
  unblock("u7");
  // Exactly one request goes out for the tap.
  EXPECT_EQ(transport->countSentTo("User/Block"), 1u);
  // Only success with blocked false removes the row. blocked true, success false, or a socket
  // error all keep it.
  EXPECT_EQ(showsRow("u7"), !GetParam().rowRemoved);
  // The other row, id "8", is untouched in every case.
  EXPECT_TRUE(showsRow("8"));
  // A row that stays can be unblocked again: its button is enabled.
  if (!GetParam().rowRemoved) {
    // A second tap sends a second request, which shows the button was enabled again after the
    // reply.
    unblock("u7");
    EXPECT_EQ(transport->countSentTo("User/Block"), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BlockedSheetUnblockTest,
    ::testing::Values(UnblockCase{"unblocked", FakeReply{200, R"({"success":true,"blocked":false})"}, true},
                      UnblockCase{"blocked again", FakeReply{200, R"({"success":true,"blocked":true})"}, false},
                      UnblockCase{"refused", FakeReply{200, R"({"success":false})"}, false},
                      UnblockCase{"failed", engine::Error("refused", engine::Error::Kind::socket), false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(BlockedSheetTest, UnblockingTheLastUserShowsTheEmptyState) {
  showWith(replyFixture("blocked/one_user_no_username"));
  transport->answer("User/Block", FakeReply{200, R"({"success":true,"blocked":false})"});
  // With its only row gone, the sheet falls back to the empty text.
  unblock("u9");
  EXPECT_TRUE(shows(kEmpty));
}

TEST_F(BlockedSheetTest, TwoQuickTapsSendOneRequest) {
  showWith(replyFixture("blocked/three_users"));
  // NoAnswer keeps the first unblock pending, so the row's button stays disabled.
  transport->answer("User/Block", testing::NoAnswer{});
  tester.tap(find::byKey(probeKey("blocked.unblock", "u7")));
  tester.tap(find::byKey(probeKey("blocked.unblock", "u7")));  // the same frame: not disabled yet
  tester.pump();
  unblock("u7");  // a frame later: disabled
  // Three taps on u7 across two frames still make one request.
  EXPECT_EQ(transport->countSentTo("User/Block"), 1u);
  unblock("8");  // another row is an action of its own
  EXPECT_EQ(transport->countSentTo("User/Block"), 2u);
}

TEST_F(BlockedSheetTest, ARecordWithoutIdCannotBeUnblocked) {
  showWith(replyFixture("blocked/three_users"));
  // Tapping the key built from an empty id sends nothing.
  unblock("");
  EXPECT_EQ(transport->countSentTo("User/Block"), 0u);
}

// Given this window, showBlockedSheet opens the sheet in this form.
struct OpenCase {
  const char* name;
  Size window;
  bool dialog;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class BlockedSheetOpenTest : public BlockedSheetTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BlockedSheetOpenTest, OpensAsTheAppsModalAndLoadsEachTime) {
  // The window size decides the form: bottom sheet when compact, dialog when wide.
  tester.setWindowSize(GetParam().window);
  transport->answer("User/Blocked", replyFixture("blocked/three_users"));
  // A single /settings route gives the sheet a routed page to open over. The settings text's
  // context is the one passed in.
  openPath({GoRoute{.path = "/settings",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "settings"}; }}},
           "/settings");
  // Opening twice checks that each opening sends its own User/Blocked request, one and then two in
  // total.
  for (int opening = 1; opening <= 2; ++opening) {
    engine::unawaited(showBlockedSheet(tester.findOne(find::text("settings"))));
    tester.pumpAndSettle();
    EXPECT_TRUE(showsRow("u7"));
    EXPECT_EQ(transport->countSentTo("User/Blocked"), static_cast<std::size_t>(opening));
    EXPECT_EQ(tester.exists(find::byType<Dialog>()), GetParam().dialog);
    const Rect modal =
        GetParam().dialog ? tester.rectOf(find::byType<Dialog>()) : tester.rectOf(find::byType<BottomSheet>());
    // The last row's bottom must sit at least 16 px above the modal's bottom edge.
    EXPECT_GE(modal.bottom - tester.rectOf(find::text("@nobody")).bottom, 16) << "the last row stands off the edge";
    if (!GetParam().dialog) {
      // Only the compact sheet is checked for its top corners being rounded by 20 and its bottom
      // corners left square.
      const Radius top = Radius::circular(20);
      EXPECT_EQ(tester.viewOf<BottomSheet>(find::byType<BottomSheet>()).borderRadius,
                (BorderRadius{.topLeft = top, .topRight = top}));
    }
    // Escape closes either form before the next round.
    tester.sendKey(Keys::escape);
    tester.pumpAndSettle();
    EXPECT_FALSE(shows("Blocked accounts"));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BlockedSheetOpenTest,
                         ::testing::Values(OpenCase{"compact_sheet", testing::kCompactWindow, false},
                                           OpenCase{"wide_dialog", testing::kWideWindow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockedSheetTest, AReplyAfterTheSheetClosedTouchesNothing) {
  showWith(testing::NoAnswer{});
  // Replacing the view disposes the sheet while its request is still pending.
  tester.pumpView(SizedBox{});             // the sheet closes while its list is on the way
  loop.advance(std::chrono::seconds(31));  // the request runs out of time
  tester.pump();
  // The timed-out request must not rebuild the disposed sheet, so the empty text never appears.
  EXPECT_FALSE(shows(kEmpty));
}

}  // namespace
}  // namespace quibs
