// Bridges from engine paint values to cairo state and surfaces.
#include "paint/linux/cairo_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "paint/blur.h"
#include "paint/pixel_ops.h"

namespace engine::cairo {

// Maps each BlendMode to the cairo operator with the same compositing rule, so srcIn becomes IN
// and plus becomes ADD.
cairo_operator_t operatorOf(BlendMode mode) {
  switch (mode) {
    case BlendMode::srcOver:
      return CAIRO_OPERATOR_OVER;
    case BlendMode::src:
      return CAIRO_OPERATOR_SOURCE;
    case BlendMode::clear:
      return CAIRO_OPERATOR_CLEAR;
    case BlendMode::dst:
      return CAIRO_OPERATOR_DEST;
    case BlendMode::dstOver:
      return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::srcIn:
      return CAIRO_OPERATOR_IN;
    case BlendMode::dstIn:
      return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::srcOut:
      return CAIRO_OPERATOR_OUT;
    case BlendMode::dstOut:
      return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::srcATop:
      return CAIRO_OPERATOR_ATOP;
    case BlendMode::dstATop:
      return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::xorMode:
      return CAIRO_OPERATOR_XOR;
    case BlendMode::plus:
      return CAIRO_OPERATOR_ADD;
    case BlendMode::multiply:
      return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen:
      return CAIRO_OPERATOR_SCREEN;
    case BlendMode::overlay:
      return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::darken:
      return CAIRO_OPERATOR_DARKEN;
    case BlendMode::lighten:
      return CAIRO_OPERATOR_LIGHTEN;
  }
  // Reached only for a value outside the listed cases; such a value draws as plain source-over.
  return CAIRO_OPERATOR_OVER;
}

// Engine channels run from 0 to 255 and cairo's from 0 to 1, so an alpha of 128 becomes about
// 0.502.
void setColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0);
}

void setSource(cairo_t* cr, const Paint& paint) {
  // A paint with no shader, or with a shader that has no colours, falls back to its plain colour.
  if (!paint.shader || paint.shader->colors.empty()) {
    setColor(cr, paint.color);
    return;
  }
  const Gradient& g = *paint.shader;
  // A radial gradient runs from a zero-radius circle at `from` to a circle of g.radius around the
  // same centre, so `to` is used only by linear gradients.
  cairo_pattern_t* p = g.kind == Gradient::Kind::linear
                           ? cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y)
                           : cairo_pattern_create_radial(g.from.x, g.from.y, 0, g.from.x, g.from.y, g.radius);
  std::size_t n = g.colors.size();
  // The paint colour's opacity scales every stop, so a paint opacity of 0.5 over a stop opacity of
  // 0.8 gives alpha 0.4.
  double alpha = paint.color.opacity();
  for (std::size_t i = 0; i < n; ++i) {
    // A stop without a position is spaced evenly, so three colours with no stops fall at 0, 0.5
    // and 1, and a lone colour sits at 0. Every position is clamped into cairo's range of 0 to 1.
    double stop = i < g.stops.size() ? g.stops[i] : (n == 1 ? 0.0 : double(i) / double(n - 1));
    Color c = g.colors[i];
    cairo_pattern_add_color_stop_rgba(p, std::clamp(stop, 0.0, 1.0), c.red() / 255.0, c.green() / 255.0,
                                      c.blue() / 255.0, c.opacity() * alpha);
  }
  // Clamp repeats the edge colours beyond the gradient (PAD). Every other tile mode leaves the
  // area outside transparent (NONE).
  cairo_pattern_set_extend(p, g.tileMode == TileMode::clamp ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  cairo_set_source(cr, p);
  // cairo_set_source keeps its own reference, so this releases only the one taken at creation.
  cairo_pattern_destroy(p);
}

