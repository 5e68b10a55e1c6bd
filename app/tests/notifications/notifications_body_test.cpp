// The notifications page: what opening it asks and sends, what each reply
// shows, where a row leads, and the pull that loads again.
#include "notifications/notifications_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/error.h"
#include "kit/probe_key.h"
#include "services/utils/text.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "support/wrapper_test_support.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::Params;
using testing::replyFixture;

FakeReply notificationsReply(const std::string& name) { return replyFixture("notifications/" + name); }

// Each page the list leads to shows where it is.
RouteViewBuilder page(std::string name) {
  return [name](BuildContext&, const RouterState& state) -> ViewRef {
    return Text{.text = name + " " + state.uri.toString()};
  };
}

std::vector<RouteBase> routes() {
  return {GoRoute{.path = "/notifications",
                  .builder = [](BuildContext&, const RouterState&) -> ViewRef { return NotificationsBody{}; }},
          GoRoute{.path = "/listen/:shortUrl", .builder = page("quib")},
          GoRoute{.path = "/:username", .builder = page("profile")}};
}

class NotificationsBodyTest : public testing::ScreenTest {
 protected:
  NotificationsBodyTest() { signIn(); }

  void open() {
    router = openPath(routes(), "/notifications");
    settle();
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      tester.pumpAndSettle();
    }
  }
  void pull() {
    tester.fling(find::byType<NotificationsBody>(), {0, 400}, 1200);
    settle();
  }
  void setUnread(int count) { services->notifications->unreadCount.set(count); }
  int unread() const { return services->notifications->unreadCount.value(); }

  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("notifications.row", id))); }
  FontWeight weightOf(const std::string& heading) const {
    return tester.viewOf<Text>(find::text(isolateDirection(heading))).style.fontWeight.value_or(FontWeight::w400);
  }
  std::string location() const { return router->location().toString(); }

  std::shared_ptr<Router> router;
};

TEST_F(NotificationsBodyTest, OpeningListsTheRowsClearsTheCountAndMarksThemRead) {
  setUnread(3);
  transport->answer("Notifications/Feed", notificationsReply("list"));
  open();

  ASSERT_EQ(transport->countSentTo("Notifications/Feed"), 1u);
  EXPECT_EQ(testing::paramsOf(transport->sent().front()), (Params{{"limit", "20"}, {"page", "1"}}));
  EXPECT_EQ(unread(), 0);
  EXPECT_EQ(transport->countSentTo("Notifications/Read"), 1u);

  // In the order received, each with its heading and age.
  std::vector<double> tops;
  for (const char* id : {"n5", "n4", "n3", "n2", "n1"}) {
    ASSERT_TRUE(showsRow(id)) << id;
    tops.push_back(tester.rectOf(find::byKey(probeKey("notifications.row", id))).top);
  }
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  for (const char* heading : {"Rough cut", "Ann Lee", "@bob", "First light", "Quibs"}) {
    EXPECT_TRUE(shows(isolateDirection(heading))) << heading;
  }
  EXPECT_TRUE(shows("1h"));
  EXPECT_TRUE(shows("5m"));
  EXPECT_TRUE(shows("2d"));

  // Unread rows stand out; a missing `is_read` reads as read.
  EXPECT_EQ(weightOf("Rough cut"), FontWeight::w600);
  EXPECT_EQ(weightOf("Ann Lee"), FontWeight::w600);
  EXPECT_EQ(weightOf("@bob"), FontWeight::w500);
  EXPECT_EQ(weightOf("First light"), FontWeight::w500);
}

TEST_F(NotificationsBodyTest, OnlyReadRowsClearTheCountButSendNoRead) {
  setUnread(2);
  transport->answer("Notifications/Feed", notificationsReply("all_read"));
  open();
  EXPECT_TRUE(showsRow("n3"));
  EXPECT_EQ(unread(), 0);
  EXPECT_EQ(transport->countSentTo("Notifications/Read"), 0u);
}

struct FailedCase {
  const char* name;
  std::variant<FakeReply, engine::Error> reply;
};

class NotificationsFailedLoadTest : public NotificationsBodyTest, public ::testing::WithParamInterface<FailedCase> {};

// No error text: whatever went wrong reads as no notifications, which a pull
// loads again.
TEST_P(NotificationsFailedLoadTest, ShowsNoNotificationsYetAndStillClearsTheCount) {
  setUnread(4);
  std::visit([this](const auto& reply) { transport->answer("Notifications/Feed", reply); }, GetParam().reply);
  transport->answer("Notifications/Feed", notificationsReply("all_read"));
  open();
  EXPECT_TRUE(shows("No notifications yet"));
  EXPECT_EQ(unread(), 0);
  EXPECT_EQ(transport->countSentTo("Notifications/Read"), 0u);

  pull();
  EXPECT_TRUE(showsRow("n3"));
  EXPECT_FALSE(shows("No notifications yet"));
}

INSTANTIATE_TEST_SUITE_P(Replies, NotificationsFailedLoadTest,
                         ::testing::Values(FailedCase{"empty", notificationsReply("empty")},
                                           FailedCase{"refused", FakeReply{200, R"({"success":false,"error":"nope"})"}},
                                           FailedCase{"server_error", FakeReply{500, R"({"success":false})"}},
                                           FailedCase{"no_connection",
                                                      engine::Error("refused", engine::Error::Kind::socket)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TapCase {
  const char* row;
  // Where the router is afterwards; none: still on the list.
  std::optional<std::string> location;
  bool canPopBack = true;
};

class NotificationsTapTest : public NotificationsBodyTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(NotificationsTapTest, ARowLeadsToItsQuibTheOwnProfileOrTheSender) {
  transport->answer("Notifications/Feed", notificationsReply("list"));
  open();
  tester.tap(find::byKey(probeKey("notifications.row", GetParam().row)));
  settle();
  EXPECT_EQ(location(), GetParam().location.value_or("/notifications"));
  if (GetParam().location) {
    EXPECT_EQ(router->canPop(), GetParam().canPopBack);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, NotificationsTapTest,
                         ::testing::Values(
                             // A rejection goes to the own profile, in place of the list, though it names a quib.
                             TapCase{"n5", "/profile", false},
                             // The quib before its sender.
                             TapCase{"n4", "/listen/q1"},
                             // The sender, with one "@".
                             TapCase{"n3", "/@bob"},
                             // Neither a quib's address nor a sender.
                             TapCase{"n2", std::nullopt}, TapCase{"n1", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.row); });

// The rows fill the screen's width: Tab reaches each row that leads
// somewhere with its ring showing whole inside the screen.
TEST_F(NotificationsBodyTest, TabShowsEachRowsRingWhole) {
  tester.platform().setSemanticsEnabled(true);
  transport->answer("Notifications/Feed", notificationsReply("list"));
  open();
  testing::expectTabShowsEachRingDownThePage(tester);
}

TEST_F(NotificationsBodyTest, APullShowsTheNewRowsUnreadWithoutClearingOrMarking) {
  transport->answer("Notifications/Feed", notificationsReply("all_read"));
  transport->answer("Notifications/Feed", notificationsReply("list"));
  transport->answer("Notifications/Feed", FakeReply{500, R"({"success":false})"});
  open();
  setUnread(2);  // the badge polled meanwhile

  pull();
  EXPECT_EQ(weightOf("Ann Lee"), FontWeight::w600);
  EXPECT_EQ(unread(), 2);
  EXPECT_EQ(transport->countSentTo("Notifications/Read"), 0u);

  pull();  // failed: the list goes, as a failed first load
  EXPECT_TRUE(shows("No notifications yet"));
}

}  // namespace
}  // namespace quibs
