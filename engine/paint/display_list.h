// Engine-private: the operations a Picture records, replayed by the
// rasterizer backends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/image/image.h"
#include "engine/paint/canvas.h"
#include "engine/paint/layer.h"
#include "engine/paint/matrix.h"
#include "engine/paint/paint.h"
#include "engine/paint/path.h"
#include "engine/paint/picture.h"
#include "engine/paint/rrect.h"

namespace engine {

class Paragraph;

namespace op {

struct Save {};
struct SaveLayer {
  std::optional<Rect> bounds;
  Paint paint;
  std::optional<ImageFilter> backdrop;
};
struct Restore {};
// Concatenated onto the current matrix (applied before it).
struct Transform {
  Matrix matrix;
};
struct ClipRect {
  Rect rect;
  AntiAlias aa;
};
struct ClipRRect {
  RRect rrect;
  AntiAlias aa;
};
struct ClipPath {
  Path path;
  AntiAlias aa;
};
struct DrawColor {
  Color color;
  BlendMode mode;
};
struct DrawPaint {
  Paint paint;
};
struct DrawLine {
  Offset p1, p2;
  Paint paint;
};
struct DrawRect {
  Rect rect;
  Paint paint;
};
struct DrawRRect {
  RRect rrect;
  Paint paint;
};
struct DrawDRRect {
  RRect outer, inner;
  Paint paint;
};
struct DrawOval {
  Rect rect;
  Paint paint;
};
struct DrawArc {
  Rect oval;
  double start, sweep;
  UseCenter useCenter;
  Paint paint;
};
struct DrawPath {
  Path path;
  Paint paint;
};
struct DrawImageRect {
  Image image;
  Rect src, dst;
  Paint paint;
};
struct DrawParagraph {
  std::shared_ptr<const Paragraph> paragraph;
  Offset offset;
};
// Where a nested picture or a layer is drawn, as recorded: the matrix and
// the conservative clip (the picture's coordinates), a hash of the clips'
// shapes and the open layers' paints, and whether a layer (group) is open.
// Two draws with equal places look the same as far as the drawing above is
// concerned.
struct Place {
  Matrix matrix;
  Rect clip = Rect::largest();
  std::uint64_t state = 0;
  bool inGroup = false;
  friend bool operator==(const Place&, const Place&) = default;
};
// A picture whose pixels may be kept between frames (Canvas::drawPictureKept).
struct KeepPixels {
  Rect area;
  std::optional<Rect> hollow;
  // The clip of the layer it is drawn in (within `area`, its bounds).
  Path clip;
  friend bool operator==(const KeepPixels&, const KeepPixels&) = default;
};
struct DrawPicture {
  Picture picture;
  Place place;
  std::optional<KeepPixels> keep;
};
struct DrawLayer {
  std::shared_ptr<const Layer> layer;
  Place place;
};

}  // namespace op

using Op =
    std::variant<op::Save, op::SaveLayer, op::Restore, op::Transform, op::ClipRect, op::ClipRRect, op::ClipPath,
                 op::DrawColor, op::DrawPaint, op::DrawLine, op::DrawRect, op::DrawRRect, op::DrawDRRect, op::DrawOval,
                 op::DrawArc, op::DrawPath, op::DrawImageRect, op::DrawParagraph, op::DrawPicture, op::DrawLayer>;

// An operation whose pixels depend on more than the area it covers: a
// backdrop filter reads what lies around its clip, a filtered layer or
// drawing is blurred as a whole. Redrawing a part of one means redrawing
// all of it.
struct Effect {
  enum class Kind { backdrop, filter };
  Kind kind = Kind::backdrop;
  // The clip (and bounds) it works in, the picture's coordinates.
  Rect area;
  // The largest blur sigma (logical pixels).
  double sigma = 0;
  // The operation it is drawn by in this list (a nested picture's effect:
  // the picture's), and whether it is that list's own operation, opened
  // outside any group of the list.
  std::size_t op = 0;
  bool own = false;
};

struct DisplayList {
  std::vector<Op> ops;
  // Conservative bounds of what is drawn, in the picture's coordinates (a
  // layer counts as its whole clip: its picture may change later).
  Rect bounds;
  // Per operation: the area it may change, in the picture's coordinates,
  // clipped; Rect::largest() for state changes and unknown reach.
  std::vector<Rect> opBounds;
  // Per operation: a hash of the state it is drawn in (matrix, clips, open
  // layers), so two recordings can be compared operation by operation.
  std::vector<std::uint64_t> opState;
  // What the picture draws itself (nested pictures included, layers left
  // out): the damage when it changes.
  Rect ownBounds;
  bool hasOwnBounds = false;
  // Indices of DrawLayer and DrawPicture operations, in order.
  std::vector<std::size_t> nested;
  // Effects of the picture's own operations (nested pictures' included,
  // mapped into this one's coordinates).
  std::vector<Effect> effects;
  // Drawn alone on transparency and laid over what is below, the picture
  // gives the same pixels as drawn in place (within rounding): no backdrop
  // filter, no filtered layer or drawing, and only source-over onto what is
  // below. Layers it draws are judged on their own.
  bool isolatable = true;
};

}  // namespace engine
