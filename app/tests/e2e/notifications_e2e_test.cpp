// Notifications against the stand-in service: the badge polls as the app's
// root runs it, a notification added on the service shows after one poll in
// the banner and in the list the banner opens, and its row opens its quib.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/probe_key.h"
#include "notifications/notification_badge.h"
#include "notifications/notifications_api.h"
#include "root/router.h"
#include "services/utils/text.h"
#include "support/service_screen_test.h"
#include "support/shell_test.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class NotificationsEndToEndTest : public testing::ServiceScreenTest {
 protected:
  bool showsProbe(const std::string& element, const std::string& id = "") const {
    return tester.exists(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
  }
  int unread() const { return services->notifications->unreadCount.value(); }
};

TEST_F(NotificationsEndToEndTest, ANewNotificationShowsAfterOnePollInTheBannerAndTheListAndOpensItsQuib) {
  signInAsDemo();
  RouteStandIns pages = testing::plainPages();
  pages.erase("/notifications");
  const std::shared_ptr<Router> router = openPath(appRoutes(pages), "/feed");
  services->notifications->init();  // as the app's root does at launch

  // The first poll takes what was there at sign-in, without a banner.
  ASSERT_TRUE(waitFor([&] { return unread() == 3; })) << unread();
  EXPECT_FALSE(showsProbe("notification_banner.card"));

  const Value added =
      control("notify", Value::map({{"username", "demo"}, {"type", "like"}, {"source", "bruno"}, {"quib_id", "1001"}}));
  const std::string id = engine::textOrEmpty(added["id"]);
  ASSERT_FALSE(id.empty()) << added.toText();

  tester.pump(NotificationBadge::kPollInterval);
  ASSERT_TRUE(waitFor([&] { return showsProbe("notification_banner.card"); }));
  EXPECT_EQ(unread(), 4);
  EXPECT_TRUE(tester.exists(find::text(isolateDirection("Bruno")))) << "the sender's name heads the banner";

  tester.pump(std::chrono::milliseconds(300));  // slid in
  tester.tap(find::byKey(probeKey("notification_banner.card")));
  ASSERT_TRUE(waitFor([&] { return showsProbe("notifications.row", id); }));
  EXPECT_EQ(router->location().path, "/notifications");
  ASSERT_TRUE(waitFor([&] { return unread() == 0; }));

  // The newest first, with its quib.
  const RecordList items = await(NotificationsApi(api()).getNotifications());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(engine::textOrEmpty(items.front()["id"]), id);
  const std::string shortUrl = engine::textOrEmpty(items.front()["quib"]["short_url"]);
  ASSERT_FALSE(shortUrl.empty());

  tester.tap(find::byKey(probeKey("notifications.row", id)));
  ASSERT_TRUE(waitFor([&] { return router->location().path == "/listen/" + shortUrl; }))
      << router->location().toString();
}

}  // namespace
}  // namespace quibs
