// GlassShape: which points each shape holds, the outline it draws, and
// that a glass container hits and clips by it.
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/glass/glass_container.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// One probe point in a 100 × 60 box, with whether each of three shapes holds it. The container
// test picks a column through a pointer to member.
struct Point {
  const char* name;
  Offset at;
  bool superellipse;  // GlassShape::superellipse(20)
  bool roundedTop;    // GlassShape::roundedTop(20)
  bool oval;          // GlassShape::oval()
};

// In a 100 × 60 box.
const Point kPoints[] = {
    {"centre", {50, 30}, true, true, true},
    {"top-left corner", {1, 1}, false, false, false},
    {"top-right corner", {99, 1}, false, false, false},
    {"bottom-left corner", {1, 59}, false, true, false},
    {"bottom-right corner", {99, 59}, false, true, false},
    {"middle of the top edge", {50, 1}, true, true, true},
    {"middle of the left edge", {1, 30}, true, true, true},
    {"inside the corner's curve, near it", {7, 7}, true, true, false},
    {"where the oval has curved away", {15, 8}, true, true, false},
    {"outside the box", {101, 30}, false, false, false},
};

TEST(GlassShapeTest, ContainsFollowsTheOutline) {
  const Size box{100, 60};
  for (const Point& p : kPoints) {
    EXPECT_EQ(GlassShape::superellipse(20).contains(box, p.at), p.superellipse) << "superellipse: " << p.name;
    EXPECT_EQ(GlassShape::roundedTop(20).contains(box, p.at), p.roundedTop) << "rounded top: " << p.name;
    EXPECT_EQ(GlassShape::oval().contains(box, p.at), p.oval) << "oval: " << p.name;
  }
}

// Half of the 60 height is 30, so radius 1000 acts as the largest radius the box allows.
TEST(GlassShapeTest, RadiiAreCappedToTheBox) {
  const Size box{100, 60};
  // A radius past half the height gives the roundest pill, still holding
  // the middle of the edges.
  EXPECT_FALSE(GlassShape::superellipse(1000).contains(box, {2, 2}));
  EXPECT_TRUE(GlassShape::superellipse(1000).contains(box, {50, 1}));
  EXPECT_TRUE(GlassShape::superellipse(1000).contains(box, {1, 30}));
  // Rounded top: the bottom stays square whatever the radius.
  EXPECT_TRUE(GlassShape::roundedTop(1000).contains(box, {1, 59}));
  EXPECT_FALSE(GlassShape::roundedTop(1000).contains(box, {2, 2}));
  // Radius 0: a rectangle.
  EXPECT_TRUE(GlassShape::superellipse(0).contains(box, {0, 0}));
}

TEST(GlassShapeTest, OutlinesFillTheRectAndGrowForARing) {
  // The rect spans x 10–110 and y 20–80. Outset by 4, the bounds should reach left 6 and bottom
  // 84.
  const Rect r = Rect::fromLTWH(10, 20, 100, 60);
  for (const GlassShape& shape : {GlassShape::superellipse(20), GlassShape::roundedTop(20), GlassShape::oval()}) {
    const Rect bounds = shape.toPath(r).bounds();
    EXPECT_NEAR(bounds.left, r.left, 0.01);
    EXPECT_NEAR(bounds.top, r.top, 0.01);
    EXPECT_NEAR(bounds.right, r.right, 0.01);
    EXPECT_NEAR(bounds.bottom, r.bottom, 0.01);
    const Rect grown = shape.outset(r, 4).bounds();
    EXPECT_NEAR(grown.left, r.left - 4, 0.01);
    EXPECT_NEAR(grown.bottom, r.bottom + 4, 0.01);
    // (14, 24) lies 4 in from the rect's corner. The outset superellipse and rounded top must hold
    // it. The `||` lets the oval pass either way.
    EXPECT_TRUE(shape.outset(r, 4).contains(r.topLeft() + Offset{4, 4}) || shape == GlassShape::oval());
  }
  // Shapes compare by kind and radius: the same kind with another radius differs, and so does the
  // same radius with another kind.
  EXPECT_NE(GlassShape::superellipse(20), GlassShape::superellipse(21));
  EXPECT_NE(GlassShape::superellipse(20), GlassShape::roundedTop(20));
}

