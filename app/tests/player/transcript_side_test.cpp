/*
 * Tests the player's transcript side. activeTranscriptLine picks the line being spoken from a list
 * of {t, text} values and a playback position. The TranscriptSide view shows those lines in a
 * scrollable column. Each view test puts the side in a centred, fixed-size box inside a gesture
 * detector that counts card taps. It then reports positions through the fake backend and reads
 * sizes, scroll offsets and seeks back through the tester.
 */
#include "player/transcript_side.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "player/side_frame.h"
#include "player_view_test.h"
#include "services/models/transcript_line.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/scroll/scrollable.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using engine::Value;

// Builds transcript line maps from (start, text) pairs. Both halves are Values, so a test can pass
// a start that is text, such as "9", and see how the side reads it.
std::vector<Value> lines(std::initializer_list<std::pair<Value, Value>> startsAndTexts) {
  std::vector<Value> out;
  for (const auto& [t, text] : startsAndTexts) out.push_back(Value::map({{"t", t}, {"text", text}}));
  return out;
}

// Lines "Line 0", "Line 1", … starting every `every` seconds from 0.
std::vector<Value> evenLines(int count, int every) {
  std::vector<Value> out;
  for (int i = 0; i < count; ++i) out.push_back(makeTranscriptLine(i * every, "Line " + std::to_string(i)));
  return out;
}

// A line is active once its start is at most 50 ms past the position, and the position is
// truncated to whole milliseconds. At 2960 ms, 2960 + 50 reaches line b's 3000 ms, so b is active.
// At 2949.999 ms the position counts as 2949, and 2999 falls short, so a stays active. -1 means no
// line is active.
TEST(ActiveTranscriptLineTest, TheLastLineStartedBy50MsAheadIsActive) {
  const auto zeroThreeSeven = lines({{0, "a"}, {3, "b"}, {7, "c"}});
  const struct {
    const char* name;
    std::vector<Value> lines;
    engine::Duration position;
    int active;
  } cases[] = {
      {"at the start", zeroThreeSeven, 0ms, 0},
      {"2.96 s: 3 s is within 50 ms", zeroThreeSeven, 2960ms, 1},
      {"2.90 s: not yet", zeroThreeSeven, 2900ms, 0},
      {"parts of a millisecond are dropped", zeroThreeSeven, 2949ms + 999us, 0},
      {"on the last line's start", zeroThreeSeven, 7s, 2},
      {"long after the last", zeroThreeSeven, 100s, 2},
      {"before the first line", lines({{2, "a"}, {5, "b"}}), 1s, -1},
      {"no lines", {}, 5s, -1},
      {"a single line at 0 is active from the start", lines({{0, "only"}}), 0ms, 0},
      // The scan stops at the first line that starts later.
      {"out of order, stopped by the later line", lines({{0, "a"}, {10, "b"}, {5, "c"}}), 7s, 0},
      {"out of order, past both", lines({{0, "a"}, {10, "b"}, {5, "c"}}), 10s, 2},
      {"fractional starts", lines({{0.5, "a"}, {1.25, "b"}}), 1200ms, 1},
      // A start that is missing or not a number counts as 0.
      {"start missing", {Value::map({{"text", "a"}}), makeTranscriptLine(4, "b")}, 0ms, 0},
      {"start as text", lines({{"9", "a"}, {4, "b"}}), 1s, 0},
  };
  // Each case's name is streamed into the failure message, so a failing row names itself.
  for (const auto& c : cases) EXPECT_EQ(activeTranscriptLine(c.lines, c.position), c.active) << c.name;
}

class TranscriptSideTest : public testing::PlayerViewTest {
 protected:
  TranscriptSideTest() { loadQueue(1); }

