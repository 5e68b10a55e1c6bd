// Rasterizer on cairo: replays a DisplayList into an ARGB32 image surface
// over the frame's own pixel buffer.
#include "engine/paint/rasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <variant>
#include <vector>

#include "engine/text/paragraph.h"
#include "image/image_data.h"
#include "paint/blur.h"
#include "paint/display_list.h"
#include "paint/layer_compositor.h"
#include "paint/linux/cairo_paint.h"
#include "paint/linux/group_cache.h"
#include "paint/linux/picture_cache.h"
#include "text/paragraph_backend.h"

namespace engine {

namespace {

using cairo::axisAligned;
using cairo::coveredByOutline;
using cairo::coveredPixels;

// The device-space bounding box of a user-space rectangle.
Rect userToDevice(cairo_t* cr, double x1, double y1, double x2, double y2) {
  Offset corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (Offset& p : corners) cairo_user_to_device(cr, &p.x, &p.y);
  return Rect::bounding(corners);
}

Rect deviceClip(cairo_t* cr) {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  return userToDevice(cr, x1, y1, x2, y2);
}

PixelRect toPixels(const Rect& r) {
  auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7))); };
  auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7))); };
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

// Device pixels that the clip `cr` holds now lets through whole, as far as
// cairo tells it as rectangles (the largest, when it is several, rounded
// inward); none when it is not made of rectangles or the matrix turns it.
PixelRect coveredByCurrentClip(cairo_t* cr) {
  PixelRect best;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  if (!list) return best;
  if (list->status == CAIRO_STATUS_SUCCESS && axisAligned(m)) {
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      const PixelRect b = coveredPixels(userToDevice(cr, r.x, r.y, r.x + r.width, r.y + r.height));
      if (b.area() > best.area()) best = b;
    }
  }
  cairo_rectangle_list_destroy(list);
  return best;
}

// Whether the current clip lets every device pixel through whole or not at
// all. Under an antialiased edge, drawing operations one by one lets more of
// what is below show than laying their result over once: kept pixels may
// only be laid over where no edge cuts them.
bool clipIsPixelAligned(cairo_t* cr) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  if (!list) return false;
  bool aligned = list->status == CAIRO_STATUS_SUCCESS;
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
  for (int i = 0; aligned && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    aligned = whole(x1) && whole(y1) && whole(x2) && whole(y2);
  }
  cairo_rectangle_list_destroy(list);
  return aligned;
}

// Whether the outline `path`, under `m`, holds every device pixel of `area`
// whole: no edge comes within a pixel of it (each segment lies within the
// hull of its points) and a point of it lies inside.
bool holdsWhole(const Path& path, const cairo_matrix_t& m, const PixelRect& area) {
  const PixelRect near = area.inflate(1);
  auto device = [&](Offset o) {
    cairo_matrix_transform_point(&m, &o.x, &o.y);
    return o;
  };
  auto nears = [&](std::initializer_list<Offset> hull) {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (Offset p : hull) {
      const Offset d = device(p);
      left = std::min(left, d.x), top = std::min(top, d.y), right = std::max(right, d.x),
      bottom = std::max(bottom, d.y);
    }
    return toPixels({left, top, right, bottom}).inflate(1).overlaps(near);
  };
  const std::vector<Offset>& points = path.points();
  std::size_t at = 0;
  Offset start, last;
  bool open = false;
  for (Path::Verb verb : path.verbs()) {
    switch (verb) {
      case Path::Verb::move:
        // A subpath is filled as if closed.
        if (open && nears({last, start})) return false;
        start = last = points.at(at++);
        open = true;
        break;
      case Path::Verb::line:
        if (nears({last, points.at(at)})) return false;
        last = points.at(at++);
        break;
      case Path::Verb::quad:
        if (nears({last, points.at(at), points.at(at + 1)})) return false;
        last = points.at(at + 1);
        at += 2;
        break;
      case Path::Verb::cubic:
        if (nears({last, points.at(at), points.at(at + 1), points.at(at + 2)})) return false;
        last = points.at(at + 2);
        at += 3;
        break;
      case Path::Verb::close:
        if (nears({last, start})) return false;
        last = start;
        open = false;
        break;
    }
  }
  if (open && nears({last, start})) return false;
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
  Offset centre{(area.left + area.right) / 2.0, (area.top + area.bottom) / 2.0};
  cairo_matrix_transform_point(&inverse, &centre.x, &centre.y);
  return path.contains(centre);
}

// Every device pixel a frame can have.
constexpr PixelRect kEverywhere{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};
// A part is drawn into a scratch frame a little larger than it and then
// copied: cairo's coverage of shapes and clips cut by a clip's edge may
// differ by a few levels right at that edge, which the copy leaves out.
constexpr int kSlack = 8;

// A layer's kept pixels: an image surface.
class KeptSurface final : public LayerTarget::Pixels {
 public:
  explicit KeptSurface(cairo_surface_t* surface) : surface(surface) {}
  ~KeptSurface() override { cairo_surface_destroy(surface); }
  KeptSurface(const KeptSurface&) = delete;
  KeptSurface& operator=(const KeptSurface&) = delete;
  cairo_surface_t* surface;
};

