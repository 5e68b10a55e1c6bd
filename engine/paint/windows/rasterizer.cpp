// Rasterizer on Direct2D: replays a DisplayList into WIC bitmap render
// targets (d2d_surface.h). Direct2D draws shapes, gradients, pictures and
// text under rectangular clips; layers, other clips, blend modes, colour
// filters and blurs are composed on the CPU from the surfaces' pixels with
// the engine's portable blur and pixel operations.
//
// A layer (saveLayer) is a transparent surface over the clip's pixels,
// composited into the one below at its restore. A clip that is not a
// rectangle in device space (a rounded rectangle, a path, a rotated
// rectangle) is a transparent surface too: what is drawn while it holds goes
// into it, and at the restore of its save Direct2D fills the clip's shape
// with its pixels, source over, so what lies below is not read back. Drawing
// that needs the pixels below (a backdrop blur, a blend mode other than
// source over) first turns the open clips into copies of what lies below
// with their drawing over it; such a clip is mixed back by its coverage.
// What the CPU makes (a layer's filtered pixels, a shadow, a translucent
// stroke) is laid over by Direct2D, source over, where it can be. The
// surfaces of layers, clips and masks are kept from frame to frame
// (d2d::SurfacePool).
#include "engine/paint/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/image/image_decoder.h"
#include "image/image_data.h"
#include "image/svg/coverage.h"
#include "paint/blur.h"
#include "paint/display_list.h"
#include "paint/layer_compositor.h"
#include "paint/pixel_ops.h"
#include "paint/windows/d2d_surface.h"
#include "paint/windows/frame_phases.h"
#include "text/windows/paragraph_drawing.h"

namespace engine {
namespace {

using d2d::check;
using d2d::Com;
using d2d::Phase;
using d2d::PhaseScope;
using d2d::Surface;
using d2d::SurfacePool;
using d2d::toD2D;

PixelRect roundOut(const Rect& r) {
  if (r.isEmpty()) return {};
  auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7))); };
  auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7))); };
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

Rect toRect(const PixelRect& r) { return {double(r.left), double(r.top), double(r.right), double(r.bottom)}; }

D2D1_COLOR_F colorOf(Color c, double alpha = 1) {
  return D2D1::ColorF(FLOAT(c.red() / 255.0), FLOAT(c.green() / 255.0), FLOAT(c.blue() / 255.0),
                      FLOAT(c.opacity() * alpha));
}

Com<ID2D1PathGeometry> geometryOf(const Path& path) {
  Com<ID2D1PathGeometry> geometry;
  check(d2d::factory()->CreatePathGeometry(&geometry), "A Direct2D path");
  Com<ID2D1GeometrySink> sink;
  check(geometry->Open(&sink), "A Direct2D path");
  sink->SetFillMode(path.fillType() == FillType::evenOdd ? D2D1_FILL_MODE_ALTERNATE : D2D1_FILL_MODE_WINDING);
  const auto& pts = path.points();
  auto pt = [](Offset p) { return D2D1::Point2F(FLOAT(p.x), FLOAT(p.y)); };
  bool open = false;
  Offset start, current;
  auto begin = [&](Offset at) {
    if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
    sink->BeginFigure(pt(at), D2D1_FIGURE_BEGIN_FILLED);
    open = true;
    start = current = at;
  };
  std::size_t i = 0;
  for (Path::Verb v : path.verbs()) {
    switch (v) {
      case Path::Verb::move:
        begin(pts[i]);
        i += 1;
        break;
      case Path::Verb::line:
        if (!open) begin(current);
        sink->AddLine(pt(pts[i]));
        current = pts[i];
        i += 1;
        break;
      case Path::Verb::quad:
        if (!open) begin(current);
        sink->AddQuadraticBezier(D2D1::QuadraticBezierSegment(pt(pts[i]), pt(pts[i + 1])));
        current = pts[i + 1];
        i += 2;
        break;
      case Path::Verb::cubic:
        if (!open) begin(current);
        sink->AddBezier(D2D1::BezierSegment(pt(pts[i]), pt(pts[i + 1]), pt(pts[i + 2])));
        current = pts[i + 2];
        i += 3;
        break;
      case Path::Verb::close:
        if (open) sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        open = false;
        current = start;
        break;
    }
  }
  if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
  check(sink->Close(), "A Direct2D path");
  return geometry;
}

bool underWine() {
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

// Wine's gradient brushes write their stops' colours into a premultiplied
// target without premultiplying them (solid brushes do premultiply): under
// Wine the stops are given premultiplied.
bool gradientsNeedPremultipliedStops() { return underWine(); }

// Wine strokes a path as pieces (each segment's band, each join) blended one
// by one, so where they overlap a translucent stroke is drawn twice: seams
// at the joins, speckles along tight curves (a glass edge's wide strokes).
// Under Wine such a stroke is drawn through a mask (drawStrokeThroughMask).
bool strokesOverlapThemselves() { return underWine(); }

bool isTranslucent(const Paint& paint) {
  if (paint.color.alpha() < 255) return true;
  if (!paint.shader) return false;
  return std::any_of(paint.shader->colors.begin(), paint.shader->colors.end(), [](Color c) { return c.alpha() < 255; });
}

D2D1_GRADIENT_STOP stopOf(double position, const D2D1_COLOR_F& c) {
  if (!gradientsNeedPremultipliedStops()) return {FLOAT(position), c};
  return {FLOAT(position), D2D1::ColorF(c.r * c.a, c.g * c.a, c.b * c.a, c.a)};
}

Com<ID2D1Brush> brushOf(ID2D1RenderTarget* rt, const Paint& paint) {
  if (!paint.shader || paint.shader->colors.empty()) {
    Com<ID2D1SolidColorBrush> solid;
    check(rt->CreateSolidColorBrush(colorOf(paint.color), &solid), "A Direct2D brush");
    return solid;
  }
  const Gradient& g = *paint.shader;
  const std::size_t n = g.colors.size();
  auto stopAt = [&](std::size_t i) {
    return std::clamp(i < g.stops.size() ? g.stops[i] : (n == 1 ? 0.0 : double(i) / double(n - 1)), 0.0, 1.0);
  };
  // The engine (as cairo) mixes the stops' colours and alpha apart, then
  // premultiplies. Between stops of different alpha, stops in between carry
  // that mix, so it holds whichever way Direct2D mixes (Wine's stops are
  // premultiplied, see above).
  std::vector<D2D1_GRADIENT_STOP> stops;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && g.colors[i - 1].alpha() != g.colors[i].alpha()) {
      constexpr int kSteps = 8;
      const Color a = g.colors[i - 1], b = g.colors[i];
      for (int k = 1; k < kSteps; ++k) {
        const double t = double(k) / kSteps;
        const double alpha = a.opacity() + (b.opacity() - a.opacity()) * t;
        auto channel = [t](int ca, int cb) { return FLOAT((ca + (cb - ca) * t) / 255); };
        const double at = stopAt(i - 1) + (stopAt(i) - stopAt(i - 1)) * t;
        stops.push_back(stopOf(at, D2D1::ColorF(channel(a.red(), b.red()), channel(a.green(), b.green()),
                                                channel(a.blue(), b.blue()), FLOAT(alpha * paint.color.opacity()))));
      }
    }
    stops.push_back(stopOf(stopAt(i), colorOf(g.colors[i], paint.color.opacity())));
  }
  // Direct2D has no transparent extension: decal gradients repeat their
  // end colours too.
  Com<ID2D1GradientStopCollection> collection;
  check(rt->CreateGradientStopCollection(stops.data(), UINT32(stops.size()), D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP,
                                         &collection),
        "A Direct2D gradient");
  if (g.kind == Gradient::Kind::linear) {
    Com<ID2D1LinearGradientBrush> linear;
    check(rt->CreateLinearGradientBrush(
              D2D1::LinearGradientBrushProperties(D2D1::Point2F(FLOAT(g.from.x), FLOAT(g.from.y)),
                                                  D2D1::Point2F(FLOAT(g.to.x), FLOAT(g.to.y))),
              collection.Get(), &linear),
          "A Direct2D gradient");
    return linear;
  }
  Com<ID2D1RadialGradientBrush> radial;
  check(rt->CreateRadialGradientBrush(
            D2D1::RadialGradientBrushProperties(D2D1::Point2F(FLOAT(g.from.x), FLOAT(g.from.y)), D2D1::Point2F(0, 0),
                                                FLOAT(g.radius), FLOAT(g.radius)),
            collection.Get(), &radial),
        "A Direct2D gradient");
  return radial;
}

