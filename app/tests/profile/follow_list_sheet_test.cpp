/*
 * Tests the follow-list sheet. The sheet pages through User/Follows for a user id,
 * kFollowListPageSize (thirty) rows at a time, and asks for the next page near the end of the
 * scroll. It also supports pull to refresh, retry after failure, and opening a row's profile. The
 * fixture queues fake replies on the transport in the order they will be used, then builds the
 * sheet with followListSheet or showFollowListSheet. It reads back the offsets of sent requests
 * and the ListView's item count, which includes a spinner row while more may come. Because
 * spinners keep frames coming, tests advance with the fixed pumps in frames() rather than
 * settling.
 */
#include "profile/follow_list_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scrollable.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::replyFixture;

const std::string kEmpty = "Nobody yet";
const std::string kFailed = "Couldn’t load";

// A page of the service's list: users "u<first>" … with user names
// "user<n>" and display names "User <n>".
FakeReply page(int first, int count) {
  // Builds a reply's JSON by hand. page(30, 2) holds users u30 and u31, and page(n, 0) gives an
  // empty data array.
  std::string data;
  for (int n = first; n < first + count; ++n) {
    if (!data.empty()) data += ',';
    data += R"({"id":"u)" + std::to_string(n) + R"(","username":"user)" + std::to_string(n) +
            R"(","display_name":"User )" + std::to_string(n) + R"("})";
  }
  // A successful reply whose data is the array; 200 is the status.
  return FakeReply{200, R"({"success":true,"data":[)" + data + "]}"};
}

class FollowListSheetTest : public testing::ScreenTest {
 protected:
  // The user id "42" reappears as user_id in the first request's parameters.
  void showList(std::string type = "followers") { show(followListSheet("Followers", std::move(type), "42")); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("follows.row", id))); }
  bool showsMoreSpinner() const { return tester.exists(find::byKey(probeKey("follows.more"))); }
  // The list's length: the rows loaded, and one more for the spinner row
  // while more may come. Zero while there is no list.
  int listLength() const {
    if (!tester.exists(list())) return 0;
    // -1 stands for a ListView built without a fixed item count.
    return tester.viewOf<ListView>(list()).itemCount.value_or(-1);
  }

  // The parameters of every list request, in order.
  std::vector<testing::Params> requests() const {
    std::vector<testing::Params> out;
    for (const auto& sent : transport->sent()) {
      // Only User/Follows requests count; anything else the screen sends is skipped.
      if (testing::pathOf(sent) == "User/Follows") out.push_back(testing::paramsOf(sent));
    }
    return out;
  }
  std::vector<std::string> offsets() const {
    std::vector<std::string> out;
    for (const auto& params : requests()) {
      for (const auto& [key, value] : params) {
        // Offsets stay as the strings sent, so expectations compare text like "30".
        if (key == "offset") out.push_back(value);
      }
    }
    return out;
  }

  const Finder list() const { return find::byKey(probeKey("follows.list")); }
  ScrollPosition& position() const {
    // The Scrollable is looked up inside the list, not any other one on screen.
    return tester.stateOf<ScrollableState>(find::byType<Scrollable>().within(list())).position();
  }
  // The mouse wheel turned far down over the list: it stops at the end.
  void wheelToTheEnd() {
    // 100000 px exceeds any list here, so the scroll stops at the maximum extent.
    tester.scrollAt(tester.centerOf(list()), Offset{0, 100000});
    frames();
  }
  void pullToRefresh(const Finder& what) {
    // A 320 px downward drag from the top counts as a pull to refresh.
    tester.drag(what, Offset{0, 320});
    frames();
  }
  // Frames for a while: the spinners keep frames coming, so nothing settles.
  void frames() {
    // Twelve pumps of 100 ms each, 1.2 s in all, give replies and animations time to land.
    for (int i = 0; i < 12; ++i) tester.pump(std::chrono::milliseconds(100));
  }
};

