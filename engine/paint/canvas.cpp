// engine::Canvas: records operations into a DisplayList, keeping the matrix
// and a conservative clip so painters can cull and the picture knows its
// bounds.
#include "engine/paint/canvas.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/text/paragraph.h"
#include "paint/display_list.h"

namespace engine {

namespace {

// FNV-1a over the bytes of plain values: the shapes of clips and the paints
// of open layers, so two recordings can tell whether a nested drawing sits
// under the same clips and layers.
struct StateHash {
  // Running FNV-1a state; State::hash seeds it with the 64-bit FNV offset basis, and each byte is
  // XORed in and then multiplied by the 64-bit FNV prime.
  std::uint64_t value;
  template <class T>
  StateHash& add(const T& v) {
    // Raw bytes are read through a pointer, so only trivially copyable values can be hashed; any
    // other type fails to compile here.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T); ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    return *this;
  }
  // The six coefficients are hashed one by one in a fixed order, so two matrices that differ in
  // any coefficient give different input bytes.
  StateHash& addMatrix(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
  StateHash& add(const Rect& r) { return add(r.left).add(r.top).add(r.right).add(r.bottom); }
  StateHash& add(const RRect& r) {
    add(r.rect);
    // The corner radii go in clockwise from top-left, so the same radii on different corners hash
    // differently.
    for (const Radius& radius : {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft}) add(radius.x).add(radius.y);
    return *this;
  }
  // A path contributes its fill type, then every verb, then every point. Its bounds are not
  // hashed.
  StateHash& add(const Path& p) {
    add(p.fillType());
    for (Path::Verb v : p.verbs()) add(v);
    for (Offset o : p.points()) add(o.x).add(o.y);
    return *this;
  }
  StateHash& add(const Paint& p) {
    // The has_value flag goes in even when there is no colour filter, so a paint with one and a
    // paint without one feed different bytes.
    add(p.color.value).add(p.blendMode).add(p.maskBlurSigma).add(p.colorFilter.has_value());
    if (p.colorFilter) {
      add(p.colorFilter->kind).add(p.colorFilter->color.value).add(p.colorFilter->blendMode).add(p.colorFilter->matrix);
    }
    if (p.imageFilter) add(p.imageFilter->sigmaX).add(p.imageFilter->sigmaY).add(p.imageFilter->tileMode);
    return *this;
  }
};

}  // namespace

// ops, opBounds and opState run in parallel: push appends to all three, so index i of each refers
// to the same operation.
struct Canvas::Recorder {
  // One State per save level. save copies the top, so a restore brings back the matrix, clip, hash
  // and group count from before it.
  struct State {
    Matrix matrix;
    Rect clip = Rect::largest();  // picture coordinates
    std::uint64_t hash = 14695981039346656037ull;
    // groups counts the layers opened by saveLayer and saveLayerWithBackdrop at this level.
    // Several checks treat only groups == 0 as drawing straight onto what is below.
    int groups = 0;
  };
  std::vector<Op> ops;
  std::vector<Rect> opBounds;
  std::vector<std::uint64_t> opState;
  // The stack starts with one base State, and restore never pops it, so top() always has a state
  // to return.
  std::vector<State> stack{State{}};
  bool hasBounds = false;
  Rect bounds;
  bool hasOwnBounds = false;
  Rect ownBounds;
  // Holds the indices of DrawPicture and DrawLayer ops. Callers record ops.size() before push, so
  // each entry is that op's own index.
  std::vector<std::size_t> nested;
  std::vector<Effect> effects;
  // Cleared by a non-source-over blend outside any group, by any image filter or backdrop that is
  // not a no-op, and by some nested pictures.
  bool isolatable = true;

  State& top() { return stack.back(); }

  template <class O>
  void push(O&& op) {
    ops.emplace_back(std::forward<O>(op));
    opBounds.push_back(Rect::largest());
    // The clip and layer hash is combined with the current matrix and group count. The same op
    // under a different transform therefore gets a different opState.
    opState.push_back(StateHash{top().hash}.addMatrix(top().matrix).add(top().groups).value);
  }

  // bounds takes every drawing; ownBounds skips those passed with own false (layers).
  void include(const Rect& device, bool own) {
    bounds = hasBounds ? bounds.expandToInclude(device) : device;
    hasBounds = true;
    if (!own) return;
    ownBounds = hasOwnBounds ? ownBounds.expandToInclude(device) : device;
    hasOwnBounds = true;
  }

