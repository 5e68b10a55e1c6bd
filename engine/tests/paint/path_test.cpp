// Path geometry: containment by fill rule, shapes, transforms.
#include "engine/paint/path.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Under even-odd, (50,50) lies inside both rects and so falls in the hole; under non-zero the test
// expects it filled, while (150,50) lies outside both rects under either rule.
TEST(PathTest, ContainsFollowsTheFillType) {
  Path ring;
  ring.addRect(Rect::fromLTWH(0, 0, 100, 100));
  ring.addRect(Rect::fromLTWH(25, 25, 50, 50));
  ring.setFillType(FillType::evenOdd);
  EXPECT_TRUE(ring.contains({10, 10}));
  EXPECT_FALSE(ring.contains({50, 50}));
  ring.setFillType(FillType::nonZero);
  EXPECT_TRUE(ring.contains({50, 50}));
  EXPECT_FALSE(ring.contains({150, 50}));
}

TEST(PathTest, RoundedShapesExcludeTheirCorners) {
  struct Case {
    const char* name;
    Path path;
  };
  Path rrect, oval, squircle;
  rrect.addRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 100, 100), Radius::circular(30)));
  oval.addOval(Rect::fromLTWH(0, 0, 100, 100));
  squircle.addRoundedSuperellipse(Rect::fromLTWH(0, 0, 100, 100), 30);
  // Each shape spans 0..100: (2,2) sits in the corner its rounding cuts away, while (50,1) on the
  // middle of the top edge stays inside.
  for (const Case& c : {Case{"rrect", rrect}, Case{"oval", oval}, Case{"superellipse", squircle}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.path.contains({50, 50}));
    EXPECT_TRUE(c.path.contains({50, 1}));
    EXPECT_FALSE(c.path.contains({2, 2}));
    // Only the horizontal bounds are checked; the rounding must not pull them in from 0 and 100.
    Rect b = c.path.bounds();
    EXPECT_NEAR(b.left, 0, 1e-9);
    EXPECT_NEAR(b.right, 100, 1e-9);
  }
}

// A radius of 1000 on a 200 x 40 box is expected to be capped by the 40 side, so the shape stays
// 40 tall and still cuts the corner at (1,1).
TEST(PathTest, SuperellipseRadiusIsCappedByTheShorterSide) {
  Path pill;
  pill.addRoundedSuperellipse(Rect::fromLTWH(0, 0, 200, 40), 1000);
  EXPECT_TRUE(pill.contains({100, 20}));
  EXPECT_FALSE(pill.contains({1, 1}));
  EXPECT_NEAR(pill.bounds().height(), 40, 1e-9);
}

TEST(PathTest, TransformedAndShiftedMoveEveryPoint) {
  Path p;
  p.addRect(Rect::fromLTWH(0, 0, 10, 10));
  EXPECT_EQ(p.shifted({5, 5}).bounds(), Rect::fromLTWH(5, 5, 10, 10));
  // Scaling keeps the origin fixed, so the 10 x 10 square grows to 20 x 30 from (0,0).
  EXPECT_EQ(p.transformed(Matrix::scaling(2, 3)).bounds(), Rect::fromLTWH(0, 0, 20, 30));
}

TEST(PathTest, ArcEndsWhereItsSweepSays) {
  Path p;
  // The box gives centre (50,50) and radius 50; starting at angle 0, the point (100,50), a sweep
  // of π ends at (0,50).
  p.addArc(Rect::fromLTWH(0, 0, 100, 100), 0, std::numbers::pi);
  Offset end = p.points().back();
  EXPECT_NEAR(end.x, 0, 1e-9);
  EXPECT_NEAR(end.y, 50, 1e-9);
}

}  // namespace
}  // namespace engine