TEST_F(FollowListSheetTest, AsksForTheFirstThirtyOfTheGivenListOfTheGivenUser) {
  for (const std::string type : {"followers", "following"}) {
    // The request is left unanswered so the loading state can be seen.
    transport->answerOnly("User/Follows", testing::NoAnswer{});
    showList(type);
    ASSERT_FALSE(requests().empty());
    EXPECT_EQ(requests().back(),
              (testing::Params{{"user_id", "42"}, {"type", type}, {"offset", "0"}, {"limit", "30"}}));
    EXPECT_TRUE(tester.exists(find::byKey(probeKey("follows.loading")))) << type;
    EXPECT_TRUE(shows("Followers"));
    // Closing between the two types makes each build send its own first request, two in total.
    tester.pumpView(SizedBox{});
  }
  EXPECT_EQ(requests().size(), 2u);
}

// Given a list of this many users, scrolling to the end until nothing more
// comes asks for these offsets, and shows every user once.
struct PagingCase {
  const char* name;
  int users;
  std::vector<std::string> offsets;
};

void PrintTo(const PagingCase& c, std::ostream* out) { *out << c.name; }

class FollowListPagingTest : public FollowListSheetTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(FollowListPagingTest, PagesOfThirtyUntilAShortOne) {
  const int users = GetParam().users;
  // Pages are queued from 0 in steps of 30 up to and including the user count. A multiple of
  // thirty therefore gets a trailing empty page: for 30 users, page(0, 30) then page(30, 0).
  for (int first = 0; first <= users; first += kFollowListPageSize) {
    transport->answer("User/Follows", page(first, std::min(kFollowListPageSize, users - first)));
  }
  showList();
  frames();
  // Five turns are more than any case needs; sixty-five users need two more pages after the first.
  for (int turn = 0; turn < 5; ++turn) wheelToTheEnd();

  // A short page ends paging. Twelve stops after offset 0, thirty needs offset 30 to reach the
  // empty page, and sixty-five stops once offset 60 brings only five.
  EXPECT_EQ(offsets(), GetParam().offsets);
  EXPECT_EQ(listLength(), users) << "every user once, no spinner row";
  EXPECT_TRUE(showsRow("u" + std::to_string(users - 1)));
  EXPECT_FALSE(showsMoreSpinner());
  position().jumpTo(0);
  tester.pump();
  // u0 is still built after jumping back, so loading more never drops earlier rows.
  EXPECT_TRUE(showsRow("u0")) << "rows only grow";
}

INSTANTIATE_TEST_SUITE_P(Lists, FollowListPagingTest,
                         ::testing::Values(PagingCase{"twelve", 12, {"0"}},
                                           PagingCase{"exactly_thirty", 30, {"0", "30"}},
                                           PagingCase{"thirty_one", 31, {"0", "30"}},
                                           PagingCase{"sixty_five", 65, {"0", "30", "60"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowListSheetTest, AFullPageKeepsTheSpinnerRowUntilAShortPageComes) {
  transport->answer("User/Follows", page(0, 30));
  // The second page never answers, so the spinner row stays.
  transport->answer("User/Follows", testing::NoAnswer{});
  showList();
  frames();
  // Thirty rows plus the spinner row.
  EXPECT_EQ(listLength(), 31);
  // 300 px from the end is outside the 200 px trigger, so no second request is sent.
  position().jumpTo(position().maxScrollExtent() - 300);  // not yet near the end
  frames();
  EXPECT_TRUE(showsMoreSpinner());
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0"}));
}

TEST_F(FollowListSheetTest, TheNextPageIsAskedForWithin200PixelsOfTheEnd) {
  transport->answer("User/Follows", page(0, 30));
  transport->answer("User/Follows", page(30, 30));
  showList();
  frames();
  const double end = position().maxScrollExtent();
  // The list must be long enough that the 201 px and 200 px positions both exist.
  ASSERT_GT(end, 400);

  // One pixel outside the trigger distance sends nothing. At exactly 200 px the request goes out,
  // so the bound is inclusive.
  position().jumpTo(end - 201);
  tester.pump();
  EXPECT_EQ(offsets().size(), 1u) << "201 px from the end";

  position().jumpTo(end - 200);
  tester.pump();
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "30"})) << "200 px from the end";
  frames();
  // Sixty rows plus one spinner row, since the second page was also full.
  EXPECT_EQ(listLength(), 61) << "sixty rows and the spinner row";
}

