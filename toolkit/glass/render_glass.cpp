#include "toolkit/glass/render_glass.h"
#include "toolkit/focus/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/paint/canvas.h"
#include "engine/paint/gradient.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

namespace {

constexpr Color kWhite{0xFFFFFFFF};
// The strongest each light effect gets at intensity 1 (white, or the glass
// colour, as an alpha): enough to read, never enough to hide the backdrop.
constexpr double kAmbientMax = 0.3;
constexpr double kLightMax = 0.3;
constexpr double kGlowMax = 0.3;
// The edge: the inner shadow is drawn as stacked strokes (a ramp without a
// second blur); a full edge from 8 px of thickness on.
constexpr int kShadowSteps = 4;
constexpr double kShadowStepAlpha = 0.035;
constexpr double kFullEdgeThickness = 8;
constexpr double kDispersionAlpha = 0.35;

engine::Paint gradientPaint(engine::Gradient gradient) {
  engine::Paint paint;
  paint.shader = std::make_shared<const engine::Gradient>(std::move(gradient));
  return paint;
}

Color white(double alpha) { return kWhite.withOpacity(alpha); }

// The edge's strokes for a thickness and dispersion: the inner shadow's
// half-width, the rim's, and how far the colour fringes sit off the edge.
struct EdgeMetrics {
  double shadow, rim, spread;
};
EdgeMetrics edgeMetrics(const GlassSettings& s) {
  return {std::clamp(s.thickness * 0.6, 1.5, 24.0), std::clamp(0.5 + s.thickness * 0.05, 0.75, 1.6),
          std::max(0.0, s.dispersion) * s.thickness * 8};
}

}  // namespace

void RenderGlass::setSettings(const GlassSettings& settings) {
  if (settings_ == settings) return;
  settings_ = settings;
  markNeedsPaint();
}

void RenderGlass::setShape(const GlassShape& shape) {
  if (shape_ == shape) return;
  shape_ = shape;
  markNeedsPaint();
}

void RenderGlass::setClipBehavior(Clip clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  markNeedsPaint();
}

void RenderGlass::setHighlight(double highlight) {
  highlight = std::clamp(highlight, 0.0, 1.0);
  if (highlight_ == highlight) return;
  highlight_ = highlight;
  markNeedsPaint();
}

void RenderGlass::setFocusRing(std::optional<FocusRingColors> colors) {
  if (focusRing_ == colors) return;
  focusRing_ = colors;
  markNeedsPaint();
}

void RenderGlass::setFlat(const std::optional<FlatGlass>& flat) {
  if (flat_ == flat) return;
  flat_ = flat;
  markNeedsPaint();
}

void RenderGlass::paint(PaintingContext& context, Offset offset) {
  if (flat_) {
    paintFlat(context, offset);
    return;
  }
  engine::Canvas& canvas = context.canvas();
  const Rect rect = Rect::fromOffsetSize(offset, size());
  const engine::Path outline = shape_.toPath(rect);
  canvas.save();
  canvas.clipPath(outline, clip_ == Clip::hardEdge ? engine::AntiAlias::off : engine::AntiAlias::on);
  paintGlass(canvas, rect);
  if (clip_ == Clip::none) canvas.restore();
  if (RenderBox* kid = child()) context.paintChild(*kid, offset);
  if (clip_ != Clip::none) canvas.restore();
  if (focusRing_) paintFocusRing(canvas, *focusRing_, [&](double by) { return shape_.outset(rect, by); });
}

void RenderGlass::paintFlat(PaintingContext& context, Offset offset) {
  engine::Canvas& canvas = context.canvas();
  const Rect rect = Rect::fromOffsetSize(offset, size());
  const bool clipped = clip_ != Clip::none;
  if (clipped) {
    canvas.save();
    canvas.clipRRect(flat_->borderRadius.toRRect(rect),
                     clip_ == Clip::antiAlias ? engine::AntiAlias::on : engine::AntiAlias::off);
  }
  if (flat_->fill.alpha() > 0 && !size().isEmpty()) canvas.drawRect(rect, engine::Paint::fill(flat_->fill));
  if (RenderBox* kid = child()) context.paintChild(*kid, offset);
  if (clipped) canvas.restore();
  if (focusRing_) paintFocusRing(canvas, *focusRing_, flat_->borderRadius.toRRect(rect));
}

void RenderGlass::paintGlass(engine::Canvas& canvas, const Rect& rect) {
  const GlassSettings& s = settings_;
  const double visibility = std::clamp(s.visibility, 0.0, 1.0);
  if (visibility > 0) {
    const double sigma = std::max(0.0, s.blur) * visibility;
    // The layer is closed before the child paints, so glass inside this
    // one blurs the finished surface, not an empty layer.
    const bool backdrop = sigma > 0;
    if (backdrop) canvas.saveLayerWithBackdrop(rect, engine::ImageFilter::blur(sigma, sigma, engine::TileMode::clamp));

    if (s.glassColor.alpha() > 0) {
      canvas.drawRect(rect, engine::Paint::fill(s.glassColor.withOpacity(s.glassColor.opacity() * visibility)));
    }
    if (s.ambientStrength > 0) {
      const double alpha = kAmbientMax * std::min(s.ambientStrength, 1.0) * visibility;
      canvas.drawRect(rect, engine::Paint::fill(s.glassColor.withOpacity(alpha)));
    }
    if (s.lightIntensity > 0) {
      const double alpha = kLightMax * std::min(s.lightIntensity, 1.0) * visibility;
      canvas.drawRect(rect, gradientPaint(engine::Gradient::linear({rect.left, rect.top}, {rect.right, rect.bottom},
                                                                   {white(alpha), white(0)})));
    }
    if (s.glowIntensity > 0) {
      const double alpha = kGlowMax * std::min(s.glowIntensity, 1.0) * visibility;
      const double depth = std::clamp(rect.height() * 0.35, 4.0, 28.0);
      // Eased, so the sheen has no visible lower edge.
      canvas.drawRect(
          rect, gradientPaint(engine::Gradient::linear({rect.left, rect.top}, {rect.left, rect.top + depth},
                                                       {white(alpha), white(alpha * 0.3), white(0)}, {0, 0.45, 1})));
    }
    if (s.thickness > 0) paintEdge(canvas, rect, visibility);

    if (backdrop) canvas.restore();
  }
  // Feedback shows even on invisible glass.
  if (highlight_ > 0) canvas.drawRect(rect, engine::Paint::fill(white(highlight_)));
}