class CairoLayerTarget final : public LayerTarget {
 public:
  explicit CairoLayerTarget(cairo_t* cr) : cr_(cr) {}
  Matrix matrix() const override {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  }
  bool clipIsPixelAligned() const override { return engine::clipIsPixelAligned(cr_); }
  bool replay(const DisplayList& list, const ReplayScope& scope) override {
    return replayDisplayList(cr_, list, scope);
  }
  std::unique_ptr<Pixels> keep(int width, int height, const Matrix& matrix, const DisplayList& list,
                               const ReplayScope& scope) override {
    auto kept = std::make_unique<KeptSurface>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* c = cairo_create(kept->surface);
    cairo_matrix_t m;
    cairo_matrix_init(&m, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(c, &m);
    // Pixels of their own, in a device space of their own, under no clip.
    ReplayScope alone = scope;
    alone.smoothClipsCover = {};
    replayDisplayList(c, list, alone);
    cairo_destroy(c);
    cairo_surface_flush(kept->surface);
    return kept;
  }
  void layOver(const Pixels& pixels, int x, int y) override { paint(pixels, x, y, CAIRO_OPERATOR_OVER); }
  std::unique_ptr<Pixels> copy(const PixelRect& area) override {
    cairo_surface_t* frame = cairo_get_target(cr_);
    if (cairo_get_group_target(cr_) != frame || cairo_surface_get_type(frame) != CAIRO_SURFACE_TYPE_IMAGE ||
        area.isEmpty() || area.left < 0 || area.top < 0 || area.right > cairo_image_surface_get_width(frame) ||
        area.bottom > cairo_image_surface_get_height(frame)) {
      return nullptr;
    }
    cairo_surface_flush(frame);
    auto kept =
        std::make_unique<KeptSurface>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    const unsigned char* from = cairo_image_surface_get_data(frame);
    const int fromStride = cairo_image_surface_get_stride(frame);
    unsigned char* to = cairo_image_surface_get_data(kept->surface);
    const int toStride = cairo_image_surface_get_stride(kept->surface);
    for (int y = 0; y < area.height(); ++y) {
      std::memcpy(to + std::ptrdiff_t(y) * toStride,
                  from + std::ptrdiff_t(area.top + y) * fromStride + std::ptrdiff_t(area.left) * 4,
                  std::size_t(area.width()) * 4);
    }
    cairo_surface_mark_dirty(kept->surface);
    return kept;
  }
  void put(const Pixels& pixels, int x, int y) override { paint(pixels, x, y, CAIRO_OPERATOR_SOURCE); }

 private:
  // Paints `pixels` with `op`, their top-left at device pixel (x, y).
  void paint(const Pixels& pixels, int x, int y, cairo_operator_t op) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, op);
    cairo_set_source_surface(cr_, static_cast<const KeptSurface&>(pixels).surface, x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  cairo_t* cr_;
};

class Replayer {
 public:
  Replayer(cairo_t* cr, const ReplayScope& scope) : cr_(cr), scope_(scope) {}

  // The operation being played (of the innermost list); playScoped sets it.
  std::size_t opIndex = 0;
  // Operations of the outermost list before this index are not played (a
  // group laid over from kept pixels up to the one that closes it).
  std::size_t resumeAt = 0;

