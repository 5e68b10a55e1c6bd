// The devices sheet against the stand-in service: the demo account's
// seeded devices beside this one, and one of them signed out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "profile/sessions_api.h"
#include "profile/sessions_sheet.h"
#include "support/service_screen_test.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

// Runs on the service-backed screen kit, reading sessions straight from the service and finding
// each device's row by its probe key.
class SessionsEndToEndTest : public testing::ServiceScreenTest {
 protected:
  std::vector<UserSession> sessions() {
    // An absent list counts as no sessions, so the size checks below fail the test.
    const std::optional<std::vector<UserSession>> listed = await(SessionsApi(api()).getSessions());
    return listed.value_or(std::vector<UserSession>{});
  }
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("sessions.row", id))); }
};

TEST_F(SessionsEndToEndTest, SignsAnotherDeviceOut) {
  signInAsDemo();
  const std::vector<UserSession> before = sessions();
  // Needs this device plus at least one other, or there is nothing to sign out.
  ASSERT_GE(before.size(), 2u);
  std::string other;
  // Any session not marked current will do; with several, the last listed is kept.
  for (const UserSession& session : before) {
    if (!session.isCurrent) other = session.id;
  }
  ASSERT_FALSE(other.empty());

  // The sheet is the only route, so it shows at once at "/".
  openPath(
      {GoRoute{.path = "/", .builder = [](BuildContext&, const RouterState&) -> ViewRef { return sessionsSheet(); }}},
      "/");
  ASSERT_TRUE(waitFor([&] { return showsRow(other); }));
  EXPECT_TRUE(tester.exists(find::text("This device")));

  tester.tap(find::byKey(probeKey("sessions.revoke", other)));
  // Revoking asks first; the row goes only after "Log Out" is tapped.
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("Log Out")); }));
  tester.tap(find::text("Log Out"));
  ASSERT_TRUE(waitFor([&] { return !showsRow(other); }));

  // The service, not just the view, dropped exactly that one session.
  const std::vector<UserSession> after = sessions();
  EXPECT_EQ(after.size(), before.size() - 1);
  for (const UserSession& session : after) EXPECT_NE(session.id, other);
}

}  // namespace
}  // namespace quibs
