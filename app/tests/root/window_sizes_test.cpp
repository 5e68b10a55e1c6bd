// Every window size lays out: the main screens inside the app's shell,
// swept over widths and heights from the runner's least window to
// 2560 × 1440 at device scale 1 and 2, the window resized in place as a user
// drags its edge. At every size no row or column overflows, and what the
// user reaches lies inside the window, clear of the bars and of what floats
// over the page: the player page of the home feed (its title, card,
// controls and actions), the sign-in page, and the now-playing sheet's card
// beside its close button. The sweep takes no pictures; the gallery shows
// the sizes worth looking at (scripts/gallery --sizes=...).
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "kit/probe_key.h"
#include "player/now_playing_sheet.h"
#include "player/quibs_feed.h"
#include "services/audio/play_quibs_in_mini_player.h"
#include "support/shell_test.h"
#include "toolkit/testing/finder.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// The runner's least window (host/linux/host_window.cpp).
constexpr Size kLeastWindow{360, 600};

// Across the layouts' thresholds (the player's 720, the shell's 900) and
// on to 2560 × 1440.
const double kWidths[] = {kLeastWindow.width, 430, 600, 719, 720, 800, 899, 900, 1000, 1280, 1600, 1920, 2560};
const double kHeights[] = {kLeastWindow.height, 720, 900, 1080, 1440};

// Half a pixel of rounding is no overlap.
constexpr double kTolerance = 0.5;

bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right - kTolerance && b.left < a.right - kTolerance && a.top < b.bottom - kTolerance &&
         b.top < a.bottom - kTolerance;
}

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

class WindowSizesTest : public testing::ShellTest {
 protected:
  // The app's own screens on these pages; plain ones elsewhere.
  void openReal(const std::string& path, const std::vector<std::string>& real) {
    RouteStandIns standIns = testing::plainPages();
    for (const std::string& page : real) standIns.erase(page);
    open(path, standIns);
  }

  // Every size at scale 1 and 2, each checked by `check` once laid out (the
  // panel's measured height and the animations that follow it settled).
  template <class Check>
  void sweep(Check check) {
    for (const double ratio : {1.0, 2.0}) {
      tester.setPixelRatio(ratio);
      for (const double width : kWidths) {
        for (const double height : kHeights) {
          const Size window{width, height};
          SCOPED_TRACE(std::to_string(int(width)) + " x " + std::to_string(int(height)) + " @" +
                       std::to_string(int(ratio)) + "x");
          tester.setWindowSize(window);
          loop.runUntilIdle();
          tester.pump();
          tester.pump(500ms);
          tester.pump(500ms);
          EXPECT_EQ(tester.layoutOverflows(), std::vector<std::string>{});
          check(window);
        }
      }
    }
  }

  // The quibs of the feed's fullest page playing in the mini player.
  void playTheFullPage() {
    std::vector<engine::Value> records;
    const engine::Value page = engine::parseJson(testing::replyFixture("home/full_page").body)["data"];
    for (std::size_t i = 0; i < page.size(); ++i) records.push_back(page[i]);
    auto played = playQuibsInMiniPlayer(*services->audio, services->playback, *services->config, Brightness::light,
                                        records, records.front());
    loop.runUntilIdle();
    ASSERT_TRUE(played.isCompleted());
  }

  // What lies over the page: the shell's bars and the home feed's layers.
  std::vector<Rect> obstacles() const {
    std::vector<Rect> found;
    for (const char* element :
         {"shell.top_bar", "shell.tab_bar", "shell.side_bar", "mini_player.bar", "home.tags", "home.search"}) {
      const Finder bar = find::byKey(probeKey(element));
      if (tester.exists(bar)) found.push_back(tester.rectOf(bar));
    }
    return found;
  }

  // `element` (within `scope`) lies in the window and clear of `others`.
  void expectClear(const Finder& element, const std::string& name, Size window, const std::vector<Rect>& others) {
    if (!tester.exists(element)) {
      ADD_FAILURE() << name << " is not shown";
      return;
    }
    const Rect at = tester.rectOf(element);
    EXPECT_TRUE(at.left >= -kTolerance && at.top >= -kTolerance && at.right <= window.width + kTolerance &&
                at.bottom <= window.height + kTolerance)
        << name << " at " << describe(at) << " leaves the window";
    for (const Rect& other : others) {
      EXPECT_FALSE(overlaps(at, other)) << name << " at " << describe(at) << " lies under " << describe(other);
    }
  }
};