  // Plays `list`; the scope's first-drawn and stop indices apply to the
  // outermost list only. True when some drawing of the list's own ran.
  bool play(const DisplayList& list) {
    const bool outermost = depth_++ == 0;
    if (outermost) {
      list_ = &list;
      resumeAt = 0;
    }
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    const Matrix device{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    const Playing outer = std::exchange(playing_, Playing{&list, device});
    const bool drew = playScoped(*this, list, scope_, outermost, device);
    playing_ = outer;
    --depth_;
    return drew;
  }

  void openWithoutLayer(const op::SaveLayer& o) {
    cairo_save(cr_);
    const std::size_t clips = clips_.size();
    if (o.bounds) clipToBounds(*o.bounds);
    frames_.push_back({});
    frames_.back().clips = clips;
  }

  // Closes what the list left open.
  void closeAll() {
    while (!frames_.empty()) (*this)(op::Restore{});
  }

  void operator()(const op::Save&) {
    cairo_save(cr_);
    frames_.push_back({});
    frames_.back().clips = clips_.size();
  }
  void operator()(const op::SaveLayer& o) {
    cairo_save(cr_);
    const std::size_t clips = clips_.size();
    if (o.bounds) {
      clipToBounds(*o.bounds);
    } else if (!o.backdrop) {
      clipToContent();
    }
    if (o.backdrop && !o.backdrop->isNoop()) filterBackdrop(*o.backdrop, depth_ == 1 ? scope_.owner : nullptr);
    Frame frame{true, o.paint, deviceScale()};
    frame.clips = clips;
    if (!keptGroup(o, frame)) cairo_push_group(cr_);
    frames_.push_back(std::move(frame));
  }
  void operator()(const op::Restore&) {
    if (frames_.empty()) return;
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    clips_.resize(std::min(clips_.size(), f.clips));
    if (f.layer) {
      cairo_pattern_t* group = nullptr;
      if (f.kept) {
        // Placed as a popped group is: in the matrix it was opened in.
        group = cairo_pattern_reference(f.kept);
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_pattern_set_matrix(group, &m);
      } else {
        group = cairo_pop_group(cr_);
        if (f.keep) scope_.groups->keep(f.key, *list_, f.key.op, f.close + 1, group);
      }
      applyFilters(group, f.paint, f.scale);
      cairo_set_source(cr_, group);
      cairo_set_operator(cr_, cairo::operatorOf(f.paint.blendMode));
      cairo_paint_with_alpha(cr_, f.paint.color.opacity());
      cairo_pattern_destroy(group);
    }
    cairo_restore(cr_);
  }
  void operator()(const op::Transform& o) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, o.matrix.a, o.matrix.b, o.matrix.c, o.matrix.d, o.matrix.tx, o.matrix.ty);
    cairo_transform(cr_, &m);
  }
  void operator()(const op::ClipRect& o) {
    if (holdsOnlyWhole([&](Path& p) { p.addRect(o.rect); })) return;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, o.rect.left, o.rect.top, o.rect.width(), o.rect.height());
    clip(o.aa, {RRect::fromRect(o.rect)});
  }
  void operator()(const op::ClipRRect& o) {
    Path p;
    p.addRRect(o.rrect);
    if (holdsOnlyWhole([&](Path& held) { held = p; })) return;
    cairo_new_path(cr_);
    cairo::appendPath(cr_, p);
    clip(o.aa, {o.rrect});
  }
  void operator()(const op::ClipPath& o) {
    if (holdsOnlyWhole([&](Path& held) { held = o.path; })) return;
    cairo_new_path(cr_);
    cairo::appendPath(cr_, o.path);
    clip(o.aa, {{}, &o.path});
  }
  void operator()(const op::DrawColor& o) {
    cairo_save(cr_);
    cairo_set_operator(cr_, cairo::operatorOf(o.mode));
    cairo::setColor(cr_, o.color);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }
  void operator()(const op::DrawPaint& o) {
    cairo_save(cr_);
    cairo_set_operator(cr_, cairo::operatorOf(o.paint.blendMode));
    cairo::setSource(cr_, o.paint);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }
  void operator()(const op::DrawLine& o) {
    drawShape(o.paint, Shape::stroke, [&] {
      cairo_move_to(cr_, o.p1.x, o.p1.y);
      cairo_line_to(cr_, o.p2.x, o.p2.y);
    });
  }
  void operator()(const op::DrawRect& o) {
    drawShape(o.paint, Shape::byPaint,
              [&] { cairo_rectangle(cr_, o.rect.left, o.rect.top, o.rect.width(), o.rect.height()); });
  }
  void operator()(const op::DrawRRect& o) {
    drawShape(o.paint, Shape::byPaint, [&] {
      Path p;
      p.addRRect(o.rrect);
      cairo::appendPath(cr_, p);
    });
  }
  void operator()(const op::DrawDRRect& o) {
    drawShape(o.paint, Shape::byPaint, [&] {
      Path p;
      p.addRRect(o.outer);
      p.addRRect(o.inner);
      p.setFillType(FillType::evenOdd);
      cairo::appendPath(cr_, p);
    });
  }
  void operator()(const op::DrawOval& o) {
    drawShape(o.paint, Shape::byPaint, [&] {
      Offset c = o.rect.center();
      cairo_save(cr_);
      cairo_translate(cr_, c.x, c.y);
      cairo_scale(cr_, std::max(o.rect.width() / 2, 1e-9), std::max(o.rect.height() / 2, 1e-9));
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
      cairo_close_path(cr_);
      cairo_restore(cr_);
    });
  }
  void operator()(const op::DrawArc& o) {
    drawShape(o.paint, Shape::byPaint, [&] {
      Path p;
      if (o.useCenter == UseCenter::yes) {
        Offset c = o.oval.center();
        p.moveTo(c.x, c.y);
        p.arcTo(o.oval, o.start, o.sweep, Path::ArcStart::connect);
        p.close();
      } else {
        p.addArc(o.oval, o.start, o.sweep);
      }
      cairo::appendPath(cr_, p);
    });
  }
  void operator()(const op::DrawPath& o) {
    drawShape(o.paint, Shape::byPaint, [&] { cairo::appendPath(cr_, o.path); });
  }
  void operator()(const op::DrawImageRect& o) { drawImage(o); }
  void operator()(const op::DrawParagraph& o) {
    if (!o.paragraph) return;
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    pango::drawParagraph(cr_, *o.paragraph, o.offset);
    cairo_restore(cr_);
  }
  void operator()(const op::DrawPicture& o) {
    const auto& list = o.picture.displayList();
    if (!list) return;
    if (o.keep && scope_.pictures && keptPixelsFit(*o.keep) && scope_.pictures->draw(cr_, list, *o.keep, scope_.frame))
      return;
    playNested(*list);
  }
  void operator()(const op::DrawLayer& o) {
    if (scope_.layers) {
      CairoLayerTarget target(cr_);
      ReplayScope inner = scope_;
      inner.smoothClipsCover = smoothCover(clips_.size());
      scope_.layers->drawLayer(target, o, inner);
    } else if (const auto& list = o.layer->picture().displayList()) {
      playNested(*list);
    }
  }

 private:
  struct Frame {
    bool layer = false;
    Paint paint;
    double scale = 1;
    // A clip was added while this frame was the innermost.
    bool clipped = false;
    // How many clips were recorded when it was opened.
    std::size_t clips = 0;
    // A group laid over from these kept pixels (the cache's), or one to keep
    // once drawn (as `key`, closed by the operation `close`).
    cairo_pattern_t* kept = nullptr;
    bool keep = false;
    GroupCache::Key key;
    std::size_t close = 0;
  };

  // A clip added while playing: its outline (a rounded rectangle, or the
  // path) and the matrix it was added under.
  struct ClipRecord {
    RRect rrect;
    const Path* path = nullptr;
    cairo_matrix_t matrix{};
  };

  // For a group opened by the outermost list's operation being played:
  // whether its kept pixels are laid over instead of its operations played
  // (they are then skipped); else whether it is to be kept once drawn. A
  // group is kept only when drawn whole, not cut by a partial frame's
  // damage, so its pixels are those of any frame.
  // A group opened without bounds is as large as the clip: in a frame
  // drawn whole, the window, allocated, cleared and laid over for each
  // group (a card's two sides cross-fading). Its operations' bounds are
  // all it can draw, so the group is cut to them, on whole device pixels
  // (no edge is softened). A nested layer, whose picture may change, draws
  // anywhere in the clip: a group holding one is left as it is.
  void clipToContent() {
    const DisplayList* list = playing_.list;
    if (!list || list->opBounds.size() != list->ops.size()) return;
    const std::size_t close = closingOp(*list, opIndex);
    if (close >= list->ops.size()) return;
    Rect content;
    bool any = false;
    for (std::size_t i = opIndex + 1; i < close; ++i) {
      if (changesState(list->ops[i])) continue;
      const Rect& b = list->opBounds[i];
      if (b == Rect::largest() || std::holds_alternative<op::DrawLayer>(list->ops[i])) return;
      if (b.isEmpty()) continue;
      content = any ? content.expandToInclude(b) : b;
      any = true;
    }
    if (!any) return;
    const PixelRect box = coveringPixels(playing_.device.mapRect(content));
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.width(), box.height());
    cairo_restore(cr_);
    cairo_clip(cr_);
  }

  bool keptGroup(const op::SaveLayer& o, Frame& frame) {
    if (depth_ != 1 || !list_ || !scope_.groups || !scope_.layers || !scope_.owner) return false;
    const std::size_t close = closingOp(*list_, opIndex);
    if (!keepableGroup(*list_, opIndex, close)) return false;
    GroupCache::Key key;
    if (!scope_.layers->placeOf(scope_.owner, key.place, key.clip)) return false;
    key.owner = scope_.owner;
    key.op = opIndex;
    key.frame = scope_.frame;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    key.a = m.xx, key.b = m.yx, key.c = m.xy, key.d = m.yy, key.tx = m.x0, key.ty = m.y0;
    if (cairo_pattern_t* kept = scope_.groups->find(key, *list_, opIndex, close + 1)) {
      frame.kept = kept;
      resumeAt = close;
      return true;
    }
    if (scope_.damage) {
      if (!o.bounds) return false;
      const PixelRect box =
          toPixels(userToDevice(cr_, o.bounds->left, o.bounds->top, o.bounds->right, o.bounds->bottom));
      if (!scope_.damage->contains(box)) return false;
    }
    frame.keep = true;
    frame.key = key;
    frame.close = close;
    return false;
  }

  // Whether a picture's kept pixels, drawn under `keep.clip` alone and laid
  // over with the clip reset, come out here as drawing it in place would:
  // inside a layer's group with no clip added since it was opened, the
  // layer opened right under `keep.clip`, and every other clip it was
  // opened under either cutting on whole device pixels or letting the
  // picture's area through whole. Another antialiased clip around the
  // layer (a dialog's rounded rectangle around its glass's outline) would
  // be missing from the kept pixels: the group holding them would come out
  // lighter along that clip's edge than the same group drawn in place.
  bool keptPixelsFit(const op::KeepPixels& keep) const {
    const Frame* layer = nullptr;
    for (auto it = frames_.rbegin(); it != frames_.rend() && !layer; ++it) {
      if (it->clipped) return false;
      if (it->layer) layer = &*it;
    }
    if (!layer || layer->clips == 0 || layer->clips > clips_.size()) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    if (!axisAligned(m)) return false;
    const PixelRect area =
        toPixels(userToDevice(cr_, keep.area.left, keep.area.top, keep.area.right, keep.area.bottom)).inflate(1);
    const ClipRecord& own = clips_[layer->clips - 1];
    if (!own.path || !sameDeviceBounds(*own.path, own.matrix, keep.clip, m)) return false;
    return smoothCover(layer->clips - 1).contains(area);
  }

  // Device pixels that every antialiased clip lets through whole: those the
  // list was played under and its first `records` clips; clips on whole
  // device pixels cut nothing in a pixel.
  PixelRect smoothCover(std::size_t records) const {
    PixelRect cover = startSmoothCover_;
    if (scope_.smoothClipsCover.contains(cover) || scope_.smoothClipsCover.area() > cover.area()) {
      cover = scope_.smoothClipsCover;
    }
    for (std::size_t i = 0; i < records && i < clips_.size() && !cover.isEmpty(); ++i) {
      if (!cutsOnWholePixels(clips_[i]))
        cover = cover.intersect(coveredByOutline(outlineOf(clips_[i]), clips_[i].matrix));
    }
    return cover;
  }

  static Path outlineOf(const ClipRecord& clip) {
    if (clip.path) return *clip.path;
    Path outline;
    outline.addRRect(clip.rrect);
    return outline;
  }

  // A rectangle whose edges lie between device pixels.
  static bool cutsOnWholePixels(const ClipRecord& clip) {
    if (clip.path || !clip.rrect.isRect() || !axisAligned(clip.matrix)) return false;
    const Rect& r = clip.rrect.rect;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const cairo_matrix_t& m = clip.matrix;
    return whole(m.xx * r.left + m.x0) && whole(m.xx * r.right + m.x0) && whole(m.yy * r.top + m.y0) &&
           whole(m.yy * r.bottom + m.y0);
  }

  // Whether two outlines under their matrices have the same device bounds.
  static bool sameDeviceBounds(const Path& a, const cairo_matrix_t& ma, const Path& b, const cairo_matrix_t& mb) {
    auto device = [](const Path& p, const cairo_matrix_t& m) {
      const Rect r = p.bounds();
      return Matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}.mapRect(r);
    };
    const Rect x = device(a, ma), y = device(b, mb);
    auto near = [](double u, double v) { return std::abs(u - v) < 1e-3; };
    return near(x.left, y.left) && near(x.top, y.top) && near(x.right, y.right) && near(x.bottom, y.bottom);
  }
  enum class Shape { byPaint, stroke };

  void playNested(const DisplayList& list) {
    cairo_save(cr_);
    std::size_t depth = frames_.size(), clips = clips_.size();
    play(list);
    while (frames_.size() > depth) (*this)(op::Restore{});
    clips_.resize(std::min(clips_.size(), clips));
    cairo_restore(cr_);
  }

  double deviceScale() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
  }

  void clipToBounds(const Rect& bounds) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, bounds.left, bounds.top, bounds.width(), bounds.height());
    cairo_clip(cr_);
    record({RRect::fromRect(bounds)});
  }

  // Drawing one layer alone within the damage (ReplayScope::only): whether
  // the clip of the outline `make` gives holds all of the damage whole, so
  // it cuts nothing there and is left out (a sheet's rounded outline around
  // its list: the list's rows are then laid over from their kept pixels).
  template <class Make>
  bool holdsOnlyWhole(Make&& make) {
    if (!scope_.only || !scope_.damage || scope_.damage->isEmpty()) return false;
    PixelRect area;
    for (const PixelRect& r : scope_.damage->rects()) area = area.expandToInclude(r);
    Path outline;
    make(outline);
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return holdsWhole(outline, m, area);
  }

  void record(ClipRecord clip) {
    cairo_get_matrix(cr_, &clip.matrix);
    clips_.push_back(clip);
  }

  void clip(AntiAlias aa, ClipRecord outline) {
    record(outline);
    if (!frames_.empty()) frames_.back().clipped = true;
    cairo_set_antialias(cr_, aa == AntiAlias::on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  }

  // Colour filter then blur over a popped group's pixels.
  void applyFilters(cairo_pattern_t* group, const Paint& paint, double scale) {
    bool blur = paint.imageFilter && !paint.imageFilter->isNoop();
    if (!paint.colorFilter && !blur) return;
    cairo_surface_t* s = nullptr;
    if (cairo_pattern_get_surface(group, &s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
      return;
    if (paint.colorFilter) cairo::applyColorFilter(s, *paint.colorFilter);
    if (blur)
      cairo::blurSurface(s, paint.imageFilter->sigmaX * scale, paint.imageFilter->sigmaY * scale,
                         paint.imageFilter->tileMode);
  }

  // Replaces what lies under the current clip by a blurred copy of itself,
  // reading a margin around it so the blur near the clip's edge is right.
  // The reduced blurred copy is enlarged straight into the target, only
  // over the clip's bounds and mixed at its antialiased edge, so no
  // full-size image is made and painted over. `owner` (and the operation
  // played) name the blur when it is the layer's own, so its copy is kept
  // by them.
  void filterBackdrop(const ImageFilter& filter, const void* owner) {
    cairo_surface_t* target = cairo_get_group_target(cr_);
    // In a group the blur reads the group's pixels, placed as the group is.
    if (target != cairo_get_target(cr_)) owner = nullptr;
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
      return;
    cairo_surface_flush(target);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    double scale = deviceScale();
    double sx = filter.sigmaX * scale, sy = filter.sigmaY * scale;
    if (owner) patchKept(owner, target, {ox, oy});
    PixelRect area = toPixels(deviceClip(cr_).shift({ox, oy}));
    area = {std::max(0, area.left), std::max(0, area.top), std::min(w, area.right), std::min(h, area.bottom)};
    if (area.isEmpty()) return;
    if (owner && enlargeKept(filter, owner, target, area)) return;
    // Nothing exists beyond the surface: repeat its edge rather than fade.
    const BackdropCache::Key key = backdropKey({area.left - blurMargin(sx), area.top - blurMargin(sy),
                                                area.right + blurMargin(sx), area.bottom + blurMargin(sy)},
                                               {0, 0, w, h}, sx, sy, owner, opIndex);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* pixels = cairo_image_surface_get_data(target);
    const std::uint8_t* input = pixels + std::size_t(key.y0) * stride + std::size_t(key.x0) * 4;
    std::vector<std::uint8_t> made;
    const std::vector<std::uint8_t>* copy = &blurredBackdrop(scope_.backdrops, key, input, stride, made);
    enlargeUnderClip(copy->data(), key.blur().reducedWidth(), key.factor, key.blocks(), area, {ox, oy}, pixels, stride);
    cairo_surface_mark_dirty_rectangle(target, area.left, area.top, area.width(), area.height());
  }

  // Device pixels every clip now covers whole (none when that is not known).
  PixelRect coveredByClips() const {
    PixelRect covered = startCovered_;
    for (const ClipRecord& c : clips_) {
      if (covered.isEmpty()) break;
      Path outline;
      if (!c.path) outline.addRRect(c.rrect);
      covered = covered.intersect(coveredByOutline(c.path ? *c.path : outline, c.matrix));
    }
    return covered;
  }

  // Enlarges the blurred copy into `area` under the current clip, the part
  // every clip covers whole without painting the clip's coverage there.
  void enlargeUnderClip(const std::uint8_t* copy, int sw, int factor, PixelRect read, PixelRect area, Offset offset,
                        unsigned char* pixels, int stride) {
    const PixelRect covered = coveredByClips();
    const int dx = int(std::lround(offset.x)), dy = int(std::lround(offset.y));
    cairo::enlargeUnderClip(cr_, copy, sw, factor, read, area,
                            {covered.left + dx, covered.top + dy, covered.right + dx, covered.bottom + dy}, pixels,
                            stride);
  }

  // When the compositor found that what changed under this blur lies in its
  // band alone: the part of its kept copy the change reaches is blurred
  // again from what this frame drew there (the damage holds it), so the copy
  // is what the whole blur would make; enlargeKept() then takes its pixels
  // from it. Done even where the damage holds none of its area: later
  // frames enlarge from the copy.
  void patchKept(const void* owner, cairo_surface_t* target, Offset offset) {
    PixelRect changed;
    if (!scope_.damage || !scope_.layers || !scope_.backdrops ||
        !scope_.layers->patchesBackdrop(owner, opIndex, changed))
      return;
    const int dx = int(std::lround(offset.x)), dy = int(std::lround(offset.y));
    scope_.backdrops->patch(owner, opIndex,
                            {changed.left + dx, changed.top + dy, changed.right + dx, changed.bottom + dy},
                            cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target));
  }

  // When the compositor found nothing under this blur changed and only a
  // part of the frame is drawn: enlarges the part `area` of the target (the
  // current clip's bounds) from the blur's kept copy, as a whole frame
  // would, without reading what is under it (this frame has not drawn all
  // of that). False when it is to be blurred from what is under it.
  bool enlargeKept(const ImageFilter& filter, const void* owner, cairo_surface_t* target, PixelRect area) {
    if (!scope_.damage || !scope_.layers || !scope_.backdrops || !scope_.layers->keepsBackdrop(owner, opIndex))
      return false;
    const auto kept = scope_.backdrops->keptFor(owner, opIndex);
    const double scale = deviceScale();
    if (!kept || kept->key.sigmaX != filter.sigmaX * scale || kept->key.sigmaY != filter.sigmaY * scale) return false;
    const BackdropCache::Key& key = kept->key;
    area = {std::max(area.left, key.x0), std::max(area.top, key.y0), std::min(area.right, key.x1),
            std::min(area.bottom, key.y1)};
    if (area.isEmpty()) return true;
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* pixels = cairo_image_surface_get_data(target);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    enlargeUnderClip(kept->blurred.data(), key.blur().reducedWidth(), key.factor, key.blocks(), area, {ox, oy}, pixels,
                     stride);
    cairo_surface_mark_dirty_rectangle(target, area.left, area.top, area.width(), area.height());
    return true;
  }

  template <class Build>
  void drawShape(const Paint& paint, Shape shape, Build build) {
    bool stroke = shape == Shape::stroke || paint.style == PaintStyle::stroke;
    bool filtered = paint.colorFilter || (paint.imageFilter && !paint.imageFilter->isNoop());
    if (filtered) cairo_push_group(cr_);
    cairo_new_path(cr_);
    build();
    cairo_set_antialias(cr_, paint.antiAlias == AntiAlias::on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (stroke) cairo::setStroke(cr_, paint);
    if (paint.maskBlurSigma > 0) {
      drawBlurredShape(paint, stroke);
    } else {
      cairo::setSource(cr_, paint);
      cairo_set_operator(cr_, filtered ? CAIRO_OPERATOR_OVER : cairo::operatorOf(paint.blendMode));
      if (stroke) {
        cairo_stroke(cr_);
      } else {
        cairo_fill(cr_);
      }
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    if (filtered) {
      cairo_pattern_t* group = cairo_pop_group(cr_);
      Paint filters = paint;
      applyFilters(group, filters, deviceScale());
      cairo_set_source(cr_, group);
      cairo_set_operator(cr_, cairo::operatorOf(paint.blendMode));
      cairo_paint(cr_);
      cairo_pattern_destroy(group);
    }
  }

  // The current path's coverage rendered into an A8 mask, blurred, and used
  // to paint the source: box shadows and other soft shapes.
  void drawBlurredShape(const Paint& paint, bool stroke) {
    double sigma = paint.maskBlurSigma * deviceScale();
    int margin = blurMargin(sigma);
    double x1, y1, x2, y2;
    if (stroke) {
      cairo_stroke_extents(cr_, &x1, &y1, &x2, &y2);
    } else {
      cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    }
    Rect shape = userToDevice(cr_, x1, y1, x2, y2).inflate(margin);
    // Bounded by the frame, not the clip: the same box (and blurred pixels)
    // whatever part of the frame is redrawn and wherever kept pixels go.
    const Rect frame{double(scope_.frame.left), double(scope_.frame.top), double(scope_.frame.right),
                     double(scope_.frame.bottom)};
    PixelRect box = toPixels(shape.intersect(frame.inflate(margin)));
    if (box.isEmpty()) {
      cairo_new_path(cr_);
      return;
    }
    // The coverage is drawn straight at the reduced size the blur allows.
    int factor = blurReduction(sigma, sigma, box.width(), box.height());
    int w = (box.width() + factor - 1) / factor, h = (box.height() + factor - 1) / factor;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr_, &matrix);
    matrix.x0 -= box.left;
    matrix.y0 -= box.top;
    cairo_matrix_t shrink;
    cairo_matrix_init_scale(&shrink, 1.0 / factor, 1.0 / factor);
    cairo_matrix_multiply(&matrix, &matrix, &shrink);
    cairo_set_matrix(m, &matrix);
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_append_path(m, path);
    cairo_path_destroy(path);
    cairo_set_fill_rule(m, cairo_get_fill_rule(cr_));
    cairo_set_antialias(m, cairo_get_antialias(cr_));
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    if (stroke) {
      cairo_set_line_width(m, cairo_get_line_width(cr_));
      cairo_set_line_cap(m, cairo_get_line_cap(cr_));
      cairo_set_line_join(m, cairo_get_line_join(cr_));
      cairo_set_miter_limit(m, cairo_get_miter_limit(cr_));
      cairo_stroke(m);
    } else {
      cairo_fill(m);
    }
    cairo_destroy(m);
    cairo::blurSurface(mask, reducedSigma(sigma, factor), reducedSigma(sigma, factor), TileMode::decal);
    cairo_new_path(cr_);
    cairo::setSource(cr_, paint);
    cairo_set_operator(cr_, cairo::operatorOf(paint.blendMode));
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_surface_t* full = cairo::enlarged(mask, factor, box.width(), box.height());
    cairo_mask_surface(cr_, full, box.left, box.top);
    cairo_restore(cr_);
    cairo_surface_destroy(full);
    cairo_surface_destroy(mask);
  }

  static cairo_filter_t filterOf(FilterQuality q) {
    switch (q) {
      case FilterQuality::none:
        return CAIRO_FILTER_NEAREST;
      case FilterQuality::low:
        return CAIRO_FILTER_BILINEAR;
      case FilterQuality::medium:
        return CAIRO_FILTER_GOOD;
      case FilterQuality::high:
        return CAIRO_FILTER_BEST;
    }
    return CAIRO_FILTER_BILINEAR;
  }

  // Sets the image, mapped from `src` onto `dst`, as the source.
  void setImageSource(const op::DrawImageRect& o, cairo_surface_t* surface) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, o.src.left, o.src.top);
    cairo_matrix_scale(&m, o.src.width() / o.dst.width(), o.src.height() / o.dst.height());
    cairo_matrix_translate(&m, -o.dst.left, -o.dst.top);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, filterOf(o.paint.filterQuality));
    // Pad, so the picture's edge pixels are not blended with transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
  }

  void drawImage(const op::DrawImageRect& o) {
    cairo_surface_t* surface = cairo::surfaceOf(o.image);
    const Paint& paint = o.paint;
    bool blur = paint.imageFilter && !paint.imageFilter->isNoop();
    cairo_save(cr_);
    cairo_new_path(cr_);
    if (!blur && !paint.colorFilter) {
      cairo_rectangle(cr_, o.dst.left, o.dst.top, o.dst.width(), o.dst.height());
      cairo_clip(cr_);
      setImageSource(o, surface);
      cairo_set_operator(cr_, cairo::operatorOf(paint.blendMode));
      cairo_paint_with_alpha(cr_, paint.color.opacity());
    } else {
      // Filtered: draw into a group covering what the filter can reach,
      // filter its pixels, then composite.
      bool clamp = blur && paint.imageFilter->tileMode == TileMode::clamp;
      double reach = blur ? 3 * std::max(paint.imageFilter->sigmaX, paint.imageFilter->sigmaY) : 0;
      Rect area = clamp ? o.dst : o.dst.inflate(reach);
      cairo_rectangle(cr_, area.left, area.top, area.width(), area.height());
      cairo_clip(cr_);
      cairo_push_group(cr_);
      setImageSource(o, surface);
      if (clamp) {
        // Clamp: the edge pixels repeat outward, so the blur at the edges
        // stays opaque. Draw the padded picture beyond the visible area.
        cairo_reset_clip(cr_);
        Rect padded = o.dst.inflate(reach + 2);
        cairo_rectangle(cr_, padded.left, padded.top, padded.width(), padded.height());
        cairo_fill(cr_);
      } else {
        cairo_rectangle(cr_, o.dst.left, o.dst.top, o.dst.width(), o.dst.height());
        cairo_fill(cr_);
      }
      cairo_pattern_t* group = cairo_pop_group(cr_);
      applyFilters(group, paint, deviceScale());
      cairo_set_source(cr_, group);
      cairo_set_operator(cr_, cairo::operatorOf(paint.blendMode));
      cairo_paint_with_alpha(cr_, paint.color.opacity());
      cairo_pattern_destroy(group);
    }
    cairo_restore(cr_);
    cairo_surface_destroy(surface);
  }

  cairo_t* cr_;
  ReplayScope scope_;
  // The outermost list played.
  const DisplayList* list_ = nullptr;
  // The innermost list being played and the matrix it started in.
  struct Playing {
    const DisplayList* list = nullptr;
    Matrix device;
  };
  Playing playing_;
  int depth_ = 0;
  std::vector<Frame> frames_;
  // The clip the list was played under, as far as it is known to cover
  // pixels whole (device space), and the clips added since.
  PixelRect startCovered_ = coveredByCurrentClip(cr_);
  // What that clip lets through whole where it cuts along an antialiased
  // edge: everywhere when it cuts on whole device pixels only (or there is
  // none), else its pixels covered whole as far as cairo tells them.
  PixelRect startSmoothCover_ = clipIsPixelAligned(cr_) ? kEverywhere : startCovered_;
  std::vector<ClipRecord> clips_;
};

