// Engine-private: the operations a Picture records, replayed by the
// rasterizer backends.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/image/image.h"
#include "engine/paint/canvas.h"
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
struct DrawPicture {
  Picture picture;
};

}  // namespace op

using Op = std::variant<op::Save, op::SaveLayer, op::Restore, op::Transform, op::ClipRect, op::ClipRRect,
                        op::ClipPath, op::DrawColor, op::DrawPaint, op::DrawLine, op::DrawRect, op::DrawRRect,
                        op::DrawDRRect, op::DrawOval, op::DrawArc, op::DrawPath, op::DrawImageRect,
                        op::DrawParagraph, op::DrawPicture>;

struct DisplayList {
  std::vector<Op> ops;
  // Conservative bounds of what is drawn, in the picture's coordinates.
  Rect bounds;
};

}  // namespace engine
