// engine::Canvas: records operations into a DisplayList, keeping the matrix
// and a conservative clip so painters can cull and the picture knows its
// bounds.
#include "engine/paint/canvas.h"

#include <cmath>
#include <limits>

#include "engine/text/paragraph.h"
#include "paint/display_list.h"

namespace engine {

struct Canvas::Recorder {
  struct State {
    Matrix matrix;
    Rect clip = Rect::largest();  // picture coordinates
  };
  std::vector<Op> ops;
  std::vector<State> stack{State{}};
  bool hasBounds = false;
  Rect bounds;

  State& top() { return stack.back(); }

  void addBounds(const Rect& local, const Paint* paint) {
    Rect r = local;
    if (paint) {
      double grow = 0;
      if (paint->style == PaintStyle::stroke) {
        // Miter joins may reach beyond half the width.
        grow += std::max(paint->strokeWidth, 1.0) / 2 * std::max(1.0, paint->strokeMiterLimit);
      }
      grow += paint->maskBlurSigma * 3;
      if (paint->imageFilter) grow += 3 * std::max(paint->imageFilter->sigmaX, paint->imageFilter->sigmaY);
      r = r.inflate(grow);
    }
    Rect device = top().matrix.mapRect(r).intersect(top().clip);
    if (device.isEmpty()) return;
    bounds = hasBounds ? bounds.expandToInclude(device) : device;
    hasBounds = true;
  }
  void addUnbounded() {
    Rect device = top().clip;
    bounds = hasBounds ? bounds.expandToInclude(device) : device;
    hasBounds = true;
  }
  void clip(const Rect& local) {
    top().clip = top().clip.intersect(top().matrix.mapRect(local));
  }
};

Canvas::Canvas() : rec_(std::make_unique<Recorder>()) {}
Canvas::~Canvas() = default;

int Canvas::save() {
  int count = saveCount();
  rec_->ops.emplace_back(op::Save{});
  rec_->stack.push_back(rec_->top());
  return count;
}

int Canvas::saveLayer(std::optional<Rect> bounds, const Paint& paint) {
  int count = saveCount();
  rec_->ops.emplace_back(op::SaveLayer{bounds, paint, std::nullopt});
  rec_->stack.push_back(rec_->top());
  if (bounds) rec_->clip(*bounds);
  return count;
}

int Canvas::saveLayerWithBackdrop(std::optional<Rect> bounds, const ImageFilter& backdrop, const Paint& paint) {
  int count = saveCount();
  rec_->ops.emplace_back(op::SaveLayer{bounds, paint, backdrop});
  rec_->addUnbounded();
  rec_->stack.push_back(rec_->top());
  if (bounds) rec_->clip(*bounds);
  return count;
}

void Canvas::restore() {
  if (rec_->stack.size() <= 1) return;
  rec_->stack.pop_back();
  rec_->ops.emplace_back(op::Restore{});
}

void Canvas::restoreToCount(int count) {
  while (saveCount() > std::max(count, 1)) restore();
}

int Canvas::saveCount() const { return int(rec_->stack.size()); }

void Canvas::translate(double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  transform(Matrix::translation(dx, dy));
}
void Canvas::scale(double sx, double sy) { transform(Matrix::scaling(sx, sy)); }
void Canvas::rotate(double radians) { transform(Matrix::rotation(radians)); }

void Canvas::transform(const Matrix& m) {
  if (m.isIdentity()) return;
  rec_->ops.emplace_back(op::Transform{m});
  rec_->top().matrix = rec_->top().matrix.preConcat(m);
}

const Matrix& Canvas::totalMatrix() const { return rec_->top().matrix; }

void Canvas::clipRect(const Rect& r, AntiAlias aa) {
  rec_->ops.emplace_back(op::ClipRect{r, aa});
  rec_->clip(r);
}
void Canvas::clipRRect(const RRect& r, AntiAlias aa) {
  if (r.isRect()) {
    clipRect(r.rect, aa);
    return;
  }
  rec_->ops.emplace_back(op::ClipRRect{r, aa});
  rec_->clip(r.rect);
}
void Canvas::clipOval(const Rect& r, AntiAlias aa) {
  Path p;
  p.addOval(r);
  clipPath(p, aa);
}
void Canvas::clipPath(const Path& p, AntiAlias aa) {
  rec_->ops.emplace_back(op::ClipPath{p, aa});
  rec_->clip(p.bounds());
}

Rect Canvas::localClipBounds() const {
  const auto& s = rec_->stack.back();
  if (s.clip == Rect::largest()) return Rect::largest();
  return s.matrix.inverted().mapRect(s.clip);
}

bool Canvas::quickReject(const Rect& r) const {
  const auto& s = rec_->stack.back();
  return !s.matrix.mapRect(r).overlaps(s.clip);
}

void Canvas::drawColor(Color c, BlendMode mode) {
  rec_->ops.emplace_back(op::DrawColor{c, mode});
  rec_->addUnbounded();
}
void Canvas::drawPaint(const Paint& paint) {
  rec_->ops.emplace_back(op::DrawPaint{paint});
  rec_->addUnbounded();
}
void Canvas::drawLine(Offset p1, Offset p2, const Paint& paint) {
  rec_->ops.emplace_back(op::DrawLine{p1, p2, paint});
  Paint asStroke = paint;
  asStroke.style = PaintStyle::stroke;
  rec_->addBounds({std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)},
                  &asStroke);
}
void Canvas::drawRect(const Rect& r, const Paint& paint) {
  rec_->ops.emplace_back(op::DrawRect{r, paint});
  rec_->addBounds(r, &paint);
}
void Canvas::drawRRect(const RRect& r, const Paint& paint) {
  if (r.isRect()) {
    drawRect(r.rect, paint);
    return;
  }
  rec_->ops.emplace_back(op::DrawRRect{r, paint});
  rec_->addBounds(r.rect, &paint);
}
void Canvas::drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint) {
  rec_->ops.emplace_back(op::DrawDRRect{outer, inner, paint});
  rec_->addBounds(outer.rect, &paint);
}
void Canvas::drawOval(const Rect& r, const Paint& paint) {
  rec_->ops.emplace_back(op::DrawOval{r, paint});
  rec_->addBounds(r, &paint);
}
void Canvas::drawCircle(Offset center, double radius, const Paint& paint) {
  drawOval(Rect::fromCircle(center, radius), paint);
}
void Canvas::drawArc(const Rect& oval, double startAngle, double sweepAngle, UseCenter useCenter,
                     const Paint& paint) {
  rec_->ops.emplace_back(op::DrawArc{oval, startAngle, sweepAngle, useCenter, paint});
  rec_->addBounds(oval, &paint);
}
void Canvas::drawPath(const Path& path, const Paint& paint) {
  if (path.isEmpty()) return;
  rec_->ops.emplace_back(op::DrawPath{path, paint});
  rec_->addBounds(path.bounds(), &paint);
}