// A cairo context that draws straight into a frame's ARGB32 pixels; they
// are flushed back when it goes.
class DrawingInto {
 public:
  explicit DrawingInto(Image::Data& data)
      : surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data.pixels.data()),
                                                     CAIRO_FORMAT_ARGB32, data.width, data.height, data.width * 4)),
        cr_(cairo_create(surface_)) {}
  ~DrawingInto() {
    cairo_destroy(cr_);
    cairo_surface_flush(surface_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  DrawingInto(const DrawingInto&) = delete;
  DrawingInto& operator=(const DrawingInto&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Each of `rects` of `data`'s pixels set to `color`.
void fillRects(Image::Data& data, const std::vector<PixelRect>& rects, std::uint32_t color) {
  for (const PixelRect& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint32_t* row = data.pixels.data() + std::ptrdiff_t(y) * data.width;
      std::fill(row + r.left, row + r.right, color);
    }
  }
}

// Each of `rects` copied from `from` to `to` (rows of each its stride apart).
void copyRects(const std::uint32_t* from, int fromStride, std::uint32_t* to, int toStride,
               const std::vector<PixelRect>& rects) {
  for (const PixelRect& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      std::copy_n(from + std::ptrdiff_t(y) * fromStride + r.left, r.width(),
                  to + std::ptrdiff_t(y) * toStride + r.left);
    }
  }
}

// Draws the moved layers the compositor draws again over the kept pixels of
// what lies under them (LayerCompositor::relays()) into the frame, each in
// its area, before the damage is drawn.
void drawRelays(FrameHistory& history, const DisplayList& root, int w, int h, double pixelRatio) {
  DrawingInto drawing(*history.frame);
  cairo_t* cr = drawing.cr();
  const std::vector<PixelRect>& areas = history.compositor.relays();
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const PixelRect& r = areas[i];
    cairo_save(cr);
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_clip(cr);
    cairo_scale(cr, pixelRatio, pixelRatio);
    CairoLayerTarget target(cr);
    history.compositor.drawRelay(target, i, root, history.scope(nullptr, true, w, h));
    cairo_restore(cr);
  }
}

