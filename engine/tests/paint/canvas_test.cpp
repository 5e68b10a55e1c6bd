// Canvas recording: state bookkeeping, culling and picture bounds.
#include "engine/paint/canvas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The first save returns 1, the count before it, and saveLayer returns 2, so both report the depth
// before pushing; the base state counts as 1. restoreToCount(1) pops both levels. This test
// expects a restore at the base level to leave the count at 1.
TEST(CanvasTest, SaveCountsAndUnbalancedRestores) {
  Canvas canvas;
  EXPECT_EQ(canvas.saveCount(), 1);
  EXPECT_EQ(canvas.save(), 1);
  EXPECT_EQ(canvas.saveLayer(std::nullopt, Paint::withOpacity(0.5)), 2);
  EXPECT_EQ(canvas.saveCount(), 3);
  canvas.restoreToCount(1);
  EXPECT_EQ(canvas.saveCount(), 1);
  canvas.restore();  // ignored
  EXPECT_EQ(canvas.saveCount(), 1);
}

TEST(CanvasTest, TransformsComposeAndRestore) {
  Canvas canvas;
  canvas.save();
  canvas.translate(10, 20);
  canvas.scale(2, 2);
  // Later transforms apply first to a point: (1,1) is scaled to (2,2) and then translated to
  // (12,22).
  EXPECT_EQ(canvas.totalMatrix().map({1, 1}), (Offset{12, 22}));
  canvas.restore();
  // A restore brings back the matrix that was current at the matching save, so both transforms
  // made after it are dropped.
  EXPECT_TRUE(canvas.totalMatrix().isIdentity());
}

TEST(CanvasTest, ClipBoundsAndQuickReject) {
  Canvas canvas;
  EXPECT_EQ(canvas.localClipBounds(), Rect::largest());
  canvas.translate(100, 0);
  canvas.clipRect(Rect::fromLTWH(0, 0, 50, 50));
  // The clip is reported in the current, translated space, so it reads 0..50 here while it lies at
  // 100..150 on the device.
  EXPECT_EQ(canvas.localClipBounds(), Rect::fromLTWH(0, 0, 50, 50));
  // x 60..70 lies wholly past the clip's right edge at 50, so this draw can be skipped; 40..60
  // overlaps the clip, so it cannot.
  EXPECT_TRUE(canvas.quickReject(Rect::fromLTWH(60, 0, 10, 10)));
  EXPECT_FALSE(canvas.quickReject(Rect::fromLTWH(40, 40, 20, 20)));
}

TEST(CanvasTest, PictureBoundsCoverStrokesAndShadowsWithinClip) {
  Canvas canvas;
  // A stroke of width 2 reaches 1 pixel past each edge, to 9..21, so the bounds must start at or
  // before 9.
  canvas.drawRect(Rect::fromLTWH(10, 10, 10, 10), Paint::stroke(Color(0xFF000000), 2));
  Paint shadow;
  shadow.maskBlurSigma = 2;
  // With sigma 2 the blur reaches at least 6 pixels past the rectangle's far edge at 60, to 66.
  canvas.drawRect(Rect::fromLTWH(50, 50, 10, 10), shadow);
  Picture picture = canvas.finishRecording();
  Rect b = picture.bounds();
  EXPECT_LE(b.left, 9);
  EXPECT_LE(b.top, 9);
  EXPECT_GE(b.right, 66);
  EXPECT_GE(b.bottom, 66);
  EXPECT_EQ(picture.operationCount(), 2u);

  Canvas clipped;
  clipped.clipRect(Rect::fromLTWH(0, 0, 5, 5));
  clipped.drawColor(Color(0xFFFF0000));
  // drawColor covers the whole canvas, but the recorded bounds stop at the clip.
  EXPECT_EQ(clipped.finishRecording().bounds(), Rect::fromLTWH(0, 0, 5, 5));
}

TEST(CanvasTest, FinishRecordingBalancesAndResets) {
  Canvas canvas;
  canvas.save();
  canvas.save();
  canvas.drawRect(Rect::fromLTWH(0, 0, 1, 1), Paint{});
  Picture picture = canvas.finishRecording();
  // finishRecording appends a restore for each save still open, so the picture is balanced and the
  // canvas returns to its base count.
  EXPECT_EQ(picture.operationCount(), 5u);  // 2 saves, draw, 2 restores
  EXPECT_EQ(canvas.saveCount(), 1);
  // A second finish right after the first records nothing, so recording starts again from empty.
  EXPECT_TRUE(canvas.finishRecording().isEmpty());
}

}  // namespace
}  // namespace engine
