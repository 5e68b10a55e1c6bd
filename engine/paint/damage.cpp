#include "paint/damage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace engine {

PixelRect coveringPixels(const Rect& r) {
  auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7))); };
  auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7))); };
  if (r.isEmpty()) return {};
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

bool Damage::drawsWhole(long long area, const PixelRect& frame) { return area * 10 >= frame.area() * 6; }

void Damage::add(const PixelRect& r) {
  if (r.isEmpty()) return;
  for (const PixelRect& existing : rects_) {
    if (existing.contains(r)) return;
  }
  std::erase_if(rects_, [&](const PixelRect& existing) { return r.contains(existing); });
  rects_.push_back(r);
}

bool Damage::overlaps(const PixelRect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& d) { return d.overlaps(r); });
}

bool Damage::overlaps(const Rect& deviceRect) const { return overlaps(coveringPixels(deviceRect)); }

bool Damage::contains(const PixelRect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& d) { return d.contains(r); });
}

bool Damage::covers(const PixelRect& r) const {
  // What is left of `r` once each rectangle is taken away from it.
  std::vector<PixelRect> left{r};
  for (const PixelRect& d : rects_) {
    std::vector<PixelRect> next;
    for (const PixelRect& p : left) {
      if (!p.overlaps(d)) {
        if (!p.isEmpty()) next.push_back(p);
        continue;
      }
      const PixelRect in = p.intersect(d);
      for (const PixelRect& piece :
           {PixelRect{p.left, p.top, p.right, in.top}, PixelRect{p.left, in.bottom, p.right, p.bottom},
            PixelRect{p.left, in.top, in.left, in.bottom}, PixelRect{in.right, in.top, p.right, in.bottom}}) {
        if (!piece.isEmpty()) next.push_back(piece);
      }
    }
    left = std::move(next);
    if (left.empty()) return true;
  }
  return std::none_of(left.begin(), left.end(), [](const PixelRect& p) { return !p.isEmpty(); });
}

void Damage::clipTo(const PixelRect& frame) {
  for (PixelRect& r : rects_) r = r.intersect(frame);
  std::erase_if(rects_, [](const PixelRect& r) { return r.isEmpty(); });
}

long long Damage::area() const {
  long long sum = 0;
  for (const PixelRect& r : rects_) sum += r.area();
  return sum;
}

namespace {

// The pixels that `rects` cover together, each counted once.
long long coveredArea(const std::vector<PixelRect>& rects) {
  std::vector<int> xs;
  for (const PixelRect& r : rects) {
    if (!r.isEmpty()) xs.insert(xs.end(), {r.left, r.right});
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  long long sum = 0;
  std::vector<std::pair<int, int>> spans;
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    spans.clear();
    for (const PixelRect& r : rects) {
      if (!r.isEmpty() && r.left <= xs[k] && xs[k + 1] <= r.right) spans.emplace_back(r.top, r.bottom);
    }
    std::sort(spans.begin(), spans.end());
    int reached = std::numeric_limits<int>::min();
    long long tall = 0;
    for (const auto& [top, bottom] : spans) {
      const int from = std::max(top, reached);
      if (bottom > from) tall += bottom - from;
      reached = std::max(reached, bottom);
    }
    sum += tall * (xs[k + 1] - xs[k]);
  }
  return sum;
}

}  // namespace

bool Damage::mayJoin(std::size_t i, std::size_t j, const PixelRect& frame) const {
  // The pieces of a cut (a glass side bar's band beside a card that
  // changed) would merge back one by one, each join barely larger than its
  // two, into a union most of the frame: then all of it is drawn for
  // damage that is half of it.
  const PixelRect joined = rects_[i].expandToInclude(rects_[j]);
  std::vector<PixelRect> after{joined};
  long long most = joined.area();
  for (const PixelRect& r : rects_) {
    if (joined.contains(r)) continue;
    after.push_back(r);
    most += r.area();
  }
  if (!drawsWhole(most, frame)) return true;
  return !drawsWhole(coveredArea(after), frame) || drawsWhole(coveredArea(rects_), frame);
}

void Damage::simplify(const PixelRect& frame) {
  // Rectangles kept apart at most, joined by the least growth past it.
  constexpr std::size_t kMost = 6;
  // Past this many the rectangles are joined even into a frame drawn whole.
  constexpr std::size_t kMostApart = 4 * kMost;
  // Two rectangles whose union is barely larger are one.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
        const PixelRect u = rects_[i].expandToInclude(rects_[j]);
        if (u.area() <= (rects_[i].area() + rects_[j].area()) * 5 / 4 + 4096 && mayJoin(i, j, frame)) {
          rects_[i] = u;
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  separate();
  while (rects_.size() > kMost) {
    const bool anyJoin = rects_.size() > kMostApart;
    std::size_t bi = 0, bj = 0;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        const long long growth = rects_[i].expandToInclude(rects_[j]).area() - rects_[i].area() - rects_[j].area();
        if (growth < best && (anyJoin || mayJoin(i, j, frame))) best = growth, bi = i, bj = j;
      }
    }
    if (bi == bj) break;
    rects_[bi] = rects_[bi].expandToInclude(rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  // Merging may have made some contain or overlap others.
  std::vector<PixelRect> rects = std::move(rects_);
  rects_.clear();
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
  for (const PixelRect& r : rects) add(r);
  separate();
}

void Damage::separate() {
  // Two that overlap, their union much larger than they (a pane's blur band
  // down the side of the window and the strip a list scrolled in across
  // it), are not drawn as their union, nor their overlap twice: the smaller
  // keeps only what the larger does not cover. Each cut takes pixels away,
  // so it ends.
  for (bool cut = true; cut;) {
    cut = false;
    for (std::size_t i = 0; i < rects_.size() && !cut; ++i) {
      for (std::size_t j = i + 1; j < rects_.size() && !cut; ++j) {
        if (!rects_[i].overlaps(rects_[j])) continue;
        const bool iSmaller = rects_[i].area() < rects_[j].area();
        const PixelRect smaller = iSmaller ? rects_[i] : rects_[j], larger = iSmaller ? rects_[j] : rects_[i];
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(iSmaller ? i : j));
        const PixelRect hole = smaller.intersect(larger);
        // The bands above and below the overlap, across the smaller, and
        // those beside it between them.
        for (const PixelRect& piece : {PixelRect{smaller.left, smaller.top, smaller.right, hole.top},
                                       PixelRect{smaller.left, hole.bottom, smaller.right, smaller.bottom},
                                       PixelRect{smaller.left, hole.top, hole.left, hole.bottom},
                                       PixelRect{hole.right, hole.top, smaller.right, hole.bottom}}) {
          if (!piece.isEmpty()) rects_.push_back(piece);
        }
        cut = true;
      }
    }
  }
}

}  // namespace engine
