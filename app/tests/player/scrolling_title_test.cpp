#include "player/scrolling_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "kit/probe_key.h"
#include "support/laid_out_direction.h"
#include "support/screen_test.h"
#include "toolkit/animation/marquee.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

class ScrollingTitleTest : public testing::ScreenTest {
 protected:
  ScrollingTitleTest() { tester.setWindowSize({1280, 400}); }

  void showTitle(const std::string& title, double x, double width) {
    show(Align{.alignment = Alignment::topLeft(),
               .child = SizedBox{.width = width, .child = Builder{.builder = [title, x](BuildContext& context) {
                                                   return scrollingTitle(context, title, x);
                                                 }}}});
  }
  // The title's width on one line at size factor x.
  double lineWidth(const std::string& title, double x) {
    double width = 0;
    show(Builder{.builder = [&](BuildContext& context) -> ViewRef {
      width = measureText(context, title, {.fontSize = 20 * x, .fontWeight = FontWeight::w700}).size.width;
      return SizedBox{};
    }});
    return width;
  }
  bool scrolls() const { return tester.exists(find::byType<Marquee>()); }
};

const std::string kTitle = "Morning sounds from the harbour";

// A title exactly as wide as the room is plain text; any wider scrolls, in
// a box 28·x high, at 20·x, weight 700, in the ink colour.
TEST_F(ScrollingTitleTest, ScrollsOnlyATitleWiderThanTheRoom) {
  for (const double x : {1.0, 1.5, 0.8 * 1.5}) {
    SCOPED_TRACE(x);
    const double width = lineWidth(kTitle, x);
    ASSERT_GT(width, 0);
    showTitle(kTitle, x, width);
    EXPECT_FALSE(scrolls());
    const Text& plain = tester.viewOf<Text>(find::byKey(probeKey("player.title")));
    EXPECT_EQ(plain.text, kTitle);
    EXPECT_EQ(plain.style.fontSize, 20 * x);
    EXPECT_EQ(plain.style.fontWeight, FontWeight::w700);
    EXPECT_EQ(plain.style.color, lightTheme().colorScheme.secondary);
    EXPECT_EQ(plain.maxLines, 1u);

    showTitle(kTitle, x, width - 1);
    ASSERT_TRUE(scrolls());
    EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(probeKey("player.title"))).height, 28 * x);
    EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(probeKey("player.title"))).width, width - 1);
    EXPECT_EQ(tester.viewOf<Marquee>(find::byType<Marquee>()).style.fontSize, 20 * x);
    tester.pumpView(SizedBox{});  // the marquee keeps frames coming
  }
}

// A scrolling title fades out at both edges, so no letter is cut there:
// wherever the text stands, the outermost pixels show the page, while the
// middle shows the ink.
TEST_F(ScrollingTitleTest, AScrollingTitleFadesAtItsEdges) {
  showTitle(std::string(60, 'M'), 1, 300);
  ASSERT_TRUE(scrolls());
  const Rect title = tester.rectOf(find::byKey(probeKey("player.title")));
  // The darkest red of the title's pixel columns from `x`, `count` wide.
  const auto darkest = [&](const engine::Image& frame, int x, int count) {
    int least = 255;
    for (int column = x; column < x + count; ++column) {
      for (int y = int(title.top); y < int(title.bottom); ++y) least = std::min(least, frame.pixelAt(column, y).red());
    }
    return least;
  };
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    const engine::Image frame = tester.captureImage();
    EXPECT_GT(darkest(frame, int(title.left), 2), 200);
    EXPECT_GT(darkest(frame, int(title.right) - 2, 2), 200);
    EXPECT_LT(darkest(frame, int(title.left) + 100, 100), 100);
    tester.pump(std::chrono::milliseconds(step == 0 ? 1600 : 130));
  }
  tester.pumpView(SizedBox{});  // the marquee keeps frames coming
}

TEST_F(ScrollingTitleTest, AnEmptyTitleIsPlainText) {
  showTitle("", 1, 200);
  EXPECT_FALSE(scrolls());
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.title"))));
}

TEST_F(ScrollingTitleTest, AWideTitleFollowsTheRoomItIsGiven) {
  const double width = lineWidth(kTitle, 1);
  showTitle(kTitle, 1, width / 2);
  EXPECT_TRUE(scrolls());
  showTitle(kTitle, 1, width + 40);
  EXPECT_FALSE(scrolls());
}

// An English title in an Arabic screen reads and scrolls from its left, an
// Arabic one in an English screen from its right; a title without letters
// follows the screen.
TEST_F(ScrollingTitleTest, ReadsInItsOwnDirection) {
  using engine::TextDirection;
  struct Case {
    const char* language;
    std::string title;
    std::optional<TextDirection> direction;
    TextDirection laidOut;
  };
  const Case cases[] = {
      {"ar", kTitle, TextDirection::ltr, TextDirection::ltr},
      {"en", "صباح الميناء والنوارس والسفن العائدة من البحر", TextDirection::rtl, TextDirection::rtl},
      {"ar", "2024 \u2014 12:30", std::nullopt, TextDirection::rtl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + std::string(" ") + c.title);
    language = c.language;
    showTitle(c.title, 1, 1000);
    EXPECT_EQ(testing::laidOutDirection(tester, find::byKey(probeKey("player.title"))), c.laidOut);
    showTitle(c.title, 1, 60);
    ASSERT_TRUE(scrolls());
    EXPECT_EQ(tester.viewOf<Marquee>(find::byType<Marquee>()).textDirection, c.direction);
    tester.pumpView(SizedBox{});
  }
}

}  // namespace
}  // namespace quibs
