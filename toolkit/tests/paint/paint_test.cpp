// Painting boxes, checked in the rasterized frame: opacity, clips,
// decorations, transforms, custom painters and repaint boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/async/change_notifier.h"
#include "engine/paint/paint.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/backdrop_filter.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/container.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/transform.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kRed{0xFFFF0000};
constexpr Color kBlue{0xFF0000FF};

// Wraps the child in a side × side box at the window's top-left corner, so a case's sample point
// is in the box's own coordinates; with the default side of 100 the box covers x and y from 0 to
// 100.
ViewRef square(ViewRef child, double side = 100) {
  return Align{.alignment = Alignment::topLeft(),
               .child = SizedBox{.width = side, .height = side, .child = std::move(child)}};
}

// Channels may differ by rounding.
::testing::AssertionResult near(Color actual, Color expected, int tolerance = 2) {
  // Compares each channel's absolute difference separately against the tolerance, so with the
  // default of 2 a measured green of 0x81 still matches an expected 0x7F.
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.alpha(), expected.alpha()) && close(actual.red(), expected.red()) &&
      close(actual.green(), expected.green()) && close(actual.blue(), expected.blue())) {
    return ::testing::AssertionSuccess();
  }
  // Two 8-digit hex values plus the fixed words fit easily in 80 bytes; snprintf truncates rather
  // than overflows if they ever did not.
  char text[80];
  std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", actual.value, expected.value);
  return ::testing::AssertionFailure() << text;
}

TEST(Painting, PixelsOfPaintBoxes) {
  struct Case {
    const char* name;
    ViewRef view;
    Offset at;
    Color expected;
  };
  // Worked expectations: red at half opacity over white gives 255 for red and 255 × 0.5 = 127.5
  // for green and blue, so 0x7F or 0x80, within tolerance. With a radius of 30, the corner point
  // (2, 2) lies about 39.6 from the arc centre (30, 30), so it is clipped. For the oval, (10, 10)
  // lies about 56.6 from the centre (50, 50), beyond radius 50. A translation of 50 moves the
  // square to x from 50 to 150, so x = 120 lies outside the untransformed box. Padding 20 leaves
  // (10, 10) in the container's blue margin.
  const Case cases[] = {
      {"colour", square(ColoredBox{.color = kRed}), {50, 50}, kRed},
      {"half opacity over white",
       square(Opacity{.opacity = 0.5, .child = ColoredBox{.color = kRed}}),
       {50, 50},
       Color(0xFFFF7F7F)},
      {"zero opacity", square(Opacity{.opacity = 0, .child = ColoredBox{.color = kRed}}), {50, 50}, kWhite},
      {"rounded clip: corner",
       square(ClipRRect{.borderRadius = BorderRadius::circular(30), .child = ColoredBox{.color = kRed}}),
       {2, 2},
       kWhite},
      {"rounded clip: middle",
       square(ClipRRect{.borderRadius = BorderRadius::circular(30), .child = ColoredBox{.color = kRed}}),
       {50, 2},
       kRed},
      {"oval clip: corner", square(ClipOval{.child = ColoredBox{.color = kRed}}), {10, 10}, kWhite},
      {"decoration fill", square(DecoratedBox{.decoration = {.color = kBlue}}), {50, 50}, kBlue},
      {"decoration border",
       square(DecoratedBox{.decoration = {.color = kBlue, .border = Border::all(kRed, 4)}}),
       {1, 50},
       kRed},
      {"circle shape", square(DecoratedBox{.decoration = {.color = kBlue, .shape = BoxShape::circle}}), {5, 5}, kWhite},
      {"gradient start",
       square(DecoratedBox{.decoration = {.gradient = LinearGradient{.colors = {kRed, kBlue}}}}),
       {0, 50},
       kRed},
      {"moved",
       square(Transform{.transform = Matrix::translation(50, 0), .child = ColoredBox{.color = kRed}}),
       {120, 50},
       kRed},
      {"container padding",
       square(Container{.padding = EdgeInsets::all(20), .color = kBlue, .child = ColoredBox{.color = kRed}}),
       {10, 10},
       kBlue},
  };
  for (const Case& c : cases) {
    // Each case gets a new tester, so no layer or paint state from one case carries into the next.
    ViewTester tester;
    tester.pumpView(c.view);
    const engine::Image frame = tester.captureImage();
    // The sample offset is truncated to whole pixels; the case name is streamed so a failure says
    // which case it was.
    EXPECT_TRUE(near(frame.pixelAt(int(c.at.x), int(c.at.y)), c.expected)) << c.name;
  }
}

