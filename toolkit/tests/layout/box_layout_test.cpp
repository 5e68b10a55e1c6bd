// Stacks (children inside and outside), fitted boxes that only scale down,
// boxes that shrink their child to fit, wraps with spacing, and the
// single-child boxes.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/aspect_ratio.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/fractionally_sized_box.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/render_wrap.h"
#include "toolkit/layout/shrink_to_fit.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// kRed fills the positioned child; kWhite is what the test expects where that child is clipped
// away.
constexpr Color kRed{0xFFFF0000};
constexpr Color kWhite{0xFFFFFFFF};

// Aligning to the top left gives the child loose constraints, so it keeps its own size at the
// window's origin.
ViewRef topLeft(ViewRef child) { return Align{.alignment = Alignment::topLeft(), .child = std::move(child)}; }

TEST(StackLayout, PositionedChildrenMayPaintOutside) {
  struct Case {
    Clip clip;
    Color outside;
  };
  // Clip::none lets the child outside the stack paint over the checked pixel; Clip::hardEdge clips
  // it to the stack and leaves white.
  const Case cases[] = {{Clip::none, kRed}, {Clip::hardEdge, kWhite}};
  for (const Case& c : cases) {
    ViewTester tester;
    // The padding puts the 100 × 100 stack at (50, 50), so the child at left -40, top 10 lands at
    // x 10..40, y 60..90, left of the stack.
    tester.pumpView(
        Padding{.padding = EdgeInsets{.left = 50, .top = 50},
                .child = topLeft(SizedBox{.width = 100,
                                          .height = 100,
                                          .child = Stack{.clipBehavior = c.clip,
                                                         .children = {Positioned{.left = -40,
                                                                                 .top = 10,
                                                                                 .width = 30,
                                                                                 .height = 30,
                                                                                 .child = ColoredBox{.color = kRed},
                                                                                 .key = "out"}}}})});
    EXPECT_EQ(tester.rectOf(find::byKey(Key("out"))), (Rect{10, 60, 40, 90}));
    const engine::Image frame = tester.captureImage();
    // (25, 75) is inside the child's rect but outside the stack's, so only the clip decides its
    // color.
    EXPECT_EQ(frame.pixelAt(25, 75), c.outside);
  }
}

TEST(StackLayout, SizeComesFromNonPositionedChildren) {
  ViewTester tester;
  tester.pumpView(topLeft(Stack{
      .alignment = Alignment::center(),
      .children = {SizedBox{.width = 80, .height = 40}, SizedBox{.width = 20, .height = 60, .key = "tall"},
                   Positioned{.right = 0, .bottom = 0, .child = SizedBox{.width = 10, .height = 10, .key = "corner"}}},
      .key = "stack"}));
  // Only non-positioned children size the stack: the widest is 80 and the tallest 60. The
  // positioned corner box does not count.
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("stack"))), (Size{80, 60}));
  // Centred in 80 wide, (80 - 20) / 2 = 30, so x 30..50 over the full height of 60.
  EXPECT_EQ(tester.rectOf(find::byKey(Key("tall"))), (Rect{30, 0, 50, 60}));
  // right 0 and bottom 0 pin the 10 × 10 box to the stack's bottom-right corner: x 70..80, y
  // 50..60.
  EXPECT_EQ(tester.rectOf(find::byKey(Key("corner"))), (Rect{70, 50, 80, 60}));
}

TEST(FittedBoxLayout, ScalesDownOnly) {
  struct Case {
    Size child;
    Rect expected;  // the child as painted, in window coordinates
  };
  // A 400 × 100 child in 200 × 200 is scaled by 200 / 400 = 0.5 to 200 × 50 and centred at top 75.
  // A 100 × 400 child is also scaled by 0.5, to 50 × 200 at left 75. A 50 × 20 child is not
  // enlarged.
  const Case cases[] = {
      {{400, 100}, {0, 75, 200, 125}},  // too wide: halved
      {{50, 20}, {75, 90, 125, 110}},   // fits: its own size, centred
      {{100, 400}, {75, 0, 125, 200}},  // too tall: quartered
  };
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(topLeft(
        SizedBox{.width = 200,
                 .height = 200,
                 .child = FittedBox{.fit = BoxFit::scaleDown,
                                    .child = SizedBox{.width = c.child.width, .height = c.child.height, .key = "c"}}}));
    // rectOf gives the rect after scaling, so each edge is compared with a tolerance.
    const Rect r = tester.rectOf(find::byKey(Key("c")));
    EXPECT_NEAR(r.left, c.expected.left, 1e-9);
    EXPECT_NEAR(r.top, c.expected.top, 1e-9);
    EXPECT_NEAR(r.right, c.expected.right, 1e-9);
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
  }
}

