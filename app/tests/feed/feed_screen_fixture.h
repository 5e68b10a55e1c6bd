// The set-up of the tag feed's and the station player's tests: the screen
// test kit with the shared player over a back end that plays nothing
// (NowPlayingTest), play reports forgotten, and the few reads those tests
// share: the pager shown and its pages, what the screen asked the service,
// and a pull on the screen.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "kit/probe_key.h"
#include "player/now_playing_fixture.h"
#include "player/quibs_feed.h"
#include "support/wrapper_test_support.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/testing/finder.h"

namespace quibs::testing {

class FeedScreenTest : public NowPlayingTest {
 protected:
  // Lets the replies land, the screen rebuild and the pager bind the player.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      tester.pump();
    }
  }

  // The pager on screen, or null.
  const QuibsFeed* pager() const {
    if (!tester.exists(toolkit::find::byType<QuibsFeed>())) return nullptr;
    return &tester.viewOf<QuibsFeed>(toolkit::find::byType<QuibsFeed>());
  }
  // The quibs of the pager whose pages are built, in list order.
  std::vector<std::string> pagesBuilt() const {
    std::vector<std::string> ids;
    const QuibsFeed* feed = pager();
    if (!feed || !feed->quibs) return ids;
    for (const engine::Value& quib : *feed->quibs) {
      const std::string id = quib["id"].toText();
      if (tester.exists(toolkit::find::byKey(QuibsFeed::pageKey(id)))) ids.push_back(id);
    }
    return ids;
  }
  // The quib whose page fills the window, or "" when none does.
  std::string pageInView() const {
    for (const std::string& id : pagesBuilt()) {
      const toolkit::Rect page = tester.rectOf(toolkit::find::byKey(QuibsFeed::pageKey(id)));
      if (std::abs(page.top) < 1 && page.height() > 100) return id;
    }
    return "";
  }
  bool showsProbe(const std::string& probe) const { return tester.exists(toolkit::find::byKey(probeKey(probe))); }
  bool shows(const std::string& text) const { return tester.exists(toolkit::find::text(text)); }

  // The parameters of the last request to `path` ("Quibs/Feed").
  Params lastParamsTo(const std::string& path) const {
    for (auto it = transport->sent().rbegin(); it != transport->sent().rend(); ++it) {
      if (pathOf(*it) == path) return paramsOf(*it);
    }
    ADD_FAILURE() << "nothing sent to " << path;
    return {};
  }

  // A touch pull down the middle of the window, released, then the reload
  // let land.
  void pull() {
    auto gesture = tester.startGesture({215, 250});
    for (int i = 0; i < 10; ++i) gesture.moveBy({0, 50});
    tester.pump();
    gesture.up();
    tester.pump();
    tester.pump(std::chrono::milliseconds(200));
    settle();
    tester.pump(std::chrono::milliseconds(500));
    tester.pump(std::chrono::milliseconds(500));
    settle();
  }
  // The pager's own refresh, as its pull-to-refresh runs it, let land.
  void refreshPager() {
    ASSERT_NE(pager(), nullptr);
    ASSERT_TRUE(pager()->onRefresh);
    auto done = pager()->onRefresh();
    settle();
    EXPECT_TRUE(done.isCompleted());
  }
};

inline constexpr const char* kErrorText = "An error occurred. Please try again later.";

}  // namespace quibs::testing