// A 100 × 60 container at the window's top left over a tap target, holding
// red content.
ViewRef container(GlassShape shape, std::function<void()> onGlass, std::function<void()> onBehind) {
  // Transparent colour and every effect at zero, so sampled pixels show only the content or what
  // lies behind the container.
  GlassSettings clear{.glassColor = Color::transparent(),
                      .thickness = 0,
                      .blur = 0,
                      .lightIntensity = 0,
                      .ambientStrength = 0,
                      .glowIntensity = 0,
                      .dispersion = 0};
  // The tap target fills the window under the container. A tap the shape rejects should fall
  // through to it.
  return Stack{
      .children = {
          Positioned::fill(GestureDetector{.onTap = std::move(onBehind)}),
          Align{.alignment = Alignment::topLeft(),
                .child =
                    GlassContainer{
                        .shape = shape,
                        .settings = clear,
                        .child = GestureDetector{.onTap = std::move(onGlass),
                                                 .child = SizedBox{.width = 100,
                                                                   .height = 60,
                                                                   .child = ColoredBox{.color = Color(0xFFFF0000)}}}}},
      }};
}

TEST(GlassShapeTest, AContainerTakesHitsAndDrawsItsContentOnlyInsideItsShape) {
  struct Shape {
    const char* name;
    GlassShape shape;
    // Selects this shape's column in `Point`.
    bool Point::*inside;
  };
  const Shape shapes[] = {{"superellipse", GlassShape::superellipse(20), &Point::superellipse},
                          {"rounded top", GlassShape::roundedTop(20), &Point::roundedTop},
                          {"oval", GlassShape::oval(), &Point::oval}};
  for (const Shape& s : shapes) {
    int glass = 0;
    int behind = 0;
    ViewTester tester;
    tester.pumpView(container(
        s.shape, [&] { ++glass; }, [&] { ++behind; }));
    // Captured once, before any tap, so the pixel checks see the freshly built frame.
    const engine::Image frame = tester.captureImage();
    for (const Point& p : kPoints) {
      // Only "outside the box" (101, 30) is skipped; it lies past the 100-wide container.
      if (p.at.x >= 100) continue;
      // Per tap, exactly one counter should grow: the glass one inside the shape, the one behind
      // outside it.
      const int glassBefore = glass, behindBefore = behind;
      tester.tapAt(p.at, PointerDeviceKind::mouse);
      tester.pumpAndSettle();
      const bool inside = p.*(s.inside);
      EXPECT_EQ(glass - glassBefore, inside ? 1 : 0) << s.name << ": " << p.name;
      EXPECT_EQ(behind - behindBefore, inside ? 0 : 1) << s.name << ": " << p.name;
    }
    // The content: drawn in the middle, cut off at the corners the shape
    // rounds (pixels clear of the anti-aliased edge).
    EXPECT_EQ(frame.pixelAt(50, 30), Color(0xFFFF0000)) << s.name;
    // The top corners are outside all three shapes, so the content must be clipped there.
    EXPECT_EQ(frame.pixelAt(0, 0), Color(0xFFFFFFFF)) << s.name;
    EXPECT_EQ(frame.pixelAt(99, 0), Color(0xFFFFFFFF)) << s.name;
    // Only the rounded top keeps square bottom corners, so only it shows the content at (0, 59)
    // and (99, 59).
    const bool squareBottom = s.shape.kind() == GlassShape::Kind::roundedTop;
    EXPECT_EQ(frame.pixelAt(0, 59) == Color(0xFFFF0000), squareBottom) << s.name;
    EXPECT_EQ(frame.pixelAt(99, 59) == Color(0xFFFF0000), squareBottom) << s.name;
  }
}

}  // namespace
}  // namespace toolkit
