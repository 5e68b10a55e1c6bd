// The diagnostics that go with feedback: the version text, the summary line
// with what is missing left out, and what a collection gathers.
#include "settings/report_diagnostics.h"

#include <gtest/gtest.h>

#include "engine/async/event_loop.h"
#include "engine/platform/os_info.h"
#include "patience.h"

namespace quibs {
namespace {

TEST(ReportDiagnosticsTest, VersionTextIsTheVersionAndBuildOrNothingWithoutAVersion) {
  const struct {
    engine::AppVersion version;
    const char* text;
  } cases[] = {{{"1.2.0", "15"}, "1.2.0 (15)"}, {{"1.2.0", ""}, "1.2.0"}, {{"", "15"}, ""}, {{"", ""}, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReportDiagnostics::versionText(c.version), c.text) << c.version.version << "+" << c.version.buildNumber;
  }
}

TEST(ReportDiagnosticsTest, TheSummaryLeavesOutWhatIsEmpty) {
  const struct {
    ReportDiagnostics diagnostics;
    const char* summary;
  } cases[] = {
      {{.appVersion = "1.2.0 (15)", .osVersion = "Windows 11", .locale = "en", .route = "/settings"},
       "Quibs 1.2.0 (15) · windows · Windows 11 · /settings"},
      {{.appVersion = "", .osVersion = "Windows 11", .route = "/feed"}, "windows · Windows 11 · /feed"},
      {{.appVersion = "1.2.0 (15)"}, "Quibs 1.2.0 (15) · windows"},
      {{}, "windows"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.diagnostics.summary(), c.summary);
}

TEST(ReportDiagnosticsTest, CollectGathersThisProgramAndSystemWithTheGivenLanguageAndPage) {
  // A loop on the default clock: collection depends on work that finishes in real time, within the
  // patience limit.
  engine::EventLoop loop;
  auto collected = ReportDiagnostics::collect("pt", "/quib/7");
  ASSERT_TRUE(loop.runUntil([&] { return collected.isCompleted(); }, quibs::testing::kPatience));
  const ReportDiagnostics& d = collected.value();
  EXPECT_EQ(d.appVersion, ReportDiagnostics::versionText(engine::appVersion()));
  // The running program has a version, so its text is not empty.
  EXPECT_FALSE(d.appVersion.empty());
  // collect fills in the platform itself; it is not passed in.
  EXPECT_EQ(d.platform, "windows");
  EXPECT_EQ(d.osVersion, engine::osInfo().version);
  EXPECT_EQ(d.locale, "pt");
  EXPECT_EQ(d.route, "/quib/7");
}

}  // namespace
}  // namespace quibs