// Each verb takes its own number of points: move and line take one, quad two, cubic three and
// close none. The index `i` has to follow exactly that count.
void appendPath(cairo_t* cr, const Path& path) {
  const auto& pts = path.points();
  std::size_t i = 0;
  for (Path::Verb v : path.verbs()) {
    switch (v) {
      case Path::Verb::move:
        cairo_move_to(cr, pts[i].x, pts[i].y);
        i += 1;
        break;
      case Path::Verb::line:
        cairo_line_to(cr, pts[i].x, pts[i].y);
        i += 1;
        break;
      // cairo has no quadratic segment, so the quad is raised to a cubic whose controls lie two
      // thirds of the way from each end toward the quad's control. From (0,0) with control (3,0)
      // and end (3,3), the controls are (2,0) and (3,1).
      case Path::Verb::quad: {
        double x0 = 0, y0 = 0;
        // The quad starts at cairo's current point, so a quad needs an earlier move or segment in
        // the path.
        cairo_get_current_point(cr, &x0, &y0);
        Offset c = pts[i], e = pts[i + 1];
        cairo_curve_to(cr, x0 + (c.x - x0) * 2 / 3, y0 + (c.y - y0) * 2 / 3, e.x + (c.x - e.x) * 2 / 3,
                       e.y + (c.y - e.y) * 2 / 3, e.x, e.y);
        i += 2;
        break;
      }
      case Path::Verb::cubic:
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        i += 3;
        break;
      case Path::Verb::close:
        cairo_close_path(cr);
        break;
    }
  }
  // The fill rule is stored on the context and applies to the next fill of this path.
  cairo_set_fill_rule(cr, path.fillType() == FillType::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void setStroke(cairo_t* cr, const Paint& paint) {
  double width = paint.strokeWidth;
  // A width of zero or less means a hairline one device pixel wide, converted into user units.
  // Under a scale of 2 it becomes 0.5.
  if (width <= 0) {
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  // Any cap other than round or square draws as butt, and any join other than round or bevel draws
  // as miter.
  cairo_set_line_cap(cr, paint.strokeCap == StrokeCap::round    ? CAIRO_LINE_CAP_ROUND
                         : paint.strokeCap == StrokeCap::square ? CAIRO_LINE_CAP_SQUARE
                                                                : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, paint.strokeJoin == StrokeJoin::round   ? CAIRO_LINE_JOIN_ROUND
                          : paint.strokeJoin == StrokeJoin::bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                  : CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, paint.strokeMiterLimit);
}

// The surface draws on the image's own pixel buffer with a stride of width × 4, so the image must
// outlive the surface.
cairo_surface_t* surfaceOf(const Image& image) {
  // cairo only reads from a source surface; the const_cast never writes.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width(), image.height(),
                                             image.width() * 4);
}

void applyColorFilter(cairo_surface_t* surface, const ColorFilter& filter) {
  // The flush comes first so that cairo finishes its pending drawing before the pixels are read or
  // rewritten.
  cairo_surface_flush(surface);
  // A mode filter paints the filter colour over the whole surface with the filter's blend
  // operator. Any other kind rewrites the pixel bytes in place, and mark_dirty then tells cairo
  // that they changed.
  if (filter.kind == ColorFilter::Kind::mode) {
    // The filter colour is the source, the drawn pixels the destination.
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, operatorOf(filter.blendMode));
    setColor(cr, filter.color);
    cairo_paint(cr);
    cairo_destroy(cr);
    return;
  }
  pixels::applyColorMatrix(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                           cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), filter);
  cairo_surface_mark_dirty(surface);
}

void blurSurface(cairo_surface_t* surface, double sigmaX, double sigmaY, TileMode tile) {
  cairo_surface_flush(surface);
  // An A8 surface is blurred as one channel, and every other format as four.
  int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
  gaussianBlur(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
               cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), channels, sigmaX,
               sigmaY, tile);
  cairo_surface_mark_dirty(surface);
}

cairo_surface_t* enlarged(cairo_surface_t* copy, int factor, int width, int height) {
  // With a factor of 1 the same surface is returned with an extra reference, so the caller
  // releases the result in either case.
  if (factor == 1) return cairo_surface_reference(copy);
  cairo_format_t format = cairo_image_surface_get_format(copy);
  cairo_surface_t* out = cairo_image_surface_create(format, width, height);
  cairo_surface_flush(out);
  enlarge(cairo_image_surface_get_data(copy), cairo_image_surface_get_stride(copy), format == CAIRO_FORMAT_A8 ? 1 : 4,
          factor, cairo_image_surface_get_data(out), width, height, cairo_image_surface_get_stride(out));
  cairo_surface_mark_dirty(out);
  return out;
}