Com<ID2D1StrokeStyle> strokeStyleOf(const Paint& paint) {
  const D2D1_CAP_STYLE cap = paint.strokeCap == StrokeCap::round    ? D2D1_CAP_STYLE_ROUND
                             : paint.strokeCap == StrokeCap::square ? D2D1_CAP_STYLE_SQUARE
                                                                    : D2D1_CAP_STYLE_FLAT;
  const D2D1_LINE_JOIN join = paint.strokeJoin == StrokeJoin::round   ? D2D1_LINE_JOIN_ROUND
                              : paint.strokeJoin == StrokeJoin::bevel ? D2D1_LINE_JOIN_BEVEL
                                                                      : D2D1_LINE_JOIN_MITER_OR_BEVEL;
  Com<ID2D1StrokeStyle> style;
  check(d2d::factory()->CreateStrokeStyle(
            D2D1::StrokeStyleProperties(cap, cap, cap, join, FLOAT(paint.strokeMiterLimit)), nullptr, 0, &style),
        "A Direct2D stroke");
  return style;
}

// The device bounds of the stroke of `geometry` under `matrix`. Wine has no
// GetWidenedBounds (E_NOTIMPL): there the outline's bounds are grown by
// how far the stroke can reach past it (half its width, more at a mitre
// join or a square cap).
D2D1_RECT_F strokeBoundsOf(ID2D1PathGeometry* geometry, const Paint& paint, FLOAT width, ID2D1StrokeStyle* style,
                           const Matrix& matrix) {
  D2D1_RECT_F bounds;
  if (SUCCEEDED(geometry->GetWidenedBounds(width, style, toD2D(matrix), &bounds))) return bounds;
  check(geometry->GetBounds(toD2D(matrix), &bounds), "Shape bounds");
  double reach = 1;
  if (paint.strokeJoin == StrokeJoin::miter) reach = std::max(reach, paint.strokeMiterLimit);
  if (paint.strokeCap == StrokeCap::square) reach = std::max(reach, std::sqrt(2.0));
  const auto grow = FLOAT(width / 2 * reach * matrix.maxScale() + 1);
  return {bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow};
}

bool hasFilters(const Paint& paint) { return paint.colorFilter || (paint.imageFilter && !paint.imageFilter->isNoop()); }

// A Direct2D bitmap of `width` × `height` premultiplied pixels, rows
// `stride` pixels apart.
Com<ID2D1Bitmap> bitmapOf(ID2D1RenderTarget* rt, int width, int height, const std::uint32_t* rows, int stride) {
  Com<ID2D1Bitmap> bitmap;
  const D2D1_BITMAP_PROPERTIES props =
      D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96, 96);
  check(rt->CreateBitmap(D2D1::SizeU(UINT(width), UINT(height)), rows, UINT(stride) * 4, &props, &bitmap),
        "A Direct2D bitmap");
  return bitmap;
}

// Fills `shape` (under `matrix`, frame device space) in `into` with the
// premultiplied pixels of `box`, source over, by Direct2D: a clip of that
// shape laid over what lies below without reading it back.
void fillShapeWithPixels(Surface& into, const PixelRect& box, const std::uint32_t* rows, int stride, const Path& shape,
                         const Matrix& matrix, bool aliased) {
  if (box.isEmpty()) return;
  PhaseScope phase(Phase::uploads);
  ID2D1RenderTarget* rt = into.draw(Matrix::identity(), toRect(box), true);
  rt->SetAntialiasMode(aliased ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  Com<ID2D1Bitmap> bitmap = bitmapOf(rt, box.width(), box.height(), rows, stride);
  Com<ID2D1BitmapBrush> brush;
  check(rt->CreateBitmapBrush(bitmap.Get(),
                              D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP,
                                                          D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR),
                              &brush),
        "A Direct2D brush");
  brush->SetTransform(D2D1::Matrix3x2F::Translation(FLOAT(box.left), FLOAT(box.top)));
  Com<ID2D1TransformedGeometry> placed;
  check(d2d::factory()->CreateTransformedGeometry(geometryOf(shape).Get(), toD2D(matrix), &placed), "A Direct2D path");
  rt->FillGeometry(placed.Get(), brush.Get());
}

// Whether a nested list and the lists it draws are isolatable
// (DisplayList::isolatable).
bool drawsAlone(const DisplayList* list) {
  if (!list) return true;
  if (!list->isolatable) return false;
  return std::all_of(list->nested.begin(), list->nested.end(), [&](std::size_t i) {
    if (const auto* layer = std::get_if<op::DrawLayer>(&list->ops[i])) {
      return drawsAlone(layer->layer->picture().displayList().get());
    }
    if (const auto* picture = std::get_if<op::DrawPicture>(&list->ops[i])) {
      return drawsAlone(picture->picture.displayList().get());
    }
    return true;
  });
}

// Whether an operation in a layer changes the layer only by laying
// something over it, source over, without reading what lies below.
struct LaysItselfOver {
  static bool plain(const Paint& p) { return p.blendMode == BlendMode::srcOver; }
  bool operator()(const op::SaveLayer& o) const { return plain(o.paint) && (!o.backdrop || o.backdrop->isNoop()); }
  bool operator()(const op::DrawColor& o) const { return o.mode == BlendMode::srcOver; }
  bool operator()(const op::DrawPaint& o) const { return plain(o.paint); }
  bool operator()(const op::DrawLine& o) const { return plain(o.paint); }
  bool operator()(const op::DrawRect& o) const { return plain(o.paint); }
  bool operator()(const op::DrawRRect& o) const { return plain(o.paint); }
  bool operator()(const op::DrawDRRect& o) const { return plain(o.paint); }
  bool operator()(const op::DrawOval& o) const { return plain(o.paint); }
  bool operator()(const op::DrawArc& o) const { return plain(o.paint); }
  bool operator()(const op::DrawPath& o) const { return plain(o.paint); }
  bool operator()(const op::DrawImageRect& o) const { return plain(o.paint); }
  bool operator()(const op::DrawParagraph&) const { return true; }
  bool operator()(const op::DrawPicture& o) const { return drawsAlone(o.picture.displayList().get()); }
  bool operator()(const op::DrawLayer& o) const { return drawsAlone(o.layer->picture().displayList().get()); }
  // Saves, restores, transforms and clips.
  template <class Other>
  bool operator()(const Other&) const {
    return true;
  }
};

// A layer's kept pixels: premultiplied ARGB32 rows.
class KeptPixels final : public LayerTarget::Pixels {
 public:
  KeptPixels(int width, int height, const std::uint32_t* pixels)
      : width(width), height(height), rows(pixels, pixels + std::size_t(width) * std::size_t(height)) {}
  int width, height;
  std::vector<std::uint32_t> rows;
};

