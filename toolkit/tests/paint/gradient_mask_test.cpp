// GradientMask: the child shows where the gradient is opaque and fades
// where it is transparent.
#include <gtest/gtest.h>

#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/gradient_mask.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

TEST(GradientMask, FadesTheChildWhereTheGradientIsClear) {
  ViewTester tester;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(),
            .child = SizedBox{.width = 100,
                              .height = 100,
                              .child = GradientMask{.gradient = {.begin = Alignment::topCenter(),
                                                                 .end = Alignment::bottomCenter(),
                                                                 .colors = {Color(0x00000000), Color(0xFF000000),
                                                                            Color(0xFF000000), Color(0x00000000)},
                                                                 .stops = {0, 0.2, 0.8, 1}},
                                                    .child = ColoredBox{.color = Color(0xFF0000FF)}}}});
  const engine::Image image = tester.captureImage(Color(0xFFFFFFFF));
  EXPECT_EQ(image.pixelAt(50, 50), Color(0xFF0000FF));  // the middle shows
  EXPECT_GT(image.pixelAt(50, 0).red(), 240);           // the top edge is (nearly) gone
  const Color faded = image.pixelAt(50, 10);            // half-way into the fade
  EXPECT_GT(faded.red(), 60);
  EXPECT_LT(faded.red(), 200);
}

}  // namespace
}  // namespace toolkit