  // The side at the middle of the window, `size` big, in a card that counts
  // its own taps.
  void showSide(std::vector<Value> shown, bool hero = false, Size size = {300, 300}) {
    // Center puts the side at the window's middle, so offCentre can measure against it. The
    // GestureDetector stands for the card: any tap the side does not claim increments cardTaps.
    show(Center{
        .child = GestureDetector{
            .onTap = [this] { ++cardTaps; },
            .child = SizedBox{.width = size.width,
                              .height = size.height,
                              .child = TranscriptSide{.player = &player(), .lines = std::move(shown), .hero = hero}}}});
    // Settling lets the first centring scroll finish before a test measures anything.
    tester.pumpAndSettle();
  }

  void reportPosition(engine::Duration position) {
    backend->sendPosition(position);
    // Running the loop delivers the backend's position event first. pumpAndSettle then lays out
    // the side and finishes any scroll to the new active line.
    loop.runUntilIdle();
    tester.pumpAndSettle();
  }

  // The rect's height is compared with font size × 1.25 line height in the size tests.
  double lineHeight(const std::string& text) const { return tester.rectOf(find::text(text)).height(); }
  // How far the middle of the line's entry is from the middle of the side.
  double offCentre(const std::string& text) const {
    // Positive means the line sits below the middle. The centring tests allow 1 px either way.
    return tester.rectOf(find::text(text)).center().y - tester.rectOf(find::byType<TranscriptSide>()).center().y;
  }
  double scrollOffset() const {
    // Pixels scrolled in the side's Scrollable; 0 is the top.
    return tester.stateOf<ScrollableState>(find::byType<Scrollable>()).position().pixels();
  }

  // Taps that reached the surrounding detector. It stays 0 when a line took the tap.
  int cardTaps = 0;
};

TEST_F(TranscriptSideTest, TheLineBeingSpokenIsLargeAndBold) {
  showSide(lines({{0, "one"}, {3, "two"}, {7, "three"}}));
  // Side 300 wide: k = 300 / 320; active 30·k at line height 1.25, others 14·k.
  const double k = 300.0 / 320;
  EXPECT_NEAR(lineHeight("one"), 30 * k * 1.25, 1.5);
  EXPECT_NEAR(lineHeight("two"), 14 * k * 1.25, 1.5);

  // 2960 ms is within 50 ms of line two's 3 s start, so the emphasis moves from "one" to "two".
  reportPosition(2960ms);
  EXPECT_NEAR(lineHeight("one"), 14 * k * 1.25, 1.5);
  EXPECT_NEAR(lineHeight("two"), 30 * k * 1.25, 1.5);
}

TEST_F(TranscriptSideTest, TheTextScaleFollowsTheSideWidthWithinLimits) {
  const struct {
    double width;
    double k;
  } cases[] = {{200, 0.78}, {300, 300.0 / 320}, {320, 1}, {600, 1}};
  for (const auto& c : cases) {
    // Each case rebuilds the side at a new width in the same tester.
    showSide(lines({{0, "active line"}}), false, {c.width, 300});
    EXPECT_NEAR(lineHeight("active line"), 30 * c.k * 1.25, 1.5) << "width " << c.width;
  }
}

TEST_F(TranscriptSideTest, ATapOnALineSeeksToItsStartAndNotTheCard) {
  showSide(lines({{0, "first"}, {12.5, "second"}, {20, "third"}}));
  tester.tap(find::text("second"));
  loop.runUntilIdle();
  ASSERT_FALSE(backend->seeks().empty());
  // The 12.5 s start becomes a 12500 ms seek, so the start is kept to the millisecond.
  EXPECT_EQ(backend->seeks().back(), 12500ms);
  // The line consumes the tap, so the card's detector never sees it.
  EXPECT_EQ(cardTaps, 0);
}

TEST_F(TranscriptSideTest, ATapBesideTheLinesTurnsTheCard) {
  showSide(lines({{0, "first"}, {3, "second"}}));
  const Rect side = tester.rectOf(find::byType<TranscriptSide>());
  // The padding above the first line is no line's.
  tester.tapAt({side.center().x, side.top + 10});
  loop.runUntilIdle();
  // The tap 10 px below the side's top falls through to the card, and no seek is made.
  EXPECT_EQ(cardTaps, 1);
  EXPECT_TRUE(backend->seeks().empty());
}