class Replayer final : public LayerTarget {
 public:
  // Draws into `surface` starting with `matrix` and, if given, `clip`
  // (device pixels).
  // `outer`: the replayer whose current surface `surface` is, if any.
  Replayer(Surface& surface, SurfacePool& pool, const Matrix& matrix, const std::optional<Rect>& clip,
           const ReplayScope& scope, Replayer* outer = nullptr)
      : pool_(pool), scope_(scope), outer_(outer) {
    state_.matrix = matrix;
    state_.clip = clip;
    surfaces_.push_back({Kind::root, &surface});
  }

  // The operation being played (of the innermost list); playScoped sets it.
  std::size_t opIndex = 0;

  bool play(const DisplayList& list) {
    const bool outermost = depth_++ == 0;
    // The matrix the list starts in, kept: the list's own transforms move
    // state_.matrix while it plays.
    const Matrix start = state_.matrix;
    const Playing outer = std::exchange(playing_, Playing{&list, start});
    const std::size_t index = opIndex;
    const bool drew = playScoped(*this, list, scope_, outermost, start);
    playing_ = outer;
    opIndex = index;
    --depth_;
    return drew;
  }

  // Closes what the list left open.
  void closeAll() {
    while (!frames_.empty()) (*this)(op::Restore{});
    while (surfaces_.size() > 1) closeTop();
  }

  void openWithoutLayer(const op::SaveLayer& o) {
    frames_.push_back({state_, surfaces_.size()});
    if (o.bounds) clipRect(*o.bounds, AntiAlias::on);
  }

  // LayerTarget:
  Matrix matrix() const override { return state_.matrix; }
  bool clipIsPixelAligned() const override {
    for (const Pending& p : surfaces_) {
      if (p.kind == Kind::clip) return false;
    }
    if (!state_.clip) return true;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const Rect& c = *state_.clip;
    return whole(c.left) && whole(c.top) && whole(c.right) && whole(c.bottom);
  }
  bool replay(const DisplayList& list, const ReplayScope& scope) override {
    Replayer nested(current(), pool_, state_.matrix, state_.clip, scope, this);
    const bool drew = nested.play(list);
    nested.closeAll();
    return drew;
  }
  std::unique_ptr<Pixels> keep(int width, int height, const Matrix& matrix, const DisplayList& list,
                               const ReplayScope& scope) override {
    SurfacePool::Lease into = pool_.take(0, 0, width, height);
    Replayer replayer(*into, pool_, matrix, std::nullopt, scope);
    replayer.play(list);
    replayer.closeAll();
    return std::make_unique<KeptPixels>(width, height, into->pixels());
  }
  void layOver(const Pixels& pixels, int x, int y) override {
    const auto& kept = static_cast<const KeptPixels&>(pixels);
    const PixelRect box = PixelRect{x, y, x + kept.width, y + kept.height}.intersect(reach());
    if (box.isEmpty()) return;
    current().layOver(box,
                      kept.rows.data() + std::size_t(box.top - y) * std::size_t(kept.width) + std::size_t(box.left - x),
                      kept.width, 1);
  }

  void operator()(const op::Save&) { frames_.push_back({state_, surfaces_.size()}); }
  void operator()(const op::SaveLayer& o) {
    frames_.push_back({state_, surfaces_.size()});
    if (o.bounds) clipRect(*o.bounds, AntiAlias::on);
    if (o.backdrop && !o.backdrop->isNoop()) filterBackdrop(*o.backdrop);
    if (drawsAsInPlace(o)) return;
    openLayer(o.paint);
  }
  void operator()(const op::Restore&) {
    if (frames_.empty()) return;
    const Frame frame = frames_.back();
    frames_.pop_back();
    while (surfaces_.size() > frame.surfaces) closeTop();
    state_ = frame.state;
  }
  void operator()(const op::Transform& o) { state_.matrix = state_.matrix.preConcat(o.matrix); }
  void operator()(const op::ClipRect& o) { clipRect(o.rect, o.aa); }
  void operator()(const op::ClipRRect& o) {
    if (o.rrect.isRect()) {
      clipRect(o.rrect.rect, o.aa);
      return;
    }
    Path p;
    p.addRRect(o.rrect);
    clipShape(p, o.aa);
  }
  void operator()(const op::ClipPath& o) { clipShape(o.path, o.aa); }
  void operator()(const op::DrawColor& o) {
    Paint paint = Paint::fill(o.color);
    paint.blendMode = o.mode;
    fillClip(paint);
  }
  void operator()(const op::DrawPaint& o) { fillClip(o.paint); }
  void operator()(const op::DrawLine& o) {
    Path p;
    p.moveTo(o.p1.x, o.p1.y);
    p.lineTo(o.p2.x, o.p2.y);
    drawShape(p, o.paint, true);
  }
  void operator()(const op::DrawRect& o) {
    shape(o.paint, [&](Path& p) { p.addRect(o.rect); });
  }
  void operator()(const op::DrawRRect& o) {
    shape(o.paint, [&](Path& p) { p.addRRect(o.rrect); });
  }
  void operator()(const op::DrawDRRect& o) {
    shape(o.paint, [&](Path& p) {
      p.addRRect(o.outer);
      p.addRRect(o.inner);
      p.setFillType(FillType::evenOdd);
    });
  }
  void operator()(const op::DrawOval& o) {
    shape(o.paint, [&](Path& p) { p.addOval(o.rect); });
  }
  void operator()(const op::DrawArc& o) {
    Path p;
    if (o.useCenter == UseCenter::yes) {
      const Offset c = o.oval.center();
      p.moveTo(c.x, c.y);
      p.arcTo(o.oval, o.start, o.sweep, Path::ArcStart::connect);
      p.close();
    } else {
      p.addArc(o.oval, o.start, o.sweep);
    }
    drawShape(p, o.paint, o.paint.style == PaintStyle::stroke);
  }
  void operator()(const op::DrawPath& o) { drawShape(o.path, o.paint, o.paint.style == PaintStyle::stroke); }
  void operator()(const op::DrawImageRect& o) { drawImage(o); }
  void operator()(const op::DrawParagraph& o) {
    if (!o.paragraph) return;
    dwrite::drawParagraph(target(), *o.paragraph, o.offset);
  }
  // A kept picture (Canvas::drawPictureKept) is drawn in place too: no
  // pixels of pictures are kept here.
  void operator()(const op::DrawPicture& o) {
    if (o.picture.displayList()) playNested(*o.picture.displayList());
  }
  void operator()(const op::DrawLayer& o) {
    if (scope_.layers) {
      scope_.layers->drawLayer(*this, o, scope_);
    } else if (const auto& list = o.layer->picture().displayList()) {
      playNested(*list);
    }
  }

 private:
  struct State {
    Matrix matrix;
    // The rectangular clip in frame device pixels; none = the surface.
    std::optional<Rect> clip;
    bool aliased = false;
  };
  struct Frame {
    State state;
    std::size_t surfaces = 0;
  };
  enum class Kind { root, layer, clip };
  // The list being played and the matrix it started in.
  struct Playing {
    const DisplayList* list = nullptr;
    Matrix device;
  };
  struct Pending {
    Kind kind = Kind::layer;
    Surface* surface = nullptr;
    SurfacePool::Lease owned;
    // A layer's paint and device scale; a clip's shape and matrix.
    Paint paint;
    double scale = 1;
    Path shape;
    Matrix matrix;
    bool aliased = false;
    // A clip's surface holds a copy of the pixels below with its drawing
    // over them (mixed back by the coverage), else its drawing alone (laid
    // over through the shape).
    bool copied = false;
    // Whether anything was drawn into the surface or read from it yet.
    bool touched = false;
    // A picture, the first and so far only drawing in a clip, held back:
    // if nothing else comes the clip's shape is filled with it at the
    // restore, else it is drawn into the surface first. Only the top
    // surface holds one.
    std::optional<op::DrawImageRect> picture;
    State pictureState;
  };