TEST(Painting, BackdropFilterBlursOnlyBehindItsBox) {
  // A red half and a white half; a blurring pane over the boundary.
  ViewTester tester;
  tester.pumpView(Align{
      .alignment = Alignment::topLeft(),
      .child = SizedBox{
          .width = 200,
          .height = 100,
          .child = Stack{
              .children = {
                  Positioned{.left = 0, .top = 0, .width = 100, .height = 100, .child = ColoredBox{.color = kRed}},
                  Positioned{.left = 80,
                             .top = 0,
                             .width = 40,
                             .height = 100,
                             .child = BackdropFilter{.sigmaX = 8, .sigmaY = 8}}}}}});
  const engine::Image frame = tester.captureImage();
  // Pixel 99 is the last red column and lies inside the pane (x from 80 to 120). A blur of sigma 8
  // pulls in white from x ≥ 100, raising green above pure red's 0.
  const Color atEdge = frame.pixelAt(99, 50);
  EXPECT_GT(atEdge.green(), 40) << "red mixed with white behind the pane";
  // x = 60 is 20 left of the pane, so it must stay unblurred red.
  EXPECT_TRUE(near(frame.pixelAt(60, 50), kRed)) << "outside the pane nothing is blurred";
}

class Bars final : public CustomPainter {
 public:
  // The optional notifier goes to the base class; the test below expects notifying it to cause a
  // repaint without any rebuild.
  Bars(Color color, engine::ChangeNotifier* repaint = nullptr) : CustomPainter(repaint), color_(color) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    // The static counter is shared by every Bars instance, so it counts paints across painter
    // replacements.
    ++paints;
    // Only the left half is filled, so the sample at (10, 10) falls inside the bar.
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width / 2, size.height), engine::Paint::fill(color_));
  }
  // Assumes the old painter is also a Bars; a new painter with the same colour reports no change.
  bool shouldRepaint(const CustomPainter& old) const override { return static_cast<const Bars&>(old).color_ != color_; }
  static inline int paints = 0;

 private:
  Color color_;
};

TEST(Painting, CustomPainterRepaintsWhenItSaysSo) {
  engine::ChangeNotifier ticks;
  // The counter is static, so it must be reset before counting in this test.
  Bars::paints = 0;
  ViewTester tester;
  tester.pumpView(square(CustomPaint{.painter = std::make_shared<Bars>(kRed, &ticks)}));
  EXPECT_EQ(Bars::paints, 1);
  EXPECT_TRUE(near(tester.captureImage().pixelAt(10, 10), kRed));

  // The painter is a new instance with the same colour, so shouldRepaint returns false and the
  // count stays at 1.
  tester.pumpView(square(CustomPaint{.painter = std::make_shared<Bars>(kRed, &ticks)}));
  EXPECT_EQ(Bars::paints, 1) << "same colour: shouldRepaint says no";

  ticks.notifyListeners();
  tester.pump();
  EXPECT_EQ(Bars::paints, 2) << "its notifier asks for a repaint";

  tester.pumpView(square(CustomPaint{.painter = std::make_shared<Bars>(kBlue)}));
  EXPECT_EQ(Bars::paints, 3);
  EXPECT_TRUE(near(tester.captureImage().pixelAt(10, 10), kBlue));
  // The test expects the replaced painter's listener to be removed from ticks once a painter
  // without a notifier takes its place.
  EXPECT_FALSE(ticks.hasListeners());
}

// A red or blue square that can change colour by itself.
struct Swatch : StatefulView {
  std::shared_ptr<ViewStateBase> createState() const;
};
class SwatchState : public ViewState<Swatch> {
 public:
  Color color = kRed;
  // The state's colour is read on each build, so setState followed by a pump repaints the swatch
  // in its new colour.
  ViewRef build(BuildContext&) override { return ColoredBox{.color = color}; }
};
std::shared_ptr<ViewStateBase> Swatch::createState() const { return std::make_shared<SwatchState>(); }