TEST_F(WindowSizesTest, TheHomeFeedsPlayerPage) {
  signIn();
  transport->answer("Tags/Feed", testing::replyFixture("home/tags"));
  transport->answer("Quibs/Feed", testing::replyFixture("home/full_page"));
  openReal("/feed", {"/feed"});
  const Finder page = find::byKey(QuibsFeed::pageKey("w1"));
  const auto on = [&](const char* element) { return find::byKey(probeKey(element)).within(page); };
  sweep([&](Size window) {
    const std::vector<Rect> bars = obstacles();
    expectClear(on("player.card"), "the card", window, bars);
    expectClear(on("player.actions"), "the actions", window, bars);
    if (tester.exists(on("player.panel"))) {
      // Compact: the panel reaches under the bars, and scrolls what its
      // content area cannot show.
      expectClear(on("player.panel_content"), "the panel's content", window, bars);
      return;
    }
    expectClear(on("player.info"), "the information column", window, bars);
    std::vector<Rect> controls;
    for (const char* control : {"player.previous", "player.speed", "player.play", "player.shuffle", "player.next"}) {
      expectClear(on(control), control, window, controls);
      controls.push_back(tester.rectOf(on(control)));
    }
  });
}

// A window dragged from wide to compact at once: no frame on the way
// overflows, the first one after the resize included.
TEST_F(WindowSizesTest, TheHomeFeedResizedFromWideToCompactFitsFromItsFirstFrame) {
  signIn();
  transport->answer("Tags/Feed", testing::replyFixture("home/tags"));
  transport->answer("Quibs/Feed", testing::replyFixture("home/full_page"));
  tester.setWindowSize(testing::kWideWindow);
  openReal("/feed", {"/feed"});
  tester.pump(500ms);
  ASSERT_EQ(tester.layoutOverflows(), std::vector<std::string>{});
  tester.setWindowSize(testing::kCompactWindow);
  for (int frame = 1; frame <= 4; ++frame) {
    tester.pump(frame == 1 ? engine::Duration{} : engine::Duration(100ms));
    EXPECT_EQ(tester.layoutOverflows(), std::vector<std::string>{}) << "frame " << frame;
  }
}

TEST_F(WindowSizesTest, TheSignInPage) {
  playTheFullPage();
  openReal("/signin", {"/signin"});
  sweep([&](Size window) { expectClear(find::byKey(probeKey("signin.scroll")), "the page", window, obstacles()); });
}

// The sign-in page keeps clear of the bars: its legal footer lies above the
// mini player and the tab bar, not under them.
TEST_F(WindowSizesTest, TheSignInPagesFooterIsAboveTheBars) {
  tester.setWindowSize(testing::kCompactWindow);
  playTheFullPage();
  openReal("/signin", {"/signin"});
  const Rect terms = tester.rectOf(find::byKey(probeKey("legal.terms")));
  for (const char* bar : {"mini_player.bar", "shell.tab_bar"}) {
    EXPECT_LE(terms.bottom, tester.rectOf(find::byKey(probeKey(bar))).top) << bar;
  }
}

TEST_F(WindowSizesTest, TheNowPlayingSheet) {
  playTheFullPage();
  openReal("/search", {});
  engine::unawaited(showNowPlayingSheet(tester.findOne(find::byKey(probeKey("page", "/search")))));
  settle();
  const Finder page1 = find::byKey(QuibsFeed::pageKey("w1"));
  sweep([&](Size window) {
    std::vector<Rect> above;
    for (const char* element : {"now_playing.close", "now_playing.grab_strip"}) {
      above.push_back(tester.rectOf(find::byKey(probeKey(element))));
    }
    expectClear(find::byKey(probeKey("player.card")).within(page1), "the card", window, above);
  });
}

}  // namespace
}  // namespace quibs