TEST(FittedBoxLayout, LooseConstraintsShrinkWrapTheChild) {
  ViewTester tester;
  // Center gives loose constraints up to the window, so the box takes its child's own size when
  // that fits.
  tester.pumpView(
      Center{.child = FittedBox{.fit = BoxFit::scaleDown, .child = SizedBox{.width = 50, .height = 20}, .key = "f"}});
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("f"))), (Size{50, 20}));
  tester.pumpView(Center{
      .child = FittedBox{.fit = BoxFit::scaleDown, .child = SizedBox{.width = 1600, .height = 100}, .key = "f"}});
  // 1600 × 100 is wider than the 800-wide window. Scaled by 800 / 1600 = 0.5, the box is 800 × 50.
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("f"))), (Size{800, 50}));
}

// Eight 50 × 50 boxes wrap into rows as wide as they are laid out. One that
// fits keeps its size; a taller one is laid out wider (one row) and shrunk
// by one factor to the height; a least width lays it out wider and shrinks
// it to the width given. The boxes are where the shrunk child shows them.
TEST(ShrinkToFitLayout, ShrinksOnlyWhatDoesNotFit) {
  struct Case {
    const char* name;
    Size space;
    double minWidth;
    Rect last;  // the eighth box, in window coordinates
    Size box;   // the ShrinkToFit's own size, under loose constraints
  };
  // fits: four boxes per 200-wide row in two rows, so 200 × 100 with box 7 at (150, 50). too tall:
  // two rows need 100 of the 50, so one 400 × 50 row is scaled by 0.5 to 200 × 25, with box 7 at x
  // 175..200. minWidth 400 forces the same 400-wide row, scaled by 200 / 400.
  const Case cases[] = {
      {"fits", {200, 300}, 0, {150, 50, 200, 100}, {200, 100}},
      {"too tall: one row at half the size", {200, 50}, 0, {175, 0, 200, 25}, {200, 25}},
      {"a least width of 400 in 200", {200, 300}, 400, {175, 0, 200, 25}, {200, 25}},
  };
  for (const Case& c : cases) {
    // Adds the case name to any failure reported in this iteration.
    SCOPED_TRACE(c.name);
    std::vector<ViewRef> boxes;
    for (int i = 0; i < 8; ++i) boxes.push_back(SizedBox{.width = 50, .height = 50, .key = i});
    ViewTester tester;
    tester.pumpView(topLeft(SizedBox{
        .width = c.space.width,
        .height = c.space.height,
        .child = topLeft(ShrinkToFit{.minWidth = c.minWidth, .child = Wrap{.children = boxes}, .key = "fit"})}));
    EXPECT_EQ(tester.rectOf(find::byKey(Key(7))), c.last);
    EXPECT_EQ(tester.sizeOf(find::byKey(Key("fit"))), c.box);
  }
}

TEST(WrapLayout, SpacingAndRunSpacing) {
  std::vector<ViewRef> chips;
  for (int i = 0; i < 5; ++i) chips.push_back(SizedBox{.width = 30, .height = 20, .key = i});
  ViewTester tester;
  // Width 100 with spacing 10 holds two 30-wide chips per run: 30 + 10 + 30 = 70, and a third
  // would need 110.
  tester.pumpView(topLeft(SizedBox{
      .width = 100, .child = topLeft(Wrap{.spacing = 10, .runSpacing = 5, .children = chips, .key = "wrap"})}));
  // Runs start at y 0, 25 and 50, since each is 20 high plus the 5 of runSpacing.
  const Offset expected[] = {{0, 0}, {40, 0}, {0, 25}, {40, 25}, {0, 50}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tester.rectOf(find::byKey(Key(i))).topLeft(), expected[i]) << i;
  // The widest run is 70 wide, and three runs are 3 × 20 + 2 × 5 = 70 high.
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("wrap"))), (Size{70, 70}));
  // renderBoxOf returns the base render box; the cast depends on a Wrap view being backed by a
  // RenderWrap.
  EXPECT_EQ(static_cast<RenderWrap&>(tester.renderBoxOf(find::byKey(Key("wrap")))).runCount(), 3u);
}

TEST(WrapLayout, AlignmentWithinRuns) {
  std::vector<ViewRef> chips;
  for (int i = 0; i < 3; ++i) chips.push_back(SizedBox{.width = 30, .height = 20, .key = i});
  ViewTester tester;
  tester.pumpView(topLeft(
      SizedBox{.width = 100, .child = Wrap{.alignment = WrapAlignment::center, .spacing = 10, .children = chips}}));
  // Run one holds two (70 wide, 15 each side), run two one (35 each side).
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))).left, 15);
  // The second chip follows the first: 15 + 30 + 10 = 55.
  EXPECT_EQ(tester.rectOf(find::byKey(Key(1))).left, 55);
  EXPECT_EQ(tester.rectOf(find::byKey(Key(2))).left, 35);
}