  // The surface drawn into, with the picture it holds back drawn.
  Surface& current() {
    Pending& top = surfaces_.back();
    if (top.picture) {
      op::DrawImageRect held = std::move(*top.picture);
      top.picture.reset();
      const State now = state_;
      state_ = top.pictureState;
      top.touched = true;
      // Drawn for another operation than the one played.
      const Playing playing = std::exchange(playing_, {});
      drawImage(held);
      playing_ = playing;
      state_ = now;
    }
    top.touched = true;
    return *top.surface;
  }

  // The device pixels the operation being played may change (its recorded
  // bounds, a little more for antialiasing); nothing when not known.
  std::optional<PixelRect> opReach() const {
    if (!playing_.list || opIndex >= playing_.list->opBounds.size()) return std::nullopt;
    const Rect& bounds = playing_.list->opBounds[opIndex];
    if (bounds == Rect::largest()) return std::nullopt;
    return roundOut(playing_.device.mapRect(bounds)).inflate(2);
  }

  ID2D1RenderTarget* target() {
    Surface& into = current();
    ID2D1RenderTarget* rt = into.draw(state_.matrix, state_.clip, state_.aliased, opReach());
    rt->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    return rt;
  }

  // Whether the layer `o` opens (the operation being played) gives the same
  // pixels when what it holds is drawn in place: a plain layer (source
  // over, opaque, unfiltered) over drawing that only lays itself over,
  // source over, and reads nothing below. It is then not made (its pixels
  // would be read back to be laid over).
  bool drawsAsInPlace(const op::SaveLayer& o) const {
    const Paint& paint = o.paint;
    if (paint.blendMode != BlendMode::srcOver || paint.color.alpha() != 255 || hasFilters(paint)) return false;
    const DisplayList* list = playing_.list;
    if (!list || opIndex >= list->ops.size() || std::get_if<op::SaveLayer>(&list->ops[opIndex]) != &o) return false;
    const std::size_t close = closingOp(*list, opIndex);
    if (close >= list->ops.size()) return false;
    for (std::size_t i = opIndex + 1; i < close; ++i) {
      if (!std::visit(LaysItselfOver{}, list->ops[i])) return false;
    }
    return true;
  }

  // The device pixels drawing may reach now.
  PixelRect reach() const {
    PixelRect box = surfaces_.back().surface->box();
    if (state_.clip) box = box.intersect(roundOut(*state_.clip));
    return box;
  }

  void playNested(const DisplayList& list) {
    const std::size_t depth = frames_.size();
    (*this)(op::Save{});
    play(list);
    while (frames_.size() > depth) (*this)(op::Restore{});
  }

  void clipRect(const Rect& rect, AntiAlias aa) {
    if (!state_.matrix.isAxisAligned()) {
      Path p;
      p.addRect(rect);
      clipShape(p, aa);
      return;
    }
    const Rect device = state_.matrix.mapRect(rect);
    state_.clip = state_.clip ? state_.clip->intersect(device) : device;
    state_.aliased = aa == AntiAlias::off;
  }

  void clipShape(const Path& path, AntiAlias aa) {
    (void)current();
    const Rect device = state_.matrix.mapRect(path.bounds());
    const PixelRect box = reach().intersect(roundOut(device));
    SurfacePool::Lease surface = pool_.take(box.left, box.top, box.width(), box.height());
    Pending p;
    p.kind = Kind::clip;
    p.surface = surface.get();
    p.owned = std::move(surface);
    p.shape = path;
    p.matrix = state_.matrix;
    p.aliased = aa == AntiAlias::off;
    surfaces_.push_back(std::move(p));
    state_.clip = state_.clip ? state_.clip->intersect(toRect(box)) : toRect(box);
  }

  // Makes the surface drawn into hold what a whole frame would hold there:
  // the open clips that hold their drawing alone (up to the nearest layer,
  // here or in the outer replayer) become copies of the pixels below with
  // their drawing over them. For what reads those pixels or blends with
  // them other than source over.
  void copyUnderClips() {
    (void)current();
    std::size_t first = surfaces_.size();
    while (first > 1 && surfaces_[first - 1].kind == Kind::clip && !surfaces_[first - 1].copied) --first;
    if (first == 1 && outer_) outer_->copyUnderClips();
    for (std::size_t i = first; i < surfaces_.size(); ++i) {
      Surface& below = *surfaces_[i - 1].surface;
      Surface& clip = *surfaces_[i].surface;
      const PixelRect box = clip.box().intersect(below.box());
      const std::uint32_t* under = below.pixels(box);
      std::uint32_t* px = clip.pixels();
      PhaseScope phase(Phase::effects);
      std::vector<std::uint32_t> row(std::size_t(std::max(0, box.width())));
      for (int y = box.top; y < box.bottom; ++y) {
        std::copy_n(under + std::size_t(y - below.y()) * std::size_t(below.width()) + std::size_t(box.left - below.x()),
                    box.width(), row.begin());
        std::uint32_t* own =
            px + std::size_t(y - clip.y()) * std::size_t(clip.width()) + std::size_t(box.left - clip.x());
        pixels::blend(row.data(), own, 0, box.width(), BlendMode::srcOver, 255, nullptr);
        std::copy(row.begin(), row.end(), own);
      }
      clip.upload(box);
      surfaces_[i].copied = true;
    }
  }

  void openLayer(const Paint& paint) {
    (void)current();
    const PixelRect box = reach();
    Pending p;
    p.kind = Kind::layer;
    p.owned = pool_.take(box.left, box.top, box.width(), box.height());
    p.surface = p.owned.get();
    p.paint = paint;
    p.scale = state_.matrix.maxScale();
    surfaces_.push_back(std::move(p));
  }

  void closeTop() {
    Pending top = std::move(surfaces_.back());
    surfaces_.pop_back();
    if (top.picture) {
      fillShapeWithPicture(current(), top);
      return;
    }
    Surface& from = *top.surface;
    Surface& into = current();
    const PixelRect box = from.box().intersect(into.box());
    if (box.isEmpty() || from.width() <= 0) return;
    std::uint32_t* src = from.pixels();
    if (top.kind == Kind::clip && !top.copied) {
      fillShapeWithPixels(
          into, box,
          src + std::size_t(box.top - from.y()) * std::size_t(from.width()) + std::size_t(box.left - from.x()),
          from.width(), top.shape, top.matrix, top.aliased);
      return;
    }
    if (top.kind == Kind::clip) {
      const std::vector<std::uint8_t> cover = coverageOf(top, box);
      std::uint32_t* dst = into.pixels(box);
      PhaseScope phase(Phase::effects);
      for (int y = box.top; y < box.bottom; ++y) {
        const std::size_t at = std::size_t(y - from.y()) * std::size_t(from.width()) + std::size_t(box.left - from.x());
        pixels::mix(dst + std::size_t(y - into.y()) * std::size_t(into.width()) + std::size_t(box.left - into.x()),
                    src + at, cover.data() + std::size_t(y - box.top) * std::size_t(box.width()), box.width());
      }
      into.upload(box);
      return;
    }
    const Paint& paint = top.paint;
    PhaseScope phase(Phase::effects);
    const int stride = from.width() * 4;
    auto* bytes = reinterpret_cast<std::uint8_t*>(src);
    if (paint.colorFilter) pixels::applyColorFilter(bytes, from.width(), from.height(), stride, *paint.colorFilter);
    if (paint.imageFilter && !paint.imageFilter->isNoop()) {
      gaussianBlur(bytes, from.width(), from.height(), stride, 4, paint.imageFilter->sigmaX * top.scale,
                   paint.imageFilter->sigmaY * top.scale, paint.imageFilter->tileMode);
    }
    compose(into, box, src, from, paint.blendMode, paint.color.alpha());
  }