void Canvas::drawImage(const Image& image, Offset topLeft, const Paint& paint) {
  if (image.isEmpty()) return;
  drawImageRect(image, Rect::fromLTWH(0, 0, image.width(), image.height()),
                Rect::fromLTWH(topLeft.x, topLeft.y, image.width(), image.height()), paint);
}
void Canvas::drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint) {
  if (image.isEmpty() || src.isEmpty() || dst.isEmpty()) return;
  rec_->ops.emplace_back(op::DrawImageRect{image, src, dst, paint});
  rec_->addBounds(dst, &paint);
}

void Canvas::drawParagraph(std::shared_ptr<const Paragraph> paragraph, Offset offset) {
  if (!paragraph || !paragraph->isLaidOut()) return;
  double w = std::isfinite(paragraph->width()) ? std::max(paragraph->width(), paragraph->longestLine())
                                                : paragraph->longestLine();
  // Italic overhang and accents may stray a little outside the line boxes.
  double size = paragraph->style().defaultStyle.fontSize;
  for (const auto& span : paragraph->spans()) size = std::max(size, span.style.fontSize);
  Rect box = Rect::fromLTWH(offset.x, offset.y, w, paragraph->height()).inflate(size / 2);
  rec_->ops.emplace_back(op::DrawParagraph{std::move(paragraph), offset});
  rec_->addBounds(box, nullptr);
}

void Canvas::drawPicture(const Picture& picture) {
  if (picture.isEmpty()) return;
  rec_->ops.emplace_back(op::DrawPicture{picture});
  Rect b = picture.bounds();
  if (b == Rect::largest()) {
    rec_->addUnbounded();
  } else {
    rec_->addBounds(b, nullptr);
  }
}

Picture Canvas::finishRecording() {
  while (rec_->stack.size() > 1) restore();
  auto list = std::make_shared<DisplayList>();
  list->ops = std::move(rec_->ops);
  list->bounds = rec_->hasBounds ? rec_->bounds : Rect{};
  rec_ = std::make_unique<Recorder>();
  return Picture(std::move(list));
}

}  // namespace engine