  // Growth example: a stroke of width 4 with miter limit 4 adds 4/2*4 = 8, a mask sigma of 2 adds
  // 6, and image-filter sigmas of 3 and 5 add 15. The local rect is inflated by 29 on each side.
  void addBounds(const Rect& local, const Paint* paint) {
    Rect r = local;
    if (paint) {
      double grow = 0;
      if (paint->style == PaintStyle::stroke) {
        // Miter joins may reach beyond half the width.
        grow += std::max(paint->strokeWidth, 1.0) / 2 * std::max(1.0, paint->strokeMiterLimit);
      }
      // Three sigmas take in nearly all of a Gaussian's spread.
      grow += paint->maskBlurSigma * 3;
      if (paint->imageFilter) grow += 3 * std::max(paint->imageFilter->sigmaX, paint->imageFilter->sigmaY);
      r = r.inflate(grow);
      // push already ran, so ops.size() - 1 inside noteDrawing is this op's index.
      noteDrawing(*paint);
    }
    Rect device = top().matrix.mapRect(r).intersect(top().clip);
    // An op fully clipped away keeps an empty opBounds and adds nothing to either bounds.
    if (device.isEmpty()) {
      opBounds.back() = Rect{};
      return;
    }
    opBounds.back() = device;
    include(device, true);
  }
  void addUnbounded(bool own = true) {
    // The op may touch the whole current clip. With no clip set, that is Rect::largest().
    Rect device = top().clip;
    opBounds.back() = device;
    include(device, own);
  }
  // Only the device-mapped bounding box of the clip shape is intersected, so rounded and path
  // clips are counted as their bounding rects.
  void clip(const Rect& local) { top().clip = top().clip.intersect(top().matrix.mapRect(local)); }
  // What a drawing's paint means for drawing the picture on its own.
  void noteDrawing(const Paint& paint) {
    // Inside a group, a blend mixes only into the layer, so only blends at top level affect
    // isolatability.
    if (top().groups == 0 && paint.blendMode != BlendMode::srcOver) isolatable = false;
    if (paint.imageFilter && !paint.imageFilter->isNoop()) {
      isolatable = false;
      effects.push_back({Effect::Kind::filter, top().clip,
                         std::max(paint.imageFilter->sigmaX, paint.imageFilter->sigmaY), ops.size() - 1, false});
    }
  }
  op::Place place() const {
    return {stack.back().matrix, stack.back().clip, stack.back().hash, stack.back().groups > 0};
  }
};

Canvas::Canvas() : rec_(std::make_unique<Recorder>()) {}
Canvas::~Canvas() = default;

int Canvas::save() {
  int count = saveCount();
  rec_->push(op::Save{});
  // The Save op is pushed before the state is copied, so its opState describes the level outside
  // it.
  rec_->stack.push_back(rec_->top());
  // The count from before the save is returned. On a fresh canvas, save returns 1 and
  // restoreToCount(1) undoes it.
  return count;
}

int Canvas::saveLayer(std::optional<Rect> bounds, const Paint& paint) {
  int count = saveCount();
  rec_->push(op::SaveLayer{bounds, paint, std::nullopt});
  if (rec_->top().groups == 0 && paint.blendMode != BlendMode::srcOver) rec_->isolatable = false;
  rec_->stack.push_back(rec_->top());
  // The bounds clip goes into the new state only, so it is dropped on restore.
  if (bounds) rec_->clip(*bounds);
  if (paint.imageFilter && !paint.imageFilter->isNoop()) {
    rec_->isolatable = false;
    rec_->effects.push_back({Effect::Kind::filter, rec_->top().clip,
                             std::max(paint.imageFilter->sigmaX, paint.imageFilter->sigmaY), rec_->ops.size() - 1,
                             false});
  }
  // The tags 1 and 2 (layers) and 3 to 5 (clips) keep different kinds of entries with equal bytes
  // from hashing the same.
  rec_->top().hash = StateHash{rec_->top().hash}.add(1).add(paint).value;
  ++rec_->top().groups;
  return count;
}

int Canvas::saveLayerWithBackdrop(std::optional<Rect> bounds, const ImageFilter& backdrop, const Paint& paint) {
  int count = saveCount();
  rec_->push(op::SaveLayer{bounds, paint, backdrop});
  // The backdrop reads and rewrites what lies under the whole outer clip. It is called before the
  // new state is pushed, so the layer's own bounds do not narrow it.
  rec_->addUnbounded();
  if (rec_->top().groups == 0 && paint.blendMode != BlendMode::srcOver) rec_->isolatable = false;
  // Taken before groups is incremented. It becomes the effect's `own` flag.
  const bool ungrouped = rec_->top().groups == 0;
  rec_->stack.push_back(rec_->top());
  if (bounds) rec_->clip(*bounds);
  if (!backdrop.isNoop()) {
    rec_->isolatable = false;
    rec_->effects.push_back({Effect::Kind::backdrop, rec_->top().clip, std::max(backdrop.sigmaX, backdrop.sigmaY),
                             rec_->ops.size() - 1, ungrouped});
  }
  rec_->top().hash = StateHash{rec_->top().hash}.add(2).add(paint).add(backdrop.sigmaX).add(backdrop.sigmaY).value;
  ++rec_->top().groups;
  return count;
}

void Canvas::restore() {
  // Popping first gives the Restore op the outer level's opState. On the base level nothing is
  // recorded.
  if (rec_->stack.size() <= 1) return;
  rec_->stack.pop_back();
  rec_->push(op::Restore{});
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
  rec_->push(op::Transform{m});
  // preConcat makes m act before the current matrix, as op::Transform records.
  rec_->top().matrix = rec_->top().matrix.preConcat(m);
}

const Matrix& Canvas::totalMatrix() const { return rec_->top().matrix; }

void Canvas::clipRect(const Rect& r, AntiAlias aa) {
  rec_->push(op::ClipRect{r, aa});
  rec_->clip(r);
  // The clip shape is in local coordinates, so the matrix is hashed with it. The same rect under
  // another transform counts as a different clip.
  rec_->top().hash = StateHash{rec_->top().hash}.add(3).addMatrix(rec_->top().matrix).add(r).add(aa).value;
}
void Canvas::clipRRect(const RRect& r, AntiAlias aa) {
  // A rect-shaped rounded rect is recorded and hashed as a ClipRect (tag 3).
  if (r.isRect()) {
    clipRect(r.rect, aa);
    return;
  }
  rec_->push(op::ClipRRect{r, aa});
  rec_->clip(r.rect);
  rec_->top().hash = StateHash{rec_->top().hash}.add(4).addMatrix(rec_->top().matrix).add(r).add(aa).value;
}
void Canvas::clipOval(const Rect& r, AntiAlias aa) {
  Path p;
  p.addOval(r);
  clipPath(p, aa);
}
void Canvas::clipPath(const Path& p, AntiAlias aa) {
  rec_->push(op::ClipPath{p, aa});
  rec_->clip(p.bounds());
  rec_->top().hash = StateHash{rec_->top().hash}.add(5).addMatrix(rec_->top().matrix).add(p).add(aa).value;
}

Rect Canvas::localClipBounds() const {
  const auto& s = rec_->stack.back();
  // An unbounded clip is returned as is, without mapping it through the inverse matrix.
  if (s.clip == Rect::largest()) return Rect::largest();
  // Maps the device clip's bounding box back, so the result can be larger than the visible area.
  return s.matrix.inverted().mapRect(s.clip);
}

bool Canvas::quickReject(const Rect& r) const {
  const auto& s = rec_->stack.back();
  // The clip is conservative, so false does not mean the rect is visible.
  return !s.matrix.mapRect(r).overlaps(s.clip);
}

void Canvas::drawColor(Color c, BlendMode mode) {
  rec_->push(op::DrawColor{c, mode});
  rec_->addUnbounded();
  // DrawColor carries no Paint and skips noteDrawing, so its blend mode is checked here.
  if (rec_->top().groups == 0 && mode != BlendMode::srcOver) rec_->isolatable = false;
}
void Canvas::drawPaint(const Paint& paint) {
  rec_->push(op::DrawPaint{paint});
  rec_->addUnbounded();
  rec_->noteDrawing(paint);
}
void Canvas::drawLine(Offset p1, Offset p2, const Paint& paint) {
  rec_->push(op::DrawLine{p1, p2, paint});
  // A line is bounded as a stroke whatever its paint style. With width 0 it still grows by
  // max(0,1)/2 = 0.5.
  Paint asStroke = paint;
  asStroke.style = PaintStyle::stroke;
  rec_->addBounds({std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)}, &asStroke);
}
void Canvas::drawRect(const Rect& r, const Paint& paint) {
  rec_->push(op::DrawRect{r, paint});
  rec_->addBounds(r, &paint);
}
void Canvas::drawRRect(const RRect& r, const Paint& paint) {
  if (r.isRect()) {
    drawRect(r.rect, paint);
    return;
  }
  rec_->push(op::DrawRRect{r, paint});
  rec_->addBounds(r.rect, &paint);
}
void Canvas::drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint) {
  rec_->push(op::DrawDRRect{outer, inner, paint});
  rec_->addBounds(outer.rect, &paint);
}
void Canvas::drawOval(const Rect& r, const Paint& paint) {
  rec_->push(op::DrawOval{r, paint});
  rec_->addBounds(r, &paint);
}
void Canvas::drawCircle(Offset center, double radius, const Paint& paint) {
  drawOval(Rect::fromCircle(center, radius), paint);
}
void Canvas::drawArc(const Rect& oval, double startAngle, double sweepAngle, UseCenter useCenter, const Paint& paint) {
  rec_->push(op::DrawArc{oval, startAngle, sweepAngle, useCenter, paint});
  rec_->addBounds(oval, &paint);
}
void Canvas::drawPath(const Path& path, const Paint& paint) {
  // Empty paths record no op at all.
  if (path.isEmpty()) return;
  rec_->push(op::DrawPath{path, paint});
  rec_->addBounds(path.bounds(), &paint);
}

