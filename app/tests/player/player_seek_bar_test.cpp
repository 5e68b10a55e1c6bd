/*
 * Tests the player page's seek bar against the shared player over the manual back end. Each test
 * may load items, shows the bar on a routed page 300 wide, then drives position, duration and
 * buffered reports from the back end, or taps and drags on the track. It checks the SeekBar's
 * fields, its time labels and the seeks the back end recorded. Items report 30 s when ready, so a
 * fraction of the track stands for that fraction of 30 s.
 */
#include "player/player_seek_bar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kit/probe_key.h"
#include "player_view_test.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

class PlayerSeekBarTest : public testing::PlayerViewTest {
 protected:
  static constexpr double kWidth = 300;

  void showBar(double scale = 1, double thumbRadius = 10) {
    showOnPage(PlayerSeekBar{.player = &player(), .scale = scale, .thumbRadius = thumbRadius}, kWidth);
  }
  const SeekBar& bar() const { return tester.viewOf<SeekBar>(find::byType<SeekBar>()); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  Rect track() const { return tester.rectOf(find::byKey(probeKey("player.seek"))); }
  // A point on the track at `fraction` of its length.
  Offset at(double fraction) const {
    const Rect r = track();
    return {r.left + fraction * r.width(), r.top + 10};
  }
  engine::Duration lastSeek() const {
    // -1 marks "no seek yet", so a real seek to zero is still told apart.
    return backend->seeks().empty() ? engine::Duration(-1) : backend->seeks().back();
  }
};

TEST_F(PlayerSeekBarTest, ShowsZerosBeforeAnythingIsLoadedAndDoesNotSeek) {
  showBar();
  EXPECT_EQ(bar().position, 0s);
  EXPECT_EQ(bar().duration, 0s);
  // Both labels, position and length, read 0:00 while nothing is loaded.
  EXPECT_EQ(tester.count(find::text("0:00")), 2u);
  tester.tapAt(at(0.5));
  tester.pump();
  EXPECT_TRUE(backend->seeks().empty());
}

TEST_F(PlayerSeekBarTest, ShowsWhatThePlayerReportedBeforeAndAfterItWasShown) {
  loadQueue(1);
  backend->sendPosition(4s);
  loop.runUntilIdle();
  showBar();
  // The reports that came before the bar are not repeated: it starts from
  // the player's values.
  EXPECT_TRUE(shows("0:04"));
  // 0:30 is the length the back end reports once the item is ready.
  EXPECT_TRUE(shows("0:30"));
  backend->sendPosition(12s);
  tester.pump();
  EXPECT_EQ(bar().position, 12s);
  EXPECT_TRUE(shows("0:12"));
  backend->sendDuration(90s);
  tester.pump();
  EXPECT_TRUE(shows("1:30"));
  backend->sendDuration(std::nullopt);  // unknown again
  tester.pump();
  // An unknown duration shows as zero.
  EXPECT_EQ(bar().duration, 0s);
}

TEST_F(PlayerSeekBarTest, ATapSeeksThePlayerThere) {
  loadQueue(1);
  showBar();
  tester.tapAt(at(0.25));
  tester.pump();
  // 0.25 of 30 s is 7.5 s; the tolerance covers where the tap lands, and the label shows 0:07 for
  // it.
  EXPECT_NEAR(std::chrono::duration<double>(lastSeek()).count(), 7.5, 0.15);
  EXPECT_TRUE(shows("0:07"));
}

TEST_F(PlayerSeekBarTest, ADragIsNotPulledBackByPositionReportsAndLandsWhereReleased) {
  loadQueue(1, 0, /*playing=*/true);
  showBar();
  auto drag = tester.startGesture(at(0.1), PointerDeviceKind::mouse);
  drag.moveTo(at(0.5));
  tester.pump();
  // Half the track while held: 15 s, shown before any seek.
  EXPECT_TRUE(shows("0:15"));
  // Playback goes on while the thumb is held.
  for (int second = 1; second <= 3; ++second) {
    backend->sendPosition(std::chrono::seconds(second));
    tester.pump();
    EXPECT_TRUE(shows("0:15")) << "after a report of " << second << " s";
    EXPECT_TRUE(backend->seeks().empty()) << "no seek before the release";
  }
  drag.moveTo(at(0.75));
  tester.pump();
  drag.up();
  tester.pump();
  ASSERT_EQ(backend->seeks().size(), 1u);
  // A single seek on release, at 0.75 × 30 = 22.5 s.
  EXPECT_NEAR(std::chrono::duration<double>(lastSeek()).count(), 22.5, 0.15);
  // Right after the release the bar stays where the thumb was let go.
  EXPECT_TRUE(shows("0:22"));
  // 0:03, the last position reported during the drag, does not pull the thumb back.
  EXPECT_FALSE(shows("0:03"));
  EXPECT_NEAR(std::chrono::duration<double>(bar().position).count(), 22.5, 0.15);
}

TEST_F(PlayerSeekBarTest, TakesTheInkColoursAndThePagesScale) {
  struct Case {
    Brightness brightness;
    double scale;
    double thumb;
  };
  for (const Case& c :
       {Case{Brightness::light, 1, 10}, Case{Brightness::dark, 1.6, 1.6 * 8}, Case{Brightness::light, 0.8, 0.8 * 10}}) {
    brightness = c.brightness;
    showBar(c.scale, c.thumb);
    // The ink is the theme's secondary colour; the unplayed and buffered parts are that ink at
    // alpha 100 and 50.
    const Color ink = (c.brightness == Brightness::dark ? darkTheme() : lightTheme()).colorScheme.secondary;
    const SeekBar& shown = bar();
    EXPECT_EQ(shown.activeColor, ink);
    EXPECT_EQ(shown.inactiveColor, ink.withAlpha(100));
    EXPECT_EQ(shown.bufferedColor, ink.withAlpha(50));
    // Bar height and label size follow the scale: at 1.6 the bar is 3.2 high and the labels 19.2;
    // the halo stays 30.
    EXPECT_DOUBLE_EQ(shown.barHeight, 2 * c.scale);
    EXPECT_DOUBLE_EQ(shown.thumbRadius, c.thumb);
    EXPECT_DOUBLE_EQ(shown.haloRadius, 30);
    EXPECT_EQ(shown.labels, SeekLabels::shown);
    EXPECT_EQ(shown.labelStyle.color, ink);
    EXPECT_DOUBLE_EQ(shown.labelStyle.fontSize.value_or(0), 12 * c.scale);
    EXPECT_EQ(shown.labelStyle.fontWeight, FontWeight::w600);
  }
}

TEST_F(PlayerSeekBarTest, ShowsTheBufferedPart) {
  loadQueue(1, 0, /*playing=*/true);
  showBar();
  backend->sendBufferedPosition(18s);
  tester.pump();
  EXPECT_EQ(bar().bufferedPosition, 18s);
  // Buffered reports leave the 30 s duration as reported when ready.
  EXPECT_EQ(bar().duration, 30s);
}

}  // namespace
}  // namespace quibs