  // The coverage of the clip `top` over `box` (frame device pixels), a
  // byte a pixel: an antialiased clip's by the engine's scan converter
  // (nothing drawn and read back), an aliased one's by Direct2D's.
  std::vector<std::uint8_t> coverageOf(const Pending& top, const PixelRect& box) {
    const int w = box.width(), h = box.height();
    std::vector<std::uint8_t> cover(std::size_t(w) * std::size_t(h), 0);
    const Matrix toBox = Matrix::translation(-box.left, -box.top).preConcat(top.matrix);
    if (!top.aliased) {
      PhaseScope phase(Phase::effects);
      svg::Coverage coverage;
      coverage.addPath(top.shape, toBox);
      coverage.fill(top.shape.fillType(), w, h, [&](int y, int x0, int x1, const float* row) {
        for (int x = x0; x < x1; ++x) {
          cover[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(std::lround(row[x - x0] * 255));
        }
      });
      return cover;
    }
    SurfacePool::Lease coverage = pool_.take(0, 0, w, h);
    ID2D1RenderTarget* rt = coverage->draw(toBox, std::nullopt, false);
    rt->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    Com<ID2D1SolidColorBrush> white;
    check(rt->CreateSolidColorBrush(D2D1::ColorF(1, 1, 1, 1), &white), "A Direct2D brush");
    rt->FillGeometry(geometryOf(top.shape).Get(), white.Get());
    const std::uint32_t* drawn = coverage->pixels();
    PhaseScope phase(Phase::effects);
    for (std::size_t i = 0; i < cover.size(); ++i) cover[i] = std::uint8_t(drawn[i] >> 24);
    return cover;
  }

  // Composites `box` of `from`'s pixels `src` into `into` with `mode` and
  // `alpha`, within the rectangular clip: source over by Direct2D, the
  // other modes on the pixels.
  void compose(Surface& into, PixelRect box, const std::uint32_t* src, const Surface& from, BlendMode mode, int alpha) {
    if (state_.clip) box = box.intersect(roundOut(*state_.clip));
    if (box.isEmpty()) return;
    const std::uint32_t* first =
        src + std::size_t(box.top - from.y()) * std::size_t(from.width()) + std::size_t(box.left - from.x());
    if (mode == BlendMode::srcOver) {
      into.layOver(box, first, from.width(), alpha / 255.0);
      return;
    }
    copyUnderClips();
    std::uint32_t* dst = into.pixels(box);
    for (int y = box.top; y < box.bottom; ++y) {
      pixels::blend(dst + std::size_t(y - into.y()) * std::size_t(into.width()) + std::size_t(box.left - into.x()),
                    src + std::size_t(y - from.y()) * std::size_t(from.width()) + std::size_t(box.left - from.x()), 0,
                    box.width(), mode, alpha, nullptr);
    }
    into.upload(box);
  }

  // Replaces what lies under the clip by a blurred copy of itself, read
  // with a margin so the blur near the clip's edge is right.
  void filterBackdrop(const ImageFilter& filter) {
    copyUnderClips();
    PhaseScope phase(Phase::effects);
    Surface& s = current();
    const double scale = state_.matrix.maxScale();
    const double sx = filter.sigmaX * scale, sy = filter.sigmaY * scale;
    const PixelRect area = reach();
    if (area.isEmpty()) return;
    const BackdropCache::Key key = backdropKey(area.inflate(std::max(blurMargin(sx), blurMargin(sy))), s.box(), sx, sy);
    std::uint32_t* px = s.pixels();
    const int stride = s.width() * 4;
    auto* base = reinterpret_cast<std::uint8_t*>(px);
    auto at = [&](int x, int y) {
      return base + std::size_t(y - s.y()) * std::size_t(stride) + std::size_t(x - s.x()) * 4;
    };
    const std::uint8_t* input = at(key.x0, key.y0);
    // Kept between frames when the scope keeps them (compared pixel for
    // pixel with what they were made from).
    std::vector<std::uint8_t> made;
    const std::vector<std::uint8_t>* copy = &blurredBackdrop(scope_.backdrops, key, input, stride, made);
    const PixelRect blocks = key.blocks();
    enlargeInto(copy->data(), key.blur().reducedWidth() * 4, 4, key.factor, blocks.width(), blocks.height(),
                {area.left - blocks.left, area.top - blocks.top, area.right - blocks.left, area.bottom - blocks.top},
                at(area.left, area.top), stride, nullptr, 0);
    s.upload(area);
  }

  void fillClip(const Paint& paint) {
    if (paint.blendMode != BlendMode::srcOver && !paint.shader && !hasFilters(paint)) {
      copyUnderClips();
      if (paint.blendMode == BlendMode::src || paint.blendMode == BlendMode::clear) {
        const Color c = paint.blendMode == BlendMode::clear ? Color::transparent() : paint.color;
        target()->Clear(colorOf(c));
        return;
      }
      PhaseScope phase(Phase::effects);
      Surface& s = current();
      const PixelRect box = reach();
      std::uint32_t* dst = s.pixels();
      for (int y = box.top; y < box.bottom; ++y) {
        pixels::blend(dst + std::size_t(y - s.y()) * std::size_t(s.width()) + std::size_t(box.left - s.x()), nullptr,
                      premultiply(paint.color), box.width(), paint.blendMode, 255, nullptr);
      }
      s.upload(box);
      return;
    }
    Path all;
    all.addRect(state_.matrix.inverted().mapRect(toRect(reach())));
    drawShape(all, paint, false);
  }

  // Opens a layer (in a frame of its own, clipped to `clip` if given) with
  // what `paint` does beyond its colour: blend mode, filters and, with
  // `alphaToo`, its alpha. Returns the paint to draw into it with.
  Paint openEffects(const Paint& paint, const std::optional<Rect>& clip, bool alphaToo) {
    frames_.push_back({state_, surfaces_.size()});
    if (clip) clipRect(*clip, AntiAlias::on);
    Paint layer;
    layer.blendMode = paint.blendMode;
    layer.colorFilter = paint.colorFilter;
    layer.imageFilter = paint.imageFilter;
    if (alphaToo) layer.color = Color(0xFF000000).withAlpha(paint.color.alpha());
    openLayer(layer);
    Paint plain = paint;
    plain.blendMode = BlendMode::srcOver;
    plain.colorFilter.reset();
    plain.imageFilter.reset();
    if (alphaToo) plain.color = Color(0xFF000000);
    return plain;
  }

  // A shape the paint's style fills or strokes.
  template <class Build>
  void shape(const Paint& paint, Build build) {
    Path p;
    build(p);
    drawShape(p, paint, paint.style == PaintStyle::stroke);
  }

  void drawShape(const Path& path, const Paint& paint, bool stroke) {
    if (paint.blendMode != BlendMode::srcOver || hasFilters(paint)) {
      const Paint plain = openEffects(paint, std::nullopt, false);
      drawShape(path, plain, stroke);
      (*this)(op::Restore{});
      return;
    }
    if (paint.maskBlurSigma > 0) {
      drawBlurredShape(path, paint, stroke);
      return;
    }
    ID2D1RenderTarget* rt = target();
    if (paint.antiAlias == AntiAlias::off) rt->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    Com<ID2D1Brush> brush = brushOf(rt, paint);
    Com<ID2D1PathGeometry> geometry = geometryOf(path);
    if (stroke) {
      double width = paint.strokeWidth;
      if (width <= 0) width = 1 / std::max(state_.matrix.maxScale(), 1e-9);
      if (strokesOverlapThemselves() && isTranslucent(paint)) {
        drawStrokeThroughMask(geometry.Get(), paint, FLOAT(width));
        return;
      }
      rt->DrawGeometry(geometry.Get(), brush.Get(), FLOAT(width), strokeStyleOf(paint).Get());
    } else {
      rt->FillGeometry(geometry.Get(), brush.Get());
    }
  }

  // A stroke whose pieces may overlap: drawn opaque into a mask (where
  // pieces overlap it stays opaque) and its paint filled over the stroke's
  // bounds, both on the surface's own device, and the paint laid over
  // through the mask by Direct2D: nothing is read back.
  void drawStrokeThroughMask(ID2D1PathGeometry* geometry, const Paint& paint, FLOAT width) {
    Com<ID2D1StrokeStyle> style = strokeStyleOf(paint);
    const D2D1_RECT_F bounds = strokeBoundsOf(geometry, paint, width, style.Get(), state_.matrix);
    const PixelRect box =
        roundOut(Rect{bounds.left, bounds.top, bounds.right, bounds.bottom}.inflate(1)).intersect(reach());
    if (box.isEmpty()) return;
    Surface& into = current();
    const Matrix toBox = Matrix::translation(-box.left, -box.top).preConcat(state_.matrix);
    // Each drawn in box space: the mask under the clip, the paint over the
    // whole box.
    auto drawScratch = [&](int slot, bool clipped, auto&& draw) {
      ID2D1BitmapRenderTarget* scratch = into.scratch(slot, box.width(), box.height());
      scratch->BeginDraw();
      scratch->SetTransform(D2D1::Matrix3x2F::Identity());
      scratch->Clear(D2D1::ColorF(0, 0, 0, 0));
      if (clipped) {
        const Rect clip = *state_.clip;
        scratch->PushAxisAlignedClip(D2D1::RectF(FLOAT(clip.left - box.left), FLOAT(clip.top - box.top),
                                                 FLOAT(clip.right - box.left), FLOAT(clip.bottom - box.top)),
                                     state_.aliased ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      }
      scratch->SetTransform(toD2D(toBox));
      draw(scratch);
      if (clipped) scratch->PopAxisAlignedClip();
      check(scratch->EndDraw(), "Drawing with Direct2D");
      Com<ID2D1Bitmap> drawn;
      check(scratch->GetBitmap(&drawn), "A Direct2D bitmap");
      return drawn;
    };
    Com<ID2D1Bitmap> mask = drawScratch(0, state_.clip.has_value(), [&](ID2D1RenderTarget* rt) {
      rt->SetAntialiasMode(paint.antiAlias == AntiAlias::off ? D2D1_ANTIALIAS_MODE_ALIASED
                                                             : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      Com<ID2D1SolidColorBrush> white;
      check(rt->CreateSolidColorBrush(D2D1::ColorF(1, 1, 1, 1), &white), "A Direct2D brush");
      rt->DrawGeometry(geometry, white.Get(), width, style.Get());
    });
    Com<ID2D1Bitmap> colours = drawScratch(1, false, [&](ID2D1RenderTarget* rt) {
      rt->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
      rt->FillRectangle(toD2D(state_.matrix.inverted().mapRect(toRect(box))), brushOf(rt, paint).Get());
    });
    // Frame device space: the paint's pixels through the mask's alpha.
    ID2D1RenderTarget* rt = into.draw(Matrix::identity(), state_.clip, state_.aliased, box);
    rt->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    auto brushOver = [&](ID2D1Bitmap* bitmap) {
      Com<ID2D1BitmapBrush> brush;
      check(rt->CreateBitmapBrush(bitmap,
                                  D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP,
                                                              D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR),
                                  &brush),
            "A Direct2D brush");
      brush->SetTransform(D2D1::Matrix3x2F::Translation(FLOAT(box.left), FLOAT(box.top)));
      return brush;
    };
    Com<ID2D1RectangleGeometry> area;
    check(d2d::factory()->CreateRectangleGeometry(toD2D(toRect(box)), &area), "A Direct2D shape");
    rt->FillGeometry(area.Get(), brushOver(colours.Get()).Get(), brushOver(mask.Get()).Get());
  }

  // The shape's coverage drawn at the reduced size the blur allows, blurred,
  // enlarged and used to composite the paint's colour: box shadows and other
  // soft shapes.
  void drawBlurredShape(const Path& path, const Paint& paint, bool stroke) {
    const double sigma = paint.maskBlurSigma * state_.matrix.maxScale();
    const int margin = blurMargin(sigma);
    Com<ID2D1PathGeometry> geometry = geometryOf(path);
    double width = paint.strokeWidth > 0 ? paint.strokeWidth : 1 / std::max(state_.matrix.maxScale(), 1e-9);
    D2D1_RECT_F bounds;
    Com<ID2D1StrokeStyle> style;
    if (stroke) {
      style = strokeStyleOf(paint);
      bounds = strokeBoundsOf(geometry.Get(), paint, FLOAT(width), style.Get(), state_.matrix);
    } else {
      check(geometry->GetBounds(toD2D(state_.matrix), &bounds), "Shape bounds");
    }
    // Bounded by the frame, not the clip, as on Linux.
    const Rect shape = Rect{bounds.left, bounds.top, bounds.right, bounds.bottom}.inflate(margin);
    const PixelRect box = roundOut(shape.intersect(toRect(scope_.frame).inflate(margin)));
    if (box.isEmpty()) return;
    const int factor = blurReduction(sigma, sigma, box.width(), box.height());
    const int w = (box.width() + factor - 1) / factor, h = (box.height() + factor - 1) / factor;
    const Matrix toMask = Matrix::scaling(1.0 / factor, 1.0 / factor)
                              .preConcat(Matrix::translation(-box.left, -box.top))
                              .preConcat(state_.matrix);
    std::vector<std::uint8_t> small(std::size_t(w) * std::size_t(h), 0);
    if (!stroke && paint.antiAlias == AntiAlias::on) {
      // A filled shape's coverage by the engine's own scan converter: no
      // mask drawn by Direct2D and read back (and antialiased, where
      // Direct2D under Wine is not).
      PhaseScope phase(Phase::effects);
      svg::Coverage coverage;
      coverage.addPath(path, toMask);
      coverage.fill(path.fillType(), w, h, [&](int y, int x0, int x1, const float* cover) {
        for (int x = x0; x < x1; ++x) {
          small[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(std::lround(cover[x - x0] * 255));
        }
      });
    } else {
      SurfacePool::Lease mask = pool_.take(0, 0, w, h);
      ID2D1RenderTarget* rt = mask->draw(toMask, std::nullopt, false);
      rt->SetAntialiasMode(paint.antiAlias == AntiAlias::off ? D2D1_ANTIALIAS_MODE_ALIASED
                                                             : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      Com<ID2D1SolidColorBrush> white;
      check(rt->CreateSolidColorBrush(D2D1::ColorF(1, 1, 1, 1), &white), "A Direct2D brush");
      if (stroke) {
        rt->DrawGeometry(geometry.Get(), white.Get(), FLOAT(width), style.Get());
      } else {
        rt->FillGeometry(geometry.Get(), white.Get());
      }
      const std::uint32_t* drawn = mask->pixels();
      PhaseScope phase(Phase::effects);
      for (std::size_t i = 0; i < small.size(); ++i) small[i] = std::uint8_t(drawn[i] >> 24);
    }
    PhaseScope phase(Phase::effects);
    const double reduced = reducedSigma(sigma, factor);
    gaussianBlur(small.data(), w, h, w, 1, reduced, reduced, TileMode::decal);
    std::vector<std::uint8_t> full;
    if (factor > 1) {
      full.resize(std::size_t(box.width()) * std::size_t(box.height()));
      enlarge(small.data(), w, 1, factor, full.data(), box.width(), box.height(), box.width());
    } else {
      full = std::move(small);
    }
    // The colour through the soft coverage, laid over by Direct2D (drawShape
    // gives this only source-over paints).
    const PixelRect area = box.intersect(reach());
    if (area.isEmpty()) return;
    std::vector<std::uint32_t> soft(std::size_t(area.area()), 0);
    const std::uint32_t color = premultiply(paint.color);
    for (int y = area.top; y < area.bottom; ++y) {
      pixels::blend(
          soft.data() + std::size_t(y - area.top) * std::size_t(area.width()), nullptr, color, area.width(),
          BlendMode::srcOver, 255,
          full.data() + std::size_t(y - box.top) * std::size_t(box.width()) + std::size_t(area.left - box.left));
    }
    current().layOver(area, soft.data(), area.width(), 1);
  }

  void drawImage(const op::DrawImageRect& o) {
    if (o.image.isEmpty() || o.src.isEmpty() || o.dst.isEmpty()) return;
    const Paint& paint = o.paint;
    if (paint.blendMode != BlendMode::srcOver || hasFilters(paint)) {
      // Filtered: drawn into a layer covering what the filter can reach (a
      // clamped blur repeats the picture's own edge: the layer is the
      // picture), filtered there, then composited.
      const bool blur = paint.imageFilter && !paint.imageFilter->isNoop();
      const bool clamp = blur && paint.imageFilter->tileMode == TileMode::clamp;
      const double reach = blur ? 3 * std::max(paint.imageFilter->sigmaX, paint.imageFilter->sigmaY) : 0;
      const Rect region = clamp ? o.dst : o.dst.inflate(reach);
      if (blur && !paint.colorFilter && paint.blendMode == BlendMode::srcOver && drawBlurredImageReduced(o, region)) {
        return;
      }
      op::DrawImageRect plain = o;
      plain.paint = openEffects(paint, region, true);
      drawImage(plain);
      (*this)(op::Restore{});
      return;
    }
    if (holdPicture(o)) return;
    ID2D1RenderTarget* rt = target();
    Rect src = o.src;
    Com<ID2D1Bitmap> bitmap = bitmapOfPicture(rt, o, src);
    const D2D1_RECT_F from = toD2D(src);
    rt->DrawBitmap(bitmap.Get(), toD2D(o.dst), FLOAT(o.paint.color.opacity()),
                   o.paint.filterQuality == FilterQuality::none ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                                : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                   &from);
  }

  // The bitmap a picture is drawn from with the current matrix, and in
  // `src` the part of it drawn.
  Com<ID2D1Bitmap> bitmapOfPicture(ID2D1RenderTarget* rt, const op::DrawImageRect& o, Rect& src) {
    const Paint& paint = o.paint;
    Image image = o.image;
    src = o.src;
    // Shrinking a picture much: our own area averages (Direct2D's filtering
    // under Wine samples), as cairo's good filter averages.
    const Rect device = state_.matrix.mapRect(o.dst);
    if (paint.filterQuality >= FilterQuality::medium && state_.matrix.isAxisAligned() &&
        device.width() * 1.5 < src.width() && device.height() * 1.5 < src.height()) {
      PhaseScope phase(Phase::effects);
      const PixelRect part = roundOut(src).intersect({0, 0, image.width(), image.height()});
      std::vector<std::uint32_t> cropped(std::size_t(part.area()));
      for (int y = part.top; y < part.bottom; ++y) {
        std::copy_n(image.pixels() + std::size_t(y) * std::size_t(image.width()) + std::size_t(part.left), part.width(),
                    cropped.begin() + std::ptrdiff_t(y - part.top) * part.width());
      }
      const int tw = std::max(1, int(std::lround(device.width()))), th = std::max(1, int(std::lround(device.height())));
      image = ImageDecoder::resize(Image::fromPixels(part.width(), part.height(), std::move(cropped)), tw, th);
      const double kx = double(tw) / part.width(), ky = double(th) / part.height();
      src = {(src.left - part.left) * kx, (src.top - part.top) * ky, (src.right - part.left) * kx,
             (src.bottom - part.top) * ky};
    }
    return bitmapOf(rt, image.width(), image.height(), image.pixels(), image.width());
  }

  // Holds a picture back in a clip that has nothing else in it yet (see
  // Pending::picture): a rounded cover or thumbnail is then one fill of the
  // clip's shape, with nothing read back. True when held.
  bool holdPicture(const op::DrawImageRect& o) {
    Pending& top = surfaces_.back();
    if (top.kind != Kind::clip || top.copied || top.touched || top.picture) return false;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const Rect device = state_.matrix.mapRect(o.dst);
    if (!state_.matrix.isAxisAligned() || !whole(device.left) || !whole(device.top) || !whole(device.right) ||
        !whole(device.bottom)) {
      return false;
    }
    top.picture = o;
    top.pictureState = state_;
    return true;
  }

  // Fills the shape of the clip `top`, which holds a picture alone, with
  // that picture in `into`: a bitmap brush placed as the picture would be
  // drawn, within its own rectangle.
  void fillShapeWithPicture(Surface& into, const Pending& top) {
    const op::DrawImageRect& o = *top.picture;
    const State now = state_;
    state_ = top.pictureState;
    std::optional<Rect> within = state_.matrix.mapRect(o.dst);
    if (state_.clip) within = within->intersect(*state_.clip);
    PhaseScope phase(Phase::uploads);
    ID2D1RenderTarget* rt = into.draw(Matrix::identity(), within, state_.aliased);
    rt->SetAntialiasMode(top.aliased ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    Rect src;
    Com<ID2D1Bitmap> bitmap = bitmapOfPicture(rt, o, src);
    Com<ID2D1BitmapBrush> brush;
    const D2D1_BITMAP_INTERPOLATION_MODE sampling = o.paint.filterQuality == FilterQuality::none
                                                        ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                        : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR;
    check(rt->CreateBitmapBrush(bitmap.Get(),
                                D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP, sampling),
                                &brush),
          "A Direct2D brush");
    brush->SetOpacity(FLOAT(o.paint.color.opacity()));
    brush->SetTransform(
        toD2D(state_.matrix.preConcat(Matrix::translation(o.dst.left, o.dst.top))
                  .preConcat(Matrix::scaling(o.dst.width() / src.width(), o.dst.height() / src.height()))
                  .preConcat(Matrix::translation(-src.left, -src.top))));
    Com<ID2D1TransformedGeometry> placed;
    check(d2d::factory()->CreateTransformedGeometry(geometryOf(top.shape).Get(), toD2D(top.matrix), &placed),
          "A Direct2D path");
    rt->FillGeometry(placed.Get(), brush.Get());
    state_ = now;
  }

  // A blurred picture whose blur runs on a reduced copy (blurReduction):
  // the picture is drawn straight at the reduced size (shrunk by our area
  // averages where it shrinks much, as any picture), blurred there, enlarged
  // and laid over by Direct2D, so no layer of the full size is drawn and read
  // back. `region` is what the blur reaches (local coordinates). False when
  // the blur does not reduce or the matrix turns.
  bool drawBlurredImageReduced(const op::DrawImageRect& o, const Rect& region) {
    if (!state_.matrix.isAxisAligned()) return false;
    const ImageFilter& filter = *o.paint.imageFilter;
    const double scale = state_.matrix.maxScale();
    const double sx = filter.sigmaX * scale, sy = filter.sigmaY * scale;
    const PixelRect box = reach().intersect(roundOut(state_.matrix.mapRect(region)));
    if (box.isEmpty()) return true;
    const int factor = blurReduction(sx, sy, box.width(), box.height());
    if (factor <= 1) return false;
    const int w = (box.width() + factor - 1) / factor, h = (box.height() + factor - 1) / factor;
    SurfacePool::Lease small = pool_.take(0, 0, w, h);
    {
      // The box onto the whole reduced copy: a last block the box does not
      // fill is the average of what it holds, as the reduction makes it.
      const Matrix toSmall = Matrix::scaling(double(w) / box.width(), double(h) / box.height())
                                 .preConcat(Matrix::translation(-box.left, -box.top))
                                 .preConcat(state_.matrix);
      Replayer reduced(*small, pool_, toSmall, std::nullopt, scope_);
      op::DrawImageRect plain = o;
      plain.paint.imageFilter.reset();
      plain.paint.color = Color(0xFF000000);
      reduced.drawImage(plain);
      reduced.closeAll();
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(small->pixels());
    std::vector<std::uint32_t> full(std::size_t(box.area()));
    {
      PhaseScope phase(Phase::effects);
      gaussianBlur(bytes, w, h, w * 4, 4, reducedSigma(sx, factor), reducedSigma(sy, factor), filter.tileMode);
      enlarge(bytes, w * 4, 4, factor, reinterpret_cast<std::uint8_t*>(full.data()), box.width(), box.height(),
              box.width() * 4);
    }
    current().layOver(box, full.data(), box.width(), o.paint.color.opacity());
    return true;
  }

  SurfacePool& pool_;
  ReplayScope scope_;
  Replayer* outer_;
  int depth_ = 0;
  State state_;
  Playing playing_;
  std::vector<Frame> frames_;
  std::vector<Pending> surfaces_;
};

// Fills `part` of `surface` with `ground`: an opaque one by Direct2D (no
// pixels read back or put back), else on the pixels.
void fillGround(Surface& surface, const PixelRect& part, Color ground) {
  const PixelRect box = part.intersect(surface.box());
  if (box.isEmpty()) return;
  if (ground.alpha() == 255) {
    surface.draw(Matrix::identity(), toRect(box), true)->Clear(colorOf(ground));
    return;
  }
  PhaseScope phase(Phase::effects);
  std::uint32_t* px = surface.pixels();
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = px + std::size_t(y - surface.y()) * std::size_t(surface.width());
    std::fill(row + (box.left - surface.x()), row + (box.right - surface.x()), premultiply(ground));
  }
  surface.upload(box);
}

// Makes the last frame's moves (FrameHistory::shiftsPixels) in `target`
// too: what a frame draws reads the pixels about it there (a backdrop's
// blur, a clip's copy of what lies below), and there the last frame's
// pixels still lie where they were. `frame` has them moved already: they
// are copied from it and put back.
void moveTarget(Surface& target, const Image::Data& frame, const std::vector<PixelShift>& shifts) {
  for (const PixelShift& shift : shifts) {
    const PixelRect area = shift.area.intersect(target.box());
    if (area.isEmpty()) continue;
    std::uint32_t* px = target.pixels(area);
    {
      PhaseScope phase(Phase::effects);
      for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t at = std::size_t(y) * std::size_t(frame.width) + std::size_t(area.left);
        std::copy_n(frame.pixels.begin() + std::ptrdiff_t(at), area.width(), px + at);
      }
    }
    target.upload(area);
  }
}

}  // namespace

struct Rasterizer::Impl {
  std::shared_ptr<Image::Data> buffer;
  FrameHistory history{.shiftsPixels = true};
  // The target frames are drawn in, kept while the size stays (making one
  // costs more than drawing a small part), and the surfaces of layers,
  // clips and masks, kept from frame to frame.
  std::unique_ptr<Surface> target;
  SurfacePool pool;

  Surface& targetOf(int w, int h) {
    if (!target || target->width() != w || target->height() != h) target = std::make_unique<Surface>(0, 0, w, h);
    return *target;
  }
};

Rasterizer::Rasterizer() : impl_(std::make_unique<Impl>()) {}
Rasterizer::~Rasterizer() = default;

Image Rasterizer::render(const Picture& picture, Size logicalSize, double pixelRatio, Color background) {
  const int w = devicePixels(logicalSize.width, pixelRatio), h = devicePixels(logicalSize.height, pixelRatio);
  auto& buffer = impl_->buffer;
  if (!buffer || buffer.use_count() > 1 || buffer->width != w || buffer->height != h) buffer = makeImageData(w, h);
  Surface& target = impl_->targetOf(w, h);
  fillGround(target, {0, 0, w, h}, background);
  if (picture.displayList()) {
    ReplayScope scope;
    scope.frame = {0, 0, w, h};
    Replayer replayer(target, impl_->pool, Matrix::scaling(pixelRatio, pixelRatio), std::nullopt, scope);
    replayer.play(*picture.displayList());
    replayer.closeAll();
  }
  const std::uint32_t* px = target.pixels();
  std::copy(px, px + std::size_t(w) * std::size_t(h), buffer->pixels.begin());
  impl_->pool.endFrame();
  return Image(buffer);
}

RasterFrame Rasterizer::renderFrame(const Picture& picture, Size logicalSize, double pixelRatio, Color background) {
  const int w = devicePixels(logicalSize.width, pixelRatio), h = devicePixels(logicalSize.height, pixelRatio);
  FrameHistory& history = impl_->history;
  // No reads nor relays: the history does not ask for them here
  // (copiesReads and laysUnder off).
  const auto [damage, whole, keep, shifts, reads, relays] = history.begin(picture, w, h, pixelRatio, background);
  (void)reads;
  (void)relays;
  if (!shifts.empty() && impl_->target) moveTarget(impl_->targetOf(w, h), *history.frame, shifts);
  if (!damage.isEmpty()) {
    Surface& target = impl_->targetOf(w, h);
    std::vector<PixelRect> parts;
    if (whole) {
      parts.push_back({0, 0, w, h});
    } else {
      parts = damage.rects();
    }
    // Parts drawn and not yet copied out: one readback takes them all,
    // unless a later part's slack reaches one (its drawing there, cut at
    // its own edge, would not be the part's), which is copied out first.
    std::vector<PixelRect> drawnParts;
    auto copyOut = [&] {
      for (const PixelRect& part : drawnParts) {
        const std::uint32_t* px = target.pixels(part);
        PhaseScope phase(Phase::effects);
        for (int y = part.top; y < part.bottom; ++y) {
          const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(part.left);
          std::copy_n(px + at, part.width(), history.frame->pixels.begin() + std::ptrdiff_t(at));
        }
      }
      drawnParts.clear();
    };
    for (const PixelRect& part : parts) {
      // Each part drawn a little larger than it and then copied, so shapes
      // cut by its edge are drawn as in a whole frame.
      constexpr int kSlack = 8;
      const PixelRect drawn = part.inflate(kSlack).intersect({0, 0, w, h});
      if (std::any_of(drawnParts.begin(), drawnParts.end(), [&](const PixelRect& p) { return p.overlaps(drawn); })) {
        copyOut();
      }
      fillGround(target, drawn, background);
      if (picture.displayList()) {
        Replayer replayer(target, impl_->pool, Matrix::scaling(pixelRatio, pixelRatio), toRect(drawn),
                          history.scope(whole ? nullptr : &damage, keep, w, h));
        replayer.play(*picture.displayList());
        replayer.closeAll();
      }
      drawnParts.push_back(part);
    }
    copyOut();
  }
  impl_->pool.endFrame();
  return history.finish(damage, whole, w, h, shifts);
}

void Rasterizer::setRedraw(Redraw redraw) { impl_->history.setRedraw(redraw); }

Redraw Rasterizer::redraw() const { return impl_->history.redraw; }

}  // namespace engine