// Draws what changed before the kept prefix's point again into its kept
// pixels and into `frame` (which holds them): the frame's root list `root`
// played from the start within `mend` and stopped at the point, into
// `scratch` as a frame drawn in parts draws its damage, and copied.
void mendPrefix(FrameHistory& history, const DisplayList& root, Image::Data& scratch, Image::Data& frame,
                double pixelRatio, std::uint32_t ground, const Damage& mend, const ReplayScope& parts) {
  LayerCompositor& compositor = history.compositor;
  auto* kept = static_cast<KeptSurface*>(compositor.prefixPixels());
  const int w = frame.width, h = frame.height;
  std::vector<PixelRect> drawn;
  for (const PixelRect& part : mend.rects()) drawn.push_back(part.inflate(kSlack).intersect({0, 0, w, h}));
  fillRects(scratch, drawn, ground);
  {
    DrawingInto drawing(scratch);
    cairo_t* cr = drawing.cr();
    for (const PixelRect& r : drawn) cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_clip(cr);
    cairo_scale(cr, pixelRatio, pixelRatio);
    ReplayScope scope = parts;
    scope.stopAt = compositor.prefixStopAt();
    compositor.setPrefixStopping(true);
    replayDisplayList(cr, root, scope);
    compositor.setPrefixStopping(false);
  }
  cairo_surface_flush(kept->surface);
  auto* keptData = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(kept->surface));
  const int keptStride = cairo_image_surface_get_stride(kept->surface) / 4;
  copyRects(scratch.pixels.data(), w, frame.pixels.data(), w, mend.rects());
  copyRects(scratch.pixels.data(), w, keptData, keptStride, mend.rects());
  cairo_surface_mark_dirty(kept->surface);
}

}  // namespace

