// The scan converter: sample rows cross an active edge list; along each
// sample row the spans inside are added to the pixel row exactly (partial
// pixels at the span's ends, whole pixels through a running difference).
#include "image/svg/coverage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/error.h"

namespace engine::svg {
namespace {

// Each pixel row is sampled at 16 heights, each sample carrying a weight of 1/16.
constexpr int kSampleRows = 16;
// Points are held within this many pixels of the origin (far outside any
// picture), so that no sum or product of coordinates overflows.
constexpr double kFar = double(1 << 24);
// A shape past this many edges (40 MB of them) is refused: a short document
// of large curves must not take memory and time without end.
constexpr std::size_t kMaxEdges = std::size_t(1) << 20;
// A curve is cut into at most this many lines.
constexpr int kMaxPieces = 256;

// The length of a − 2b + c: how far the middle point pulls the curve away from its chord.
double secondDifference(Offset a, Offset b, Offset c) { return std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y); }

// Picks n with n² ≥ deviation / tolerance. For deviation 5 and tolerance 0.05 that gives 10
// pieces. A zero deviation clamps to 1, and a NaN or infinite quotient also gives 1. At most 256
// pieces are used.
int pieces(double deviation, double tolerance) {
  const double n = std::ceil(std::sqrt(deviation / tolerance));
  return std::isfinite(n) ? int(std::clamp(n, 1.0, double(kMaxPieces))) : 1;
}

}  // namespace