// Reports how the current clip covers the box [x0,x1)×[y0,y1) in target pixels. The result is
// marked empty for an empty box or unreadable coverage, and `out` is returned unchanged when the
// clip is a single rectangle aligned to whole pixels.
ClipCoverage clipCoverage(cairo_t* cr, int x0, int y0, int x1, int y1) {
  ClipCoverage out;
  if (x1 <= x0 || y1 <= y0) {
    out.empty = true;
    return out;
  }
  double ox = 0, oy = 0;
  // The target's device offset turns device coordinates into target pixels.
  cairo_surface_get_device_offset(cairo_get_group_target(cr), &ox, &oy);
  if (cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr)) {
    bool aligned = false;
    // Only a single rectangle that was read successfully is checked; several rectangles or an
    // error fall through to the painted coverage.
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
      // The rectangle in target pixels: whole numbers, or an edge is partly
      // covered. Only axis-aligned matrices keep it a rectangle.
      const cairo_rectangle_t& r = list->rectangles[0];
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      double left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
      cairo_user_to_device(cr, &left, &top);
      cairo_user_to_device(cr, &right, &bottom);
      auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
      // A zero xy and yx rule out rotation and skew. An edge at device 10.5 is not whole, so it
      // takes the painted path.
      aligned =
          m.xy == 0 && m.yx == 0 && whole(left + ox) && whole(top + oy) && whole(right + ox) && whole(bottom + oy);
    }
    cairo_rectangle_list_destroy(list);
    if (aligned) return out;
  }
  // The clip painted into an alpha group: the coverage cairo itself uses,
  // over the box alone.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x0 - ox, y0 - oy, x1 - x0, y1 - y0);
  cairo_clip(cr);
  // Opaque black painted into an alpha group under the clip leaves each pixel's alpha equal to the
  // clip's coverage there.
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  cairo_pattern_t* group = cairo_pop_group(cr);
  cairo_restore(cr);
  cairo_surface_t* mask = nullptr;
  // The bytes are read directly, so anything other than an A8 image surface is reported as empty.
  if (cairo_pattern_get_surface(group, &mask) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(mask) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(mask) != CAIRO_FORMAT_A8) {
    cairo_pattern_destroy(group);
    out.empty = true;
    return out;
  }
  cairo_surface_flush(mask);
  // The group's pixel (i, j) is device point (i, j) − its offset, which is
  // target pixel device point + the target's offset.
  double gx = 0, gy = 0;
  cairo_surface_get_device_offset(mask, &gx, &gy);
  // A target pixel equals the group pixel plus (ox − gx). With a target offset of 0 and a group
  // offset of −5, dx is 5, so group pixel 0 is target pixel 5.
  const int dx = int(std::lround(ox - gx)), dy = int(std::lround(oy - gy));
  const int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
  const int mstride = cairo_image_surface_get_stride(mask);
  const unsigned char* mdata = cairo_image_surface_get_data(mask);
  out.stride = x1 - x0;
  // The box starts fully uncovered, so the parts the group does not reach stay at zero.
  out.pixels.assign(std::size_t(x1 - x0) * std::size_t(y1 - y0), 0);
  bool any = false;
  // Only the columns and rows where the box and the group overlap are copied, one memcpy per row.
  const int cx0 = std::max(x0, dx), cx1 = std::min(x1, mw + dx);
  for (int y = std::max(y0, dy); cx0 < cx1 && y < std::min(y1, mh + dy); ++y) {
    std::memcpy(out.pixels.data() + std::size_t(y - y0) * out.stride + (cx0 - x0),
                mdata + std::size_t(y - dy) * mstride + (cx0 - dx), std::size_t(cx1 - cx0));
    any = true;
  }
  cairo_pattern_destroy(group);
  // The result is empty only when no row overlapped; an overlap whose coverage is all zero still
  // counts as not empty.
  out.empty = !any;
  return out;
}

namespace {

// Whether `path` is one convex outline: its points, control points
// included, turn one way once round (a curve lies within its control
// points, so it is convex too).
bool convexOutline(const Path& path) {
  // A second move would start a second outline, so exactly one move is allowed.
  std::vector<Offset> points;
  int moves = 0;
  for (Path::Verb v : path.verbs())
    if (v == Path::Verb::move) ++moves;
  if (moves != 1) return false;
  // Repeated points are dropped, along with trailing points equal to the first, so that no edge,
  // the closing edge included, has zero length.
  for (const Offset& p : path.points())
    if (points.empty() || std::abs(p.x - points.back().x) + std::abs(p.y - points.back().y) > 1e-9) points.push_back(p);
  while (points.size() > 1 &&
         std::abs(points.front().x - points.back().x) + std::abs(points.front().y - points.back().y) <= 1e-9)
    points.pop_back();
  const std::size_t n = points.size();
  if (n < 3) return false;
  double turned = 0;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Offset a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
    // Every real corner has to turn the same way. A straight run is allowed, but a reversal is
    // not.
    if (std::abs(cross) > 1e-9 * scale) {
      const int s = cross > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    } else if (dot < 0) {
      return false;  // turns back on itself
    }
    // The signed turning angles add up to 2π for an outline that goes round once. A star with
    // turns of one sign winds twice, totals about 4π and is rejected.
    turned += std::atan2(cross, dot);
  }
  return std::abs(std::abs(turned) - 2 * std::numbers::pi) < 1e-3;
}

}  // namespace

