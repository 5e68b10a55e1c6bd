// The search page against the stand-in service: the Discover selection on
// opening, and a submitted word that finds a seeded quib ("Morning …"), author ("demo"),
// station ("Morning Mix") and tag ("morning").
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kit/probe_key.h"
#include "search/search_body.h"
#include "support/service_screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

class SearchEndToEndTest : public testing::ServiceScreenTest {
 protected:
  bool showsProbe(const std::string& probe) const { return tester.exists(find::byKey(probeKey(probe))); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
};

TEST_F(SearchEndToEndTest, FindsAQuibAnAuthorAStationAndATag) {
  tester.setWindowSize(testing::kWideWindow);
  show(SearchBody{});
  ASSERT_TRUE(waitFor([&] { return showsProbe("search.discover"); }));
  // The popular searches the service gives for an empty query.
  ASSERT_TRUE(waitFor([&] { return showsProbe("search.suggestions"); }));
  EXPECT_TRUE(shows("Popular searches"));

  tester.enterText(find::byKey(probeKey("search.field")), "mo");
  tester.sendKey(Keys::enter);
  ASSERT_TRUE(waitFor([&] { return showsProbe("search.quibs"); }));
  for (const char* group : {"search.authors", "search.stations", "search.tags"})
    EXPECT_TRUE(showsProbe(group)) << group;
  EXPECT_FALSE(showsProbe("search.discover"));
  EXPECT_TRUE(shows("Demo Listener"));
  EXPECT_TRUE(shows("Morning Mix"));
  EXPECT_TRUE(shows("morning")) << "the tag";
}

}  // namespace
}  // namespace quibs
