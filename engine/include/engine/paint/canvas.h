// engine::Canvas: records drawing operations into a Picture.
//
// Nothing is drawn while recording: each call appends an operation, so
// recording is cheap and the same picture can be rasterized at any pixel
// ratio. Coordinates are logical pixels, transformed by the current matrix.
// save()/saveLayer() push the matrix and clip; restore() pops them.
//
//   Canvas canvas;
//   canvas.drawRRect(RRect::fromRectAndRadius(r, Radius::circular(8)), Paint::fill(c));
//   Picture picture = canvas.finishRecording();
//
// Layers: saveLayer() draws everything up to the matching restore() into an
// offscreen layer, then composites it with the paint's alpha (opacity),
// colour filter, image filter (blur) and blend mode. saveLayerWithBackdrop()
// first replaces what lies under the current clip with a filtered (blurred)
// copy of itself: a frosted-glass pane is a clip, a backdrop layer and a
// translucent fill.
//
// One thread (the UI thread) per canvas.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/matrix.h"
#include "engine/paint/paint.h"
#include "engine/paint/path.h"
#include "engine/paint/picture.h"
#include "engine/paint/rrect.h"

namespace engine {

class Layer;
class Paragraph;

enum class UseCenter { no, yes };

class ENGINE_API Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // --- state ----------------------------------------------------------------
  // Each returns the save count before the push (pass it to restoreToCount).
  int save();
  // `bounds` (local coordinates) limits the layer's size; none = the clip.
  int saveLayer(std::optional<Rect> bounds, const Paint& paint);
  // Filters the backdrop under the current clip (and `bounds`) with
  // `backdrop`, then opens a layer composited with `paint` at restore().
  int saveLayerWithBackdrop(std::optional<Rect> bounds, const ImageFilter& backdrop, const Paint& paint = {});
  // Unbalanced restores are ignored.
  void restore();
  void restoreToCount(int count);
  // 1 when nothing is saved.
  int saveCount() const;

  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  void transform(const Matrix& m);
  const Matrix& totalMatrix() const;

  void clipRect(const Rect& r, AntiAlias aa = AntiAlias::on);
  void clipRRect(const RRect& r, AntiAlias aa = AntiAlias::on);
  void clipOval(const Rect& r, AntiAlias aa = AntiAlias::on);
  void clipPath(const Path& p, AntiAlias aa = AntiAlias::on);
  // The current clip's bounds in local coordinates (conservative); lets a
  // painter skip what cannot show.
  Rect localClipBounds() const;
  // Whether `r` (local) lies entirely outside the current clip.
  bool quickReject(const Rect& r) const;

  // --- drawing --------------------------------------------------------------
  void drawColor(Color c, BlendMode mode = BlendMode::srcOver);
  void drawPaint(const Paint& paint);
  void drawLine(Offset p1, Offset p2, const Paint& paint);
  void drawRect(const Rect& r, const Paint& paint);
  void drawRRect(const RRect& r, const Paint& paint);
  // The area between two rounded rectangles (`inner` inside `outer`): borders.
  void drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint);
  void drawOval(const Rect& r, const Paint& paint);
  void drawCircle(Offset center, double radius, const Paint& paint);
  // Angles in radians, clockwise from the positive x axis.
  void drawArc(const Rect& oval, double startAngle, double sweepAngle, UseCenter useCenter, const Paint& paint);
  void drawPath(const Path& path, const Paint& paint);

  // The image at `topLeft`, one image pixel per logical pixel. Uses the
  // paint's alpha, colour filter, image filter and filter quality.
  void drawImage(const Image& image, Offset topLeft, const Paint& paint = {});
  // The `src` part of the image (image pixels) scaled into `dst` (logical).
  void drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint = {});

  // A laid-out paragraph with its top-left corner at `offset`.
  void drawParagraph(std::shared_ptr<const Paragraph> paragraph, Offset offset);
  void drawPicture(const Picture& picture);
  // Draws `picture` as drawPicture() does, but a window's rasterizer may
  // keep its pixels and lay them over again while the same recording is
  // drawn at the same device scale and sub-pixel place: for drawings that
  // cost far more than copying their pixels (wide antialiased strokes along
  // a curved outline). Only what lies inside `area` and outside `hollow`
  // (local coordinates) is kept, and the picture draws nothing in `hollow`.
  // It must be drawn in a layer (saveLayer, saveLayerWithBackdrop) opened
  // under `clip` and bounded by `area` (local coordinates), with no clip
  // added since: the kept pixels are drawn under those, each operation
  // alone, as in place, and laid over in the layer, whose own clip then cuts
  // them as it cuts the rest.
  // Elsewhere, under another clip around that layer that cuts `area` along an
  // antialiased edge (a rounded rectangle around the outline, which the kept
  // pixels would miss), and for a picture that does not draw source-over
  // onto what is below (a backdrop, a filter, another blend mode), it is
  // drawn in place.
  void drawPictureKept(const Picture& picture, const Rect& area, std::optional<Rect> hollow, const Path& clip);
  // Draws `layer`'s picture as it is when the frame is rasterized, not as it
  // is now: the recording refers to the layer, so it stays valid (and the
  // same) while the layer's picture is replaced (see engine::Layer).
  void drawLayer(std::shared_ptr<const Layer> layer);

  // Ends the recording (balancing open saves) and returns it; the canvas is
  // then empty and can record again.
  [[nodiscard]] Picture finishRecording();

 private:
  struct Recorder;
  void recordPicture(const Picture& picture, std::optional<Rect> keepArea, std::optional<Rect> hollow,
                     const Path* clip);
  std::unique_ptr<Recorder> rec_;
};

}  // namespace engine