TEST_F(TranscriptSideTest, TheActiveLineIsBroughtToTheMiddle) {
  // Twenty lines two seconds apart give enough height to scroll. Line n starts at 2n s.
  showSide(evenLines(20, 2));
  EXPECT_NEAR(offCentre("Line 0"), 0, 1) << "the first line starts in the middle";

  reportPosition(10s);
  EXPECT_NEAR(offCentre("Line 5"), 0, 1);
  reportPosition(12s);
  EXPECT_NEAR(offCentre("Line 6"), 0, 1);
}

TEST_F(TranscriptSideTest, TheUserMayScrollUntilTheActiveLineChanges) {
  showSide(evenLines(20, 2));
  reportPosition(10s);
  const double centred = scrollOffset();

  // Dragging up 60 px scrolls the list forward. The check only requires more than 30 px of that
  // movement.
  tester.drag(find::text("Line 5"), {0, -60});
  tester.pumpAndSettle();
  const double scrolled = scrollOffset();
  ASSERT_GT(scrolled, centred + 30);

  reportPosition(11s);  // still line 5
  // Exact equality: no centring ran while the active line stayed the same.
  EXPECT_EQ(scrollOffset(), scrolled) << "left where the user put it";

  reportPosition(12s);
  // A change of active line overrides the user's scroll position.
  EXPECT_NEAR(offCentre("Line 6"), 0, 1) << "brought back by the next line";
}

TEST_F(TranscriptSideTest, WithNoLineActiveTheListStaysPut) {
  showSide(lines({{2, "later"}, {5, "even later"}}));
  reportPosition(1s);
  // 1 s is before the first start at 2 s, so no line is active, nothing is scrolled and no line is
  // enlarged.
  EXPECT_EQ(scrollOffset(), 0);
  const double k = 300.0 / 320;
  EXPECT_NEAR(lineHeight("later"), 14 * k * 1.25, 1.5) << "not active";
}

TEST_F(TranscriptSideTest, TurnedAwayAndBackItCentresTheActiveLineAgain) {
  showSide(evenLines(20, 2));
  reportPosition(8s);
  ASSERT_NEAR(offCentre("Line 4"), 0, 1);
  show(SizedBox{});
  showSide(evenLines(20, 2));
  EXPECT_NEAR(offCentre("Line 4"), 0, 1);
}

TEST_F(TranscriptSideTest, LinesAddedWhileShownGetAnchorsOfTheirOwn) {
  showSide(evenLines(3, 2));
  showSide(evenLines(12, 2));  // the same side, handed more lines
  reportPosition(18s);
  EXPECT_NEAR(offCentre("Line 9"), 0, 1);
  tester.tap(find::text("Line 10"));
  loop.runUntilIdle();
  ASSERT_FALSE(backend->seeks().empty());
  EXPECT_EQ(backend->seeks().back(), 20s);

  showSide(evenLines(2, 2));  // and fewer
  reportPosition(2s);
  EXPECT_NEAR(lineHeight("Line 1"), 30 * (300.0 / 320) * 1.25, 1.5);
}

TEST_F(TranscriptSideTest, OnlyTheFramedSideDrawsAFrame) {
  for (const bool hero : {true, false}) {
    showSide(lines({{0, "line"}}), hero);
    // A hero side draws no SideFrame; any other side draws one.
    EXPECT_EQ(tester.exists(find::byType<SideFrame>()), !hero) << "hero " << hero;
  }
}

TEST_F(TranscriptSideTest, TextsAreShownAsTheyCome) {
  // The first line has no text and the second has a number. The number shows as "42" and the
  // missing text as an empty Text.
  showSide({Value::map({{"t", 0}}), Value::map({{"t", 1}, {"text", 42}}), makeTranscriptLine(2, "words")});
  EXPECT_TRUE(tester.exists(find::text("42")));
  EXPECT_TRUE(tester.exists(find::text("words")));
  EXPECT_TRUE(tester.exists(find::text(""))) << "a line without text is an empty line";
}

}  // namespace
}  // namespace quibs