// The pixels a device-space rectangle covers whole.
PixelRect coveredPixels(const Rect& r) {
  // lo rounds up and hi rounds down, so pixels cut by an edge are left out. A left edge of 1.2 and
  // a right edge of 5.9 give pixels 2 to 4, and the 1e-6 slack keeps 2.0000001 at 2.
  auto lo = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7) - 1e-6)); };
  auto hi = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7) + 1e-6)); };
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

// The scales also have to be nonzero, because the corner test divides by them.
bool axisAligned(const cairo_matrix_t& m) { return m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0; }

// Device pixels a clip's outline covers whole under the axis-aligned
// matrix `m`: the box of its bounds, shrunk evenly until its corners lie
// inside (enough for a convex outline), and by one pixel more for the
// rasterizer's own flattening of curves. None for other outlines.
PixelRect coveredByOutline(const Path& path, const cairo_matrix_t& m) {
  if (!axisAligned(m) || path.isEmpty() || !convexOutline(path)) return {};
  const Rect b = path.bounds();
  auto toDevice = [&](double x, double y) { return Offset{m.xx * x + m.x0, m.yy * y + m.y0}; };
  // With an axis-aligned matrix each axis maps on its own, and the min and max calls cope with a
  // negative scale that flips the box.
  const Offset p = toDevice(b.left, b.top), q = toDevice(b.right, b.bottom);
  const PixelRect box = coveredPixels({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
  if (box.isEmpty()) return {};
  // Checks whether the four corners of the box, shrunk by k on every side, map back inside the
  // path.
  auto inside = [&](int k) {
    const PixelRect in{box.left + k, box.top + k, box.right - k, box.bottom - k};
    if (in.isEmpty()) return false;
    for (auto [x, y] : {std::pair{in.left, in.top}, {in.right, in.top}, {in.right, in.bottom}, {in.left, in.bottom}}) {
      if (!path.contains({(x - m.x0) / m.xx, (y - m.y0) / m.yy})) return false;
    }
    return true;
  };
  // The smallest inset whose corners are inside: the larger insets are
  // inside too (the outline is convex).
  int lo = 0, hi = (std::min(box.width(), box.height()) - 1) / 2;
  if (!inside(hi)) return {};
  // Binary search for the smallest inset whose corners lie inside.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (inside(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  // With a box of 0..10 and a smallest inset of 2, the result is 3..7.
  const int k = lo + 1;
  return {box.left + k, box.top + k, box.right - k, box.bottom - k};
}

// Fills `area` of `pixels` with the copy of `read`, enlarged by `factor` and weighted by clip
// coverage. Inside `covered` the coverage lookup is skipped.
void enlargeUnderClip(cairo_t* cr, const std::uint8_t* copy, int sw, int factor, PixelRect read, PixelRect area,
                      PixelRect covered, unsigned char* pixels, int stride, BlurKernels kernels) {
  const PixelRect inner = area.intersect(covered);
  auto enlargePart = [&](PixelRect part, bool whole) {
    if (part.isEmpty()) return;
    ClipCoverage coverage;
    // Only parts that are not fully covered pay for clipCoverage's painting, and a part whose
    // coverage is empty is not drawn.
    if (!whole) coverage = clipCoverage(cr, part.left, part.top, part.right, part.bottom);
    if (coverage.empty) return;
    enlargeInto(copy, sw * 4, 4, factor, read.width(), read.height(),
                {part.left - read.left, part.top - read.top, part.right - read.left, part.bottom - read.top},
                pixels + std::size_t(part.top) * stride + std::size_t(part.left) * 4, stride, coverage.data(),
                coverage.stride, kernels);
  };
  // When nothing is fully covered, the whole area is weighted by coverage.
  if (inner.isEmpty()) {
    enlargePart(area, false);
    return;
  }
  // The bands above and below the part covered whole, and the strips
  // beside it.
  enlargePart({area.left, area.top, area.right, inner.top}, false);
  enlargePart({area.left, inner.top, inner.left, inner.bottom}, false);
  enlargePart(inner, true);
  enlargePart({inner.right, inner.top, area.right, inner.bottom}, false);
  enlargePart({area.left, inner.bottom, area.right, area.bottom}, false);
}

}  // namespace engine::cairo
