// Feedback against the stand-in service: a message sent from the settings
// page, signed out, reaches the service with its kind and the diagnostics
// of the running app.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/app_version.h"
#include "engine/platform/os_info.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/probe_key.h"
#include "settings/report_diagnostics.h"
#include "settings/settings_body.h"
#include "support/service_screen_test.h"
#include "toolkit/navigation/router.h"

namespace quibs {
namespace {

using namespace toolkit;

// Adds two lookups on the built screen: the message of any shown Alert, and whether a view with a
// given probe key exists.
class FeedbackEndToEndTest : public testing::ServiceScreenTest {
 protected:
  // Gives nullopt while no Alert is built, so a wait can poll it until the send's answer shows.
  std::optional<std::string> alert() const {
    const auto finder = find::byType<Alert>();
    if (!tester.exists(finder)) return std::nullopt;
    return tester.viewOf<Alert>(finder).message;
  }
  bool exists(std::string_view element) const { return tester.exists(find::byKey(probeKey(element))); }
};

TEST_F(FeedbackEndToEndTest, AMessageFromTheSettingsReachesTheServiceWithItsDiagnostics) {
  // Set before the settings page is built, so the locale the sheet reports later is "sv".
  services->language->language.set("sv");
  tester.setWindowSize({430, 1600});
  auto router =
      openPath({GoRoute{.path = "/settings",
                        .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SettingsBody{}; }}},
               "/settings");
  tester.pumpAndSettle();
  tester.tap(find::byKey(probeKey("settings.feedback")));
  // The diagnostics element appears only once the feedback sheet has opened.
  ASSERT_TRUE(waitFor([&] { return exists("feedback.diagnostics"); }));
  tester.pumpAndSettle();  // the sheet in place
  tester.tap(find::byKey(probeKey("feedback.kind", "idea")));
  // Padded with spaces on both sides; the service must receive the text trimmed to "A darker dark
  // theme".
  tester.enterText(find::byKey(probeKey("feedback.message")), "  A darker dark theme  ");
  tester.pump();
  tester.tap(find::byKey(probeKey("feedback.send")));
  ASSERT_TRUE(waitFor([&] { return alert().has_value(); }));
  EXPECT_EQ(alert(), "Thanks! Message sent");
  tester.pumpAndSettle();
  EXPECT_FALSE(exists("feedback.message")) << "the sheet closed";

  // Each call the service took for this method is recorded with its params and headers; one send
  // must give exactly one record.
  const auto calls = received("Feedback/Create");
  ASSERT_EQ(calls.size(), 1u);
  const engine::Value& params = calls[0]["params"];
  EXPECT_EQ(engine::textOrEmpty(params["kind"]), "idea");
  EXPECT_EQ(engine::textOrEmpty(params["message"]), "A darker dark theme");
  // The version is compared with the text ReportDiagnostics builds from the running app's version,
  // not with a fixed string.
  EXPECT_EQ(engine::textOrEmpty(params["app_version"]), ReportDiagnostics::versionText(engine::appVersion()));
  EXPECT_EQ(engine::textOrEmpty(params["platform"]), "windows");
  EXPECT_EQ(engine::textOrEmpty(params["os_version"]), engine::osInfo().version);
  EXPECT_EQ(engine::textOrEmpty(params["locale"]), "sv");
  EXPECT_EQ(engine::textOrEmpty(params["route"]), "/settings");
  // No sign-in happened in this test, so no authorization header may be present.
  EXPECT_FALSE(engine::isTrue(calls[0]["headers"]["authorization"])) << "sent signed out";
}

}  // namespace
}  // namespace quibs
