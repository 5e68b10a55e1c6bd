// Marquee: text that fits stands still; wider text scrolls in a loop after
// a pause, and stops when it fits again.
#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/animation/marquee.h"
#include "toolkit/animation/render_marquee.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

TEST(Marquee, ScrollsOnlyWhatOverflowsInAnEndlessLoop) {
  ViewTester tester;
  auto show = [&](double width) {
    tester.pumpView(Align{.alignment = Alignment::topLeft(),
                          .child = SizedBox{.width = width,
                                            .child = Marquee{.text = "A rather long title for a quib",
                                                             .velocity = 100,
                                                             .gap = 20,
                                                             .pause = milliseconds(500)}}});
  };
  auto box = [&]() -> RenderMarquee& {
    return static_cast<RenderMarquee&>(tester.renderBoxOf(find::byType<Marquee>()));
  };
  show(1000);
  EXPECT_FALSE(box().scrolls());
  EXPECT_EQ(tester.pumpAndSettle(), 1);

  show(60);
  ASSERT_TRUE(box().scrolls());
  tester.pump(milliseconds(400));
  EXPECT_EQ(box().shift(), 0);  // the pause at the start
  tester.pump(milliseconds(200));
  EXPECT_NEAR(box().shift(), 10, 1e-6);
  EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame());

  show(1000);  // fits again: still
  EXPECT_FALSE(box().scrolls());
  EXPECT_LE(tester.pumpAndSettle(), 2);
}

}  // namespace
}  // namespace toolkit