void Canvas::drawImage(const Image& image, Offset topLeft, const Paint& paint) {
  if (image.isEmpty()) return;
  drawImageRect(image, Rect::fromLTWH(0, 0, image.width(), image.height()),
                Rect::fromLTWH(topLeft.x, topLeft.y, image.width(), image.height()), paint);
}
void Canvas::drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint) {
  if (image.isEmpty() || src.isEmpty() || dst.isEmpty()) return;
  rec_->push(op::DrawImageRect{image, src, dst, paint});
  rec_->addBounds(dst, &paint);
}

void Canvas::drawParagraph(std::shared_ptr<const Paragraph> paragraph, Offset offset) {
  if (!paragraph || !paragraph->isLaidOut()) return;
  // With an infinite width (unconstrained layout), the longest line is used. Otherwise the larger
  // of the two is used.
  double w = std::isfinite(paragraph->width()) ? std::max(paragraph->width(), paragraph->longestLine())
                                               : paragraph->longestLine();
  // Italic overhang and accents may stray a little outside the line boxes.
  double size = paragraph->style().defaultStyle.fontSize;
  for (const auto& span : paragraph->spans()) size = std::max(size, span.style.fontSize);
  // Example: default size 16 with one span at 24 inflates the box by 12 on each side.
  Rect box = Rect::fromLTWH(offset.x, offset.y, w, paragraph->height()).inflate(size / 2);
  rec_->push(op::DrawParagraph{std::move(paragraph), offset});
  // No paint: no stroke or blur growth, and isolatability is untouched.
  rec_->addBounds(box, nullptr);
}