TEST_F(FollowListSheetTest, ScrollingOnWhileAPageIsOnItsWayAsksForItOnce) {
  transport->answer("User/Follows", page(0, 30));
  transport->answer("User/Follows", testing::NoAnswer{});
  showList();
  frames();
  for (int i = 0; i < 3; ++i) {
    // Three 2500 px drags pass the end again and again while the second page is pending. Still
    // only one request for offset 30 is sent.
    tester.drag(list(), Offset{0, -2500});
    frames();
  }
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "30"}));
  EXPECT_EQ(listLength(), 31);
}

// Given this reply to the first page, the sheet shows this.
struct FirstPageCase {
  const char* name;
  testing::FakeAnswer reply;
  std::vector<std::string> seen;
  std::vector<std::string> notSeen;
};

void PrintTo(const FirstPageCase& c, std::ostream* out) { *out << c.name; }

class FollowListFirstPageTest : public FollowListSheetTest, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FollowListFirstPageTest, ShowsTheRowsOrNobodyYetOrTheFailure) {
  transport->answer("User/Follows", GetParam().reply);
  showList();
  frames();
  for (const auto& text : GetParam().seen) EXPECT_TRUE(shows(text)) << text;
  for (const auto& text : GetParam().notSeen) EXPECT_FALSE(shows(text)) << text;
  // Every reply, failing or not, clears the loading spinner.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("follows.loading"))));
  EXPECT_FALSE(showsMoreSpinner()) << "a short first page ends the paging";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FollowListFirstPageTest,
    ::testing::Values(
        // A display name is the title over the "@" name; without one the
        // "@" name is the title; a row with neither has an empty title.
        FirstPageCase{"rows",
                      replyFixture("follow/mixed_users"),
                      {"Ann Lee", "@ann", "@bob", "No Handle", "@cleo"},
                      {kEmpty, "@@bob", "null"}},
        FirstPageCase{"rows without ids", replyFixture("follow/no_ids"), {"@first", "@second"}, {kEmpty}},
        FirstPageCase{"empty list", replyFixture("follow/none"), {kEmpty}, {kFailed}},
        FirstPageCase{"data not a list", replyFixture("follow/data_not_a_list"), {kEmpty}, {"@ann"}},
        FirstPageCase{"refused", replyFixture("follow/refused"), {kEmpty}, {"@ann"}},
        FirstPageCase{
            "service error", FakeReply{500, R"({"success":false,"error":"boom"})"}, {kFailed, "Retry"}, {kEmpty}},
        FirstPageCase{"not json", FakeReply{200, "<html>", "text/html"}, {kFailed, "Retry"}, {kEmpty}},
        FirstPageCase{
            "connection refused", engine::Error("refused", engine::Error::Kind::socket), {kFailed, "Retry"}, {kEmpty}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Any character that is not a letter or digit becomes '_', so "not json" becomes "not_json".
      for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(FollowListSheetTest, RowsWithADisplayNameHaveTheHandleAsASecondLine) {
  transport->answer("User/Follows", replyFixture("follow/mixed_users"));
  showList();
  frames();
  auto linesOf = [&](const std::string& id) {
    // Counts the Text views within the row's key, one per shown line.
    return tester.count(find::byType<Text>().within(find::byKey(probeKey("follows.row", id))));
  };
  EXPECT_EQ(linesOf("u1"), 2u) << "Ann Lee over @ann";
  EXPECT_EQ(linesOf("u2"), 1u) << "an empty display name counts as none";
  EXPECT_EQ(linesOf("4"), 1u) << "a null display name counts as none";
  EXPECT_EQ(linesOf("u3"), 2u) << "No Handle over an empty handle";
  EXPECT_EQ(linesOf("u5"), 1u);
  // A row with neither name nor handle still shows one Text, an empty one.
  EXPECT_EQ(tester.viewOf<Text>(find::byType<Text>().within(find::byKey(probeKey("follows.row", "u5")))).text, "")
      << "neither: an empty title";
}

// The rows fill the sheet's width: Tab reaches each with its ring showing
// whole inside the sheet.
TEST_F(FollowListSheetTest, TabShowsEachRowsRingWhole) {
  tester.platform().setSemanticsEnabled(true);
  transport->answer("User/Follows", replyFixture("follow/mixed_users"));
  showList();
  frames();
  testing::expectTabShowsEachRingDownThePage(tester);
}

TEST_F(FollowListSheetTest, AConnectionFailureAsksTheOfflinePromptFirst) {
  transport->answer("User/Follows", engine::Error("refused", engine::Error::Kind::socket));
  // The single prompt answer, true, retries after the socket error; prompts counts how often the
  // prompt was shown.
  promptAnswers = {true};  // try again: the list comes
  // The retry is answered with three users, a short page, so no spinner row follows.
  transport->answer("User/Follows", page(0, 3));
  showList();
  frames();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(listLength(), 3);
}

// Given the rows shown and this answer to a pull, the sheet shows this.
struct RefreshCase {
  const char* name;
  testing::FakeAnswer first;
  testing::FakeAnswer refreshed;
  // Rows, plus one while more may come.
  int length;
  std::string firstRow;
};

void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class FollowListRefreshTest : public FollowListSheetTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(FollowListRefreshTest, PullingDownAsksForTheFirstPageAgain) {
  transport->answer("User/Follows", GetParam().first);
  transport->answer("User/Follows", GetParam().refreshed);
  showList();
  frames();
  // The list is at its top after the first page, so the drag counts as a pull.
  pullToRefresh(list());

  // The refresh asks for offset 0 again rather than continuing.
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(listLength(), GetParam().length);
  if (!GetParam().firstRow.empty()) {
    EXPECT_TRUE(showsRow(GetParam().firstRow));
  }
  // The empty text appears only when the refresh left no rows.
  EXPECT_EQ(shows(kEmpty), GetParam().length == 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, FollowListRefreshTest,
                         ::testing::Values(
                             // The new page replaces the rows; a full one can be followed further.
                             RefreshCase{"new_short_page_replaces", page(0, 30), page(100, 5), 5, "u100"},
                             RefreshCase{"new_full_page_replaces", page(0, 12), page(100, 30), 31, "u100"},
                             // An empty answer is nobody; a failure keeps what is shown.
                             RefreshCase{"empty_answer_is_nobody", page(0, 12), replyFixture("follow/none"), 0, ""},
                             RefreshCase{"failure_keeps_rows", page(0, 30),
                                         engine::Error("refused", engine::Error::Kind::socket), 31, "u0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowListSheetTest, RetryAfterAFailedFirstPageFillsTheList) {
  transport->answer("User/Follows", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("User/Follows", page(7, 3));
  showList();
  frames();
  tester.tap(find::text("Retry"));
  frames();
  // The failed first page and the retry both ask for offset 0.
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(listLength(), 3);
  EXPECT_TRUE(showsRow("u7"));
  EXPECT_FALSE(shows(kFailed));
}

TEST_F(FollowListSheetTest, APageArrivingAfterARefreshHasTheLastWord) {
  // A refresh may run while a page is on its way; whichever ends last
  // decides. The refresh brings a full page, then the page asked for before
  // it arrives, short: it is added to the refreshed rows and ends the paging.
  transport->answer("User/Follows", page(0, 30));
  // LateReply holds page(30, 5) back for 10 s, so it is still pending when the refresh runs.
  transport->answer("User/Follows", testing::LateReply{std::chrono::seconds(10), page(30, 5)});
  showList();
  frames();
  wheelToTheEnd();
  // The wheel reached the end and asked for offset 30 before the refresh.
  ASSERT_EQ(offsets().size(), 2u);
  transport->answerOnly("User/Follows", page(200, 30));
  // Back at the top, so the drag below counts as a pull.
  position().jumpTo(0);
  tester.pump();
  pullToRefresh(list());
  EXPECT_EQ(listLength(), 31) << "the refreshed rows, more to come";
  EXPECT_TRUE(showsRow("u200"));

  // Ten seconds lets the late page arrive after the refreshed rows.
  tester.pump(std::chrono::seconds(10));
  frames();
  EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "30", "0"}));
  // 30 refreshed rows plus the late 5 make 35. The short page ends paging, so no spinner row
  // follows.
  EXPECT_EQ(listLength(), 35) << "the late page added, no spinner row";
  EXPECT_TRUE(showsRow("u200"));
}

TEST_F(FollowListSheetTest, AReplyAfterTheSheetClosedTouchesNothing) {
  transport->answer("User/Follows", testing::LateReply{std::chrono::seconds(5), replyFixture("follow/none")});
  showList();
  tester.pumpView(SizedBox{});  // the sheet closes while its page is on the way
  // Ten seconds passes the 5 s delay, and the reply must not reach the closed sheet.
  tester.pump(std::chrono::seconds(10));
  EXPECT_FALSE(shows(kEmpty));
}

// The sheet as the profile screen opens it, over a routed page.
class FollowListOpenedTest : public FollowListSheetTest {
 protected:
  void openFromProfile(Size window = testing::kCompactWindow) {
    tester.setWindowSize(window);
    // One route, /:username: "/@demo" gives the username "@demo", and a row's tap pushes "/@bob"
    // onto the same route.
    router = openPath({GoRoute{.path = "/:username",
                               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                 return Text{.text = "profile " + state.pathParameters.at("username")};
                               }}},
                      "/@demo");
    // closed completes when the sheet is dismissed, by a row's tap or by Escape.
    closed = showFollowListSheet(tester.findOne(find::text("profile @demo")), "Following", "following", "7");
    frames();
  }
  std::shared_ptr<Router> router;
  engine::Future<void> closed;
};

TEST_F(FollowListOpenedTest, ATapOnARowClosesTheSheetAndOpensThatProfile) {
  transport->answer("User/Follows", replyFixture("follow/mixed_users"));
  openFromProfile();
  ASSERT_TRUE(shows("Following"));
  tester.tap(find::byKey(probeKey("follows.row", "u2")));
  tester.pumpAndSettle();
  EXPECT_FALSE(shows("Following"));
  EXPECT_TRUE(closed.isCompleted());
  EXPECT_EQ(router->location().toString(), "/@bob");
  EXPECT_TRUE(shows("profile @bob"));
  // The profile page is pushed onto the stack rather than replacing the one below.
  EXPECT_EQ(router->stack().size(), 2u) << "pushed over the profile it came from";
}

TEST_F(FollowListOpenedTest, ARowWithoutAUserNameIgnoresTaps) {
  transport->answer("User/Follows", replyFixture("follow/mixed_users"));
  openFromProfile();
  // Row u3 has an empty handle and u5 has neither name nor handle; taps on both leave the sheet
  // open.
  for (const std::string id : {"u3", "u5"}) {
    tester.tap(find::byKey(probeKey("follows.row", id)));
    frames();
    EXPECT_TRUE(shows("Following")) << id;
    EXPECT_EQ(router->location().toString(), "/@demo") << id;
  }
}

TEST_F(FollowListOpenedTest, TheKeyboardReachesARowAndEnterOpensIt) {
  transport->answer("User/Follows", replyFixture("follow/mixed_users"));
  openFromProfile();
  // The first Tab focuses Ann Lee's row, so Enter opens /@ann.
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::enter);
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/@ann");
}

// Given this window, the sheet opens in this form, within three quarters of
// the window's height.
struct FormCase {
  const char* name;
  Size window;
  bool dialog;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class FollowListFormTest : public FollowListOpenedTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FollowListFormTest, OpensAsTheAppsModalAndLoadsEachTime) {
  transport->answer("User/Follows", page(0, 30));
  for (std::size_t opening = 1; opening <= 2; ++opening) {
    openFromProfile(GetParam().window);
    EXPECT_EQ(tester.exists(find::byType<Dialog>()), GetParam().dialog);
    EXPECT_EQ(tester.exists(find::byType<BottomSheet>()), !GetParam().dialog);
    // Each opening sends one more first-page request: one and then two.
    EXPECT_EQ(offsets().size(), opening);
    // The list stays within three quarters of the window's height in both forms.
    EXPECT_LE(tester.sizeOf(list()).height, 0.75 * GetParam().window.height);
    EXPECT_TRUE(showsRow("u0"));
    tester.sendKey(Keys::escape);
    tester.pumpAndSettle();
    EXPECT_FALSE(shows("Following"));
    // Escape completes the future that showFollowListSheet returned.
    EXPECT_TRUE(closed.isCompleted());
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FollowListFormTest,
                         ::testing::Values(FormCase{"compact_sheet", testing::kCompactWindow, false},
                                           FormCase{"wide_dialog", testing::kWideWindow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