void flatten(const Path& path, const Matrix& m, double tolerance, std::vector<std::vector<Offset>>& lines,
             std::vector<bool>& closed) {
  const auto& verbs = path.verbs();
  const auto& points = path.points();
  std::size_t p = 0;
  Offset start{}, current{};
  bool open = false;
  // Each polyline starts open; only a close verb marks it closed.
  auto begin = [&](Offset at) {
    lines.push_back({at});
    closed.push_back(false);
    start = current = at;
    open = true;
  };
  auto lineTo = [&](Offset to) {
    // A line with no open polyline, at the start or after a close, starts a new one at the current
    // point. After a close that point is the contour's start.
    if (!open) begin(current);
    lines.back().push_back(to);
    current = to;
  };
  for (Path::Verb verb : verbs) {
    switch (verb) {
      case Path::Verb::move:
        begin(m.map(points[p++]));
        break;
      case Path::Verb::line:
        lineTo(m.map(points[p++]));
        break;
      case Path::Verb::quad: {
        const Offset p0 = current, p1 = m.map(points[p]), p2 = m.map(points[p + 1]);
        p += 2;
        // For a quadratic curve, a quarter of the second difference is the distance from its
        // midpoint at t = ½ to the chord's midpoint.
        const int n = pieces(secondDifference(p0, p1, p2) / 4, tolerance);
        for (int i = 1; i <= n; ++i) {
          const double t = double(i) / n, u = 1 - t;
          // The last piece ends exactly on the end point rather than an evaluated one, so the next
          // segment joins without a gap.
          lineTo(i == n ? p2
                        : Offset{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                 u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
        }
        break;
      }
      case Path::Verb::cubic: {
        const Offset p0 = current, p1 = m.map(points[p]), p2 = m.map(points[p + 1]), p3 = m.map(points[p + 2]);
        p += 3;
        // The larger bend of the cubic's two control triples, scaled by 3/4, sets the piece count.
        const double dd = std::max(secondDifference(p0, p1, p2), secondDifference(p1, p2, p3));
        const int n = pieces(dd * 3 / 4, tolerance);
        for (int i = 1; i <= n; ++i) {
          const double t = double(i) / n, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          lineTo(i == n ? p3
                        : Offset{a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        break;
      }
      case Path::Verb::close:
        if (open) {
          // The closing edge is not appended as a point; addPolygon's wrap-around supplies it, and
          // addStroke reads the flag.
          closed.back() = true;
          open = false;
          current = start;
        }
        break;
    }
  }
}

void Coverage::addEdge(Offset a, Offset b) {
  // NaN endpoints drop the edge. Infinities and far values are clamped to ±kFar, so later products
  // stay finite.
  if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return;
  a = {std::clamp(a.x, -kFar, kFar), std::clamp(a.y, -kFar, kFar)};
  b = {std::clamp(b.x, -kFar, kFar), std::clamp(b.y, -kFar, kFar)};
  // Horizontal edges cross no sample row, so they are dropped.
  if (a.y == b.y) return;
  if (edges_.size() >= kMaxEdges) {
    throw Error("Invalid SVG (a shape of more than " + std::to_string(kMaxEdges) + " edges)", Error::Kind::format);
  }
  // Edges are stored top to bottom: winding +1 when the original ran downward, −1 when it ran
  // upward.
  if (a.y < b.y) {
    edges_.push_back({a.x, a.y, b.x, b.y, 1});
  } else {
    edges_.push_back({b.x, b.y, a.x, a.y, -1});
  }
}

void Coverage::addPolygon(const std::vector<Offset>& points) {
  if (points.size() < 2) return;
  // The modulo joins the last point back to the first. A two-point line gives a→b and b→a, whose
  // windings +1 and −1 cancel, so it covers nothing.
  for (std::size_t i = 0; i < points.size(); ++i) addEdge(points[i], points[(i + 1) % points.size()]);
}

void Coverage::addPath(const Path& path, const Matrix& m, double tolerance) {
  std::vector<std::vector<Offset>> lines;
  std::vector<bool> closed;
  flatten(path, m, tolerance, lines, closed);
  // The closed flags are not used here: every polyline is filled as a closed polygon.
  for (const auto& line : lines) addPolygon(line);
}

void Coverage::fill(FillType rule, int width, int height, const RowFn& row) const {
  if (edges_.empty() || width <= 0 || height <= 0) return;
  std::vector<const Edge*> pending;
  pending.reserve(edges_.size());
  // The horizontal extent of all edges bounds the columns handed to the row callback.
  double minX = edges_[0].x0, maxX = minX;
  for (const Edge& e : edges_) {
    pending.push_back(&e);
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
  }
  // Sorted by top so that `next` can feed edges into the active list in order as the sample rows
  // descend.
  std::sort(pending.begin(), pending.end(), [](const Edge* a, const Edge* b) { return a->y0 < b->y0; });
  const int firstRow = std::max(0, int(std::floor(pending.front()->y0)));
  double bottom = 0;
  for (const Edge& e : edges_) bottom = std::max(bottom, e.y1);
  const int lastRow = std::min(height - 1, int(std::ceil(bottom)));
  if (firstRow > lastRow) return;
  const int spanX0 = std::clamp(int(std::floor(minX)), 0, width);
  // The +1 keeps the pixel holding the rightmost edge; both ends are clamped into the picture.
  const int spanX1 = std::clamp(int(std::ceil(maxX)) + 1, 0, width);
  if (spanX0 >= spanX1) return;

  // partial[x]: the share added at pixel x by spans' ends; runs[x]: the
  // change of the whole-pixel share from pixel x on.
  std::vector<float> partial(std::size_t(width) + 2, 0.0f), runs(std::size_t(width) + 2, 0.0f),
      cover(static_cast<std::size_t>(width));
  std::vector<const Edge*> active;
  std::vector<std::pair<double, int>> crossings;
  std::size_t next = 0;
  const float weight = 1.0f / kSampleRows;
  // Example with weight 1/16, a 2.25 and b 5.5: partial[2] gets 0.75/16, runs[3] gets +1/16 and
  // runs[5] −1/16, and partial[5] gets 0.5/16. The running sum then gives pixels 3 and 4 a full
  // 1/16.
  auto addSpan = [&](double a, double b) {
    a = std::clamp(a, 0.0, double(width));
    b = std::clamp(b, 0.0, double(width));
    if (b <= a) return;
    const int ia = int(a), ib = int(b);
    if (ia == ib) {
      partial[std::size_t(ia)] += float(b - a) * weight;
      return;
    }
    partial[std::size_t(ia)] += float(ia + 1 - a) * weight;
    runs[std::size_t(ia) + 1] += weight;
    runs[std::size_t(ib)] -= weight;
    partial[std::size_t(ib)] += float(b - ib) * weight;
  };
  for (int y = firstRow; y <= lastRow; ++y) {
    bool touched = false;
    for (int s = 0; s < kSampleRows; ++s) {
      // Samples sit at the middle of each sixteenth of the pixel row.
      const double sy = y + (s + 0.5) / kSampleRows;
      while (next < pending.size() && pending[next]->y0 <= sy) active.push_back(pending[next++]);
      // An edge covers [y0, y1): it leaves once sy reaches y1, so a vertex shared by two edges is
      // crossed once.
      std::erase_if(active, [sy](const Edge* e) { return e->y1 <= sy; });
      crossings.clear();
      for (const Edge* e : active) {
        if (e->y0 > sy) continue;
        const double t = (sy - e->y0) / (e->y1 - e->y0);
        crossings.emplace_back(e->x0 + t * (e->x1 - e->x0), e->winding);
      }
      // With fewer than two crossings no span can be inside.
      if (crossings.size() < 2) continue;
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      // Winding is summed left to right. The gap between crossing i and i+1 is inside when, by the
      // rule, the winding after crossing i is odd (even-odd) or not zero (nonzero).
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        const bool inside = rule == FillType::evenOdd ? (winding & 1) != 0 : winding != 0;
        if (inside) {
          addSpan(crossings[i].first, crossings[i + 1].first);
          touched = true;
        }
      }
    }
    // Rows with no inside span are not reported, and their partial and runs entries are still all
    // zero.
    if (!touched) continue;
    float run = 0;
    for (int x = spanX0; x < spanX1; ++x) {
      run += runs[std::size_t(x)];
      // Overlapping spans can sum past 1, so the share is clamped.
      cover[std::size_t(x - spanX0)] = std::clamp(partial[std::size_t(x)] + run, 0.0f, 1.0f);
      // Entries are zeroed as they are read, so the next pixel row starts clean without a full
      // reset.
      partial[std::size_t(x)] = runs[std::size_t(x)] = 0;
    }
    partial[std::size_t(spanX1)] = runs[std::size_t(spanX1)] = 0;
    row(y, spanX0, spanX1, cover.data());
  }
}

}  // namespace engine::svg