void RenderGlass::paintEdge(engine::Canvas& canvas, const Rect& rect, double visibility) {
  const GlassSettings& s = settings_;
  const EdgeKey key{size(), shape_, s.thickness, s.dispersion, visibility};
  const Rect box = Rect::fromOffsetSize({}, size());
  if (edgeKey_ != key) {
    engine::Canvas recorder;
    recordEdge(recorder, box, shape_.toPath(box), visibility);
    edge_ = recorder.finishRecording();
    edgeKey_ = key;
  }
  // Many wide antialiased strokes: drawn once per size and laid over from
  // then on, in the backdrop's layer, opened under the shape's clip.
  canvas.save();
  canvas.translate(rect.left, rect.top);
  canvas.drawPictureKept(edge_, box, edgeHollow(), shape_.toPath(box));
  canvas.restore();
}

std::optional<Rect> RenderGlass::edgeHollow() const {
  const Size sz = size();
  const EdgeMetrics e = edgeMetrics(settings_);
  // The shadow's widest stroke reaches its half-width from the outline
  // lifted by 0.3 of it; the rim and its fringes, the rim's from outlines
  // `spread` apart; a pixel more for antialiasing.
  const double band = std::max(1.3 * e.shadow, e.rim + e.spread) + 1;
  // A rectangle the shape contains (so every outline lies outside it).
  Rect inner = Rect::fromOffsetSize({}, sz);
  const double half = std::min(sz.width, sz.height) / 2;
  switch (shape_.kind()) {
    case GlassShape::Kind::superellipse:
      inner = inner.deflate(std::min(std::clamp(shape_.radius(), 0.0, half) * 1.6, half));
      break;
    case GlassShape::Kind::roundedTop:
      inner = inner.deflate(std::clamp(shape_.radius(), 0.0, std::min(sz.width / 2, sz.height)));
      break;
    case GlassShape::Kind::oval: {
      // The rectangle inscribed in the ellipse.
      const double dx = sz.width / 2 * (1 - std::sqrt(0.5)), dy = sz.height / 2 * (1 - std::sqrt(0.5));
      inner = Rect{dx, dy, sz.width - dx, sz.height - dy};
      break;
    }
  }
  inner = inner.deflate(band);
  if (inner.isEmpty()) return std::nullopt;
  return inner;
}

void RenderGlass::recordEdge(engine::Canvas& canvas, const Rect& rect, const engine::Path& outline,
                             double visibility) const {
  const GlassSettings& s = settings_;
  const EdgeMetrics e = edgeMetrics(s);
  const double strength = std::min(1.0, s.thickness / kFullEdgeThickness) * visibility;

  // Inner shadow: strokes centred on the edge (the clip keeps their inner
  // half), each wider than the last, so the shade ramps down inwards. Lifted
  // a little, it is deeper along the bottom, as under light from above.
  const double width = e.shadow;
  const engine::Path lifted = outline.shifted({0, -width * 0.3});
  for (int i = 1; i <= kShadowSteps; ++i) {
    canvas.drawPath(lifted, engine::Paint::stroke(Color(0xFF000000).withOpacity(kShadowStepAlpha * strength),
                                                  2 * width * i / kShadowSteps));
  }

  // The rim: brightest where the light falls (top left), fainter across,
  // catching again at the far corner.
  const double rim = e.rim;
  engine::Paint rimPaint = gradientPaint(
      engine::Gradient::linear({rect.left, rect.top}, {rect.right, rect.bottom},
                               {white(0.85 * strength), white(0.2 * strength), white(0.55 * strength)}, {0, 0.5, 1}));
  rimPaint.style = engine::PaintStyle::stroke;
  rimPaint.strokeWidth = 2 * rim;

  const double spread = e.spread;
  if (spread >= 0.05) {
    const double alpha = kDispersionAlpha * strength * std::min(1.0, s.dispersion / 0.01);
    canvas.drawPath(outline.shifted({-spread, -spread}),
                    engine::Paint::stroke(Color(0xFF6FD0FF).withOpacity(alpha), 2 * rim));
    canvas.drawPath(outline.shifted({spread, spread}),
                    engine::Paint::stroke(Color(0xFFFFB070).withOpacity(alpha), 2 * rim));
  }
  canvas.drawPath(outline, rimPaint);
}

bool RenderGlass::hitTest(HitTestResult& result, Offset position) {
  if (flat_) {
    if (clip_ != Clip::none) {
      engine::Path outline;
      outline.addRRect(flat_->borderRadius.toRRect(Rect::fromOffsetSize({}, size())));
      if (!outline.contains(position)) return false;
    }
  } else if (!shape_.contains(size(), position)) {
    return false;
  }
  return RenderBox::hitTest(result, position);
}

bool RenderGlass::hitTestSelf(Offset) { return true; }

}  // namespace toolkit