bool replayDisplayList(cairo_t* cr, const DisplayList& list, const ReplayScope& scope) {
  cairo_save(cr);
  Replayer replayer(cr, scope);
  const bool drew = replayer.play(list);
  replayer.closeAll();
  cairo_restore(cr);
  return drew;
}

struct Rasterizer::Impl {
  std::shared_ptr<Image::Data> buffer;
  FrameHistory history{
      .partialBackdrops = true, .shiftsPixels = true, .copiesReads = true, .laysUnder = true, .keepsPrefix = true};
  // Where a damaged part is drawn before it is copied into the frame.
  std::shared_ptr<Image::Data> scratch;
  // Kept pictures' and groups' pixels, beside the layers and backdrops the
  // history keeps.
  PictureCache pictures;
  GroupCache groups;
};

Rasterizer::Rasterizer() : impl_(std::make_unique<Impl>()) {}
Rasterizer::~Rasterizer() = default;

Image Rasterizer::render(const Picture& picture, Size logicalSize, double pixelRatio, Color background) {
  int w = devicePixels(logicalSize.width, pixelRatio), h = devicePixels(logicalSize.height, pixelRatio);
  auto& buffer = impl_->buffer;
  if (!buffer || buffer.use_count() > 1 || buffer->width != w || buffer->height != h) {
    buffer = makeImageData(w, h);
  }
  std::fill(buffer->pixels.begin(), buffer->pixels.end(), premultiply(background));
  if (picture.displayList()) {
    DrawingInto drawing(*buffer);
    cairo_scale(drawing.cr(), pixelRatio, pixelRatio);
    ReplayScope scope;
    scope.frame = {0, 0, w, h};
    replayDisplayList(drawing.cr(), *picture.displayList(), scope);
  }
  return Image(buffer);
}