void Canvas::drawPicture(const Picture& picture) { recordPicture(picture, std::nullopt, std::nullopt, nullptr); }

void Canvas::drawPictureKept(const Picture& picture, const Rect& area, std::optional<Rect> hollow, const Path& clip) {
  recordPicture(picture, area, hollow, &clip);
}

void Canvas::recordPicture(const Picture& picture, std::optional<Rect> keepArea, std::optional<Rect> hollow,
                           const Path* clip) {
  if (picture.isEmpty()) return;
  const DisplayList& list = *picture.displayList();
  rec_->nested.push_back(rec_->ops.size());
  std::optional<op::KeepPixels> keep;
  // KeepPixels needs both an area and a clip; drawPicture passes neither.
  if (keepArea && clip) keep = op::KeepPixels{*keepArea, hollow, *clip};
  rec_->push(op::DrawPicture{picture, rec_->place(), keep});
  Rect b = picture.bounds();
  // A picture whose bounds are Rect::largest() is counted as covering the whole clip.
  if (b == Rect::largest()) {
    rec_->addUnbounded();
  } else {
    rec_->addBounds(b, nullptr);
  }
  // A nested picture that is not isolatable spoils this one when drawn outside any group, or when
  // it has effects even inside one.
  if (!list.isolatable && (rec_->top().groups == 0 || !list.effects.empty())) rec_->isolatable = false;
  for (const Effect& e : list.effects) {
    rec_->effects.push_back(
        {e.kind, rec_->top().matrix.mapRect(e.area).intersect(rec_->top().clip), e.sigma, rec_->ops.size() - 1, false});
  }
}

void Canvas::drawLayer(std::shared_ptr<const Layer> layer) {
  if (!layer) return;
  rec_->nested.push_back(rec_->ops.size());
  rec_->push(op::DrawLayer{std::move(layer), rec_->place()});
  // Its picture may change after this recording: it may cover the clip.
  rec_->addUnbounded(/*own=*/false);
}

Picture Canvas::finishRecording() {
  while (rec_->stack.size() > 1) restore();
  auto list = std::make_shared<DisplayList>();
  list->ops = std::move(rec_->ops);
  // A recording with no drawing gets an empty Rect as its bounds.
  list->bounds = rec_->hasBounds ? rec_->bounds : Rect{};
  list->opBounds = std::move(rec_->opBounds);
  list->opState = std::move(rec_->opState);
  list->ownBounds = rec_->hasOwnBounds ? rec_->ownBounds : Rect{};
  list->hasOwnBounds = rec_->hasOwnBounds;
  list->nested = std::move(rec_->nested);
  list->effects = std::move(rec_->effects);
  list->isolatable = rec_->isolatable;
  // A fresh Recorder lets the same Canvas record the next picture.
  rec_ = std::make_unique<Recorder>();
  return Picture(std::move(list));
}

}  // namespace engine