TEST(Painting, RepaintBoundaryRecordsOnlyWhenItsSubtreeChanges) {
  ViewTester tester;
  // The row is sized to its content: the swatch covers x from 0 to 50 and the steady boundary
  // covers x from 50 to 100.
  tester.pumpView(Align{
      .alignment = Alignment::topLeft(),
      .child =
          Row{.mainAxisSize = MainAxisSize::min,
              .children = {SizedBox{.width = 50, .height = 50, .child = Swatch{}},
                           SizedBox{.width = 50,
                                    .height = 50,
                                    .child = RepaintBoundary{.child = ColoredBox{.color = kBlue}, .key = "steady"}}}}});
  auto& steady = static_cast<RenderRepaintBoundary&>(tester.renderBoxOf(find::byKey(Key("steady"))));
  EXPECT_EQ(steady.paintCount(), 1);

  auto& swatch = tester.stateOf<SwatchState>(find::byType<Swatch>());
  swatch.setState([&] { swatch.color = kBlue; });
  tester.pump();
  // Only the swatch changed, so the boundary's recorded content is expected to be reused without
  // calling its paint again.
  EXPECT_EQ(steady.paintCount(), 1) << "replayed, not painted again";
  EXPECT_TRUE(near(tester.captureImage().pixelAt(75, 25), kBlue));
  // (75, 25) lies in the steady box and (25, 25) lies in the swatch, which has now turned blue.
  EXPECT_TRUE(near(tester.captureImage().pixelAt(25, 25), kBlue));
}

TEST(Painting, AnOuterShadowFallsOnlyAroundItsBox) {
  // A box with no fill of its own at (40, 40), 100 × 100, casting a dark
  // shadow 10 down: a normal shadow greys its inside, an outer one leaves
  // it white; both darken the page around it, most below it.
  struct Case {
    const char* name;
    ShadowStyle style;
    bool insideGrey;
  };
  const Case cases[] = {{"normal", ShadowStyle::normal, true}, {"outer", ShadowStyle::outer, false}};
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(Align{
        .alignment = Alignment::topLeft(),
        .child = Padding{
            .padding = EdgeInsets::all(40),
            .child = SizedBox{.width = 100,
                              .height = 100,
                              .child = DecoratedBox{.decoration = {.borderRadius = BorderRadius::circular(16),
                                                                   .boxShadow = {BoxShadow{.color = Color(0x80000000),
                                                                                           .offset = {0, 10},
                                                                                           .blurRadius = 24,
                                                                                           .style = c.style}}}}}}});
    const engine::Image frame = tester.captureImage();
    // The box spans 40 to 140 on both axes; (90, 90) is its centre and (42, 90) is just inside its
    // left edge.
    const Color inside = frame.pixelAt(90, 90);
    if (c.insideGrey) {
      EXPECT_LT(inside.red(), 200) << c.name;
    } else {
      EXPECT_TRUE(near(inside, kWhite)) << c.name;
      EXPECT_TRUE(near(frame.pixelAt(42, 90), kWhite)) << c.name << ": up to the box's edge";
    }
    // y = 146 is 6 below the box; the shadow is offset 10 downward, so this point is under it. x =
    // 150 is 10 beside the box, where the shadow is lighter, hence the looser limit.
    EXPECT_LT(frame.pixelAt(90, 146).red(), 235) << c.name << ": below the box";
    EXPECT_LT(frame.pixelAt(150, 90).red(), 250) << c.name << ": beside the box";
    // y = 190 is 40 below the offset shadow's bottom edge at 150, beyond the reach of a 24 blur
    // radius.
    EXPECT_TRUE(near(frame.pixelAt(90, 190), kWhite)) << c.name << ": out of the blur's reach";
  }
}

TEST(Painting, RepaintBoundaryCapturesAtAPixelRatio) {
  GlobalKey<> card;
  ViewTester tester;
  tester.pumpView(
      square(RepaintBoundary{.child = Padding{.padding = EdgeInsets::all(10), .child = ColoredBox{.color = kRed}},
                             .key = card},
             60));
  // The checked cast plus ASSERT stops the test before anything dereferences a null pointer.
  auto* boundary = dynamic_cast<RenderRepaintBoundary*>(card.currentRenderBox());
  ASSERT_NE(boundary, nullptr);
  // A 60 × 60 box at pixel ratio 3 gives 180 × 180; pixel (90, 90) maps to the logical point (30,
  // 30), inside the red area that runs from 10 to 50.
  const engine::Image image = boundary->toImage(3);
  EXPECT_EQ(image.width(), 180);
  EXPECT_EQ(image.height(), 180);
  EXPECT_TRUE(near(image.pixelAt(90, 90), kRed));
  // (5, 5) maps to about (1.7, 1.7), inside the padding; the captured image has no white ground,
  // so alpha there is 0.
  EXPECT_EQ(image.pixelAt(5, 5).alpha(), 0) << "transparent where nothing is painted";
  const auto png = boundary->toPng(2);
  ASSERT_GT(png.size(), 8u);
  // A PNG file starts with an 8-byte signature whose second byte is 'P'.
  EXPECT_EQ(png[1], 'P');
}

}  // namespace
}  // namespace toolkit