void Rasterizer::setRedraw(Redraw redraw) {
  if (impl_->history.redraw != redraw) {
    impl_->pictures.clear();
    impl_->groups.clear();
  }
  impl_->history.setRedraw(redraw);
}

Redraw Rasterizer::redraw() const { return impl_->history.redraw; }

RasterFrame Rasterizer::renderFrame(const Picture& picture, Size logicalSize, double pixelRatio, Color background) {
  const int w = devicePixels(logicalSize.width, pixelRatio), h = devicePixels(logicalSize.height, pixelRatio);
  Impl& impl = *impl_;
  FrameHistory& history = impl.history;
  const auto [damage, whole, keep, shifts, reads, relays] = history.begin(picture, w, h, pixelRatio, background);
  int picturesReused = 0, groupsReused = 0;
  if (!relays.empty() && picture.displayList()) drawRelays(history, *picture.displayList(), w, h, pixelRatio);
  if (!damage.isEmpty()) {
    const std::uint32_t ground = premultiply(background);
    std::vector<PixelRect> drawn;
    if (!whole) {
      if (!impl.scratch || impl.scratch->width != w || impl.scratch->height != h) impl.scratch = makeImageData(w, h);
      for (const PixelRect& r : damage.rects()) drawn.push_back(r.inflate(kSlack).intersect({0, 0, w, h}));
    } else {
      drawn.push_back({0, 0, w, h});
    }
    Image::Data& target = whole ? *history.frame : *impl.scratch;
    // What the blurs drawn again read around them and the damage leaves
    // out is the frame's, as it holds it: copied in, and neither cleared
    // nor drawn over (the margin around the damage stops at it).
    if (!whole && !reads.empty()) {
      copyRects(history.frame->pixels.data(), w, target.pixels.data(), w, reads);
      cairo_region_t* region = cairo_region_create();
      auto box = [](const PixelRect& r) { return cairo_rectangle_int_t{r.left, r.top, r.width(), r.height()}; };
      for (const PixelRect& r : drawn) {
        const cairo_rectangle_int_t b = box(r);
        cairo_region_union_rectangle(region, &b);
      }
      for (const PixelRect& r : reads) {
        const cairo_rectangle_int_t b = box(r);
        cairo_region_subtract_rectangle(region, &b);
      }
      for (const PixelRect& r : damage.rects()) {
        const cairo_rectangle_int_t b = box(r);
        cairo_region_union_rectangle(region, &b);
      }
      drawn.clear();
      for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t b;
        cairo_region_get_rectangle(region, i, &b);
        drawn.push_back({b.x, b.y, b.x + b.width, b.y + b.height});
      }
      cairo_region_destroy(region);
    }
    // A frame drawn whole over the kept pixels of what it draws before its
    // first change starts from them (frame_prefix.h).
    LayerCompositor& compositor = history.compositor;
    const std::size_t drawFrom = whole && keep ? compositor.prefixDrawFrom() : kNoIndex;
    const std::size_t keepAt = whole && keep ? compositor.prefixKeptAtRoot() : kNoIndex;
    if (drawFrom == kNoIndex) fillRects(target, drawn, ground);
    {
      DrawingInto drawing(target);
      cairo_t* cr = drawing.cr();
      cairo_surface_t* surface = drawing.surface();
      CairoLayerTarget frameTarget(cr);
      if (drawFrom != kNoIndex) {
        compositor.putPrefix(frameTarget);
        if (const Damage* mend = compositor.prefixMend(); mend && picture.displayList()) {
          cairo_surface_flush(surface);
          if (!impl.scratch || impl.scratch->width != w || impl.scratch->height != h)
            impl.scratch = makeImageData(w, h);
          ReplayScope parts = history.scope(mend, keep, w, h);
          parts.pictures = &impl.pictures;
          parts.groups = &impl.groups;
          mendPrefix(history, *picture.displayList(), *impl.scratch, target, pixelRatio, ground, *mend, parts);
          cairo_surface_mark_dirty(surface);
        }
      }
      if (!whole) {
        for (const PixelRect& r : drawn) cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        cairo_clip(cr);
      }
      cairo_scale(cr, pixelRatio, pixelRatio);
      if (picture.displayList()) {
        ReplayScope scope = history.scope(whole ? nullptr : &damage, keep, w, h);
        scope.pictures = keep ? &impl.pictures : nullptr;
        scope.groups = keep ? &impl.groups : nullptr;
        if (keepAt != kNoIndex) {
          // Drawn up to the first change, kept, and drawn on from there.
          ReplayScope before = scope;
          before.stopAt = keepAt;
          replayDisplayList(cr, *picture.displayList(), before);
          compositor.keepPrefix(frameTarget);
          scope.drawFrom = keepAt;
        } else if (drawFrom != kNoIndex) {
          scope.drawFrom = drawFrom;
        }
        replayDisplayList(cr, *picture.displayList(), scope);
      }
      picturesReused = impl.pictures.reusedThisFrame();
      impl.pictures.endFrame();
      groupsReused = impl.groups.reusedThisFrame();
      impl.groups.endFrame();
    }
    if (!whole) copyRects(impl.scratch->pixels.data(), w, history.frame->pixels.data(), w, damage.rects());
  }
  RasterFrame out = history.finish(damage, whole, w, h, shifts, relays);
  out.stats.picturesReused = picturesReused;
  out.stats.groupsReused = groupsReused;
  return out;
}

}  // namespace engine