TEST(SingleChildLayout, SizesWithinConstraints) {
  struct Case {
    const char* name;
    ViewRef view;
    Size size;
  };
  // symmetric(10, 5) adds 10 left and right and 5 top and bottom: 20 + 20 = 40 wide, 20 + 10 = 30
  // high. The aspect ratio gives a height of 160 / (16 / 9) = 90. The fractional box fills its
  // fixed 200 × 100 parent, so the probe measures that.
  const Case cases[] = {
      {"padding adds",
       Padding{.padding = EdgeInsets::symmetric(10, 5), .child = SizedBox{.width = 20, .height = 20}},
       {40, 30}},
      {"sized box", SizedBox{.width = 40, .height = 25}, {40, 25}},
      {"constrained min",
       ConstrainedBox{.constraints = {.minHeight = 32}, .child = SizedBox{.width = 10, .height = 10}},
       {10, 32}},
      {"aspect ratio from width", SizedBox{.width = 160, .child = AspectRatio{.aspectRatio = 16.0 / 9}}, {160, 90}},
      {"fraction of the space",
       SizedBox{.width = 200,
                .height = 100,
                .child = FractionallySizedBox{.widthFactor = 0.5, .child = SizedBox{.key = "half"}}},
       {200, 100}},
  };
  for (const Case& c : cases) {
    ViewTester tester;
    // An Align with factors 1 takes its child's size.
    tester.pumpView(topLeft(Align{.widthFactor = 1, .heightFactor = 1, .child = c.view, .key = "probe"}));
    EXPECT_EQ(tester.sizeOf(find::byKey(Key("probe"))), c.size) << c.name;
  }
  ViewTester tester;
  tester.pumpView(
      topLeft(SizedBox{.width = 200,
                       .height = 100,
                       .child = FractionallySizedBox{.widthFactor = 0.5, .child = SizedBox{.key = "half"}}}));
  // widthFactor 0.5 gives the child 100 of the 200, centred at x 50..150. With no heightFactor it
  // gets the full 100 of height.
  EXPECT_EQ(tester.rectOf(find::byKey(Key("half"))), (Rect{50, 0, 150, 100}));
}

TEST(LayoutBuilderLayout, BuildsForTheConstraints) {
  int builds = 0;
  auto view = [&builds](double width) {
    return topLeft(SizedBox{
        .width = width, .child = LayoutBuilder{.builder = [&builds](BuildContext&, const BoxConstraints& c) -> ViewRef {
                          ++builds;
                          // The key follows the max width: 720 or more builds the wide child, so
                          // 800 is wide and 700 compact.
                          return SizedBox{.width = 10, .height = 10, .key = c.maxWidth >= 720 ? "wide" : "compact"};
                        }}});
  };
  ViewTester tester;
  tester.pumpView(view(800));
  EXPECT_TRUE(tester.exists(find::byKey(Key("wide"))));
  tester.pumpView(view(700));
  EXPECT_TRUE(tester.exists(find::byKey(Key("compact"))));
  EXPECT_FALSE(tester.exists(find::byKey(Key("wide"))));
  // A pump with nothing changed lays out under the same constraints, so the builder must not run
  // again.
  const int before = builds;
  tester.pump();
  EXPECT_EQ(builds, before) << "same constraints, no new build";
}

// What the builder's views hand down reaches the views below them in the
// same frame, also those that are not built again with them (here: the
// same view each time) and only depend on them.
TEST(LayoutBuilderLayout, ViewsBelowFollowWhatTheBuilderHandsDownInTheSameFrame) {
  // A single ViewRef reused by every build. It reads the Directionality above it, so it must
  // rebuild when that changes even though the view itself is the same.
  const ViewRef below = Builder{.builder = [](BuildContext& context) -> ViewRef {
    const bool rtl = Directionality::of(context) == TextDirection::rtl;
    return SizedBox{.width = 10, .height = 10, .key = rtl ? "rtl" : "ltr"};
  }};
  auto view = [&below](double width) {
    return topLeft(SizedBox{
        .width = width, .child = LayoutBuilder{.builder = [&below](BuildContext&, const BoxConstraints& c) -> ViewRef {
                          // 800 (at least 720) hands down rtl and 700 hands down ltr.
                          return Directionality{
                              .textDirection = c.maxWidth >= 720 ? TextDirection::rtl : TextDirection::ltr,
                              .child = below};
                        }}});
  };
  ViewTester tester;
  tester.pumpView(view(800));
  EXPECT_TRUE(tester.exists(find::byKey(Key("rtl"))));
  tester.pumpView(view(700));
  EXPECT_TRUE(tester.exists(find::byKey(Key("ltr")))) << "in the frame that laid it out";
}

}  // namespace
}  // namespace toolkit
