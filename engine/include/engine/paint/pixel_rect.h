// engine::PixelRect: a rectangle of whole device pixels (left/top inclusive,
// right/bottom exclusive): a part of a frame that changed.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  long long area() const { return isEmpty() ? 0 : static_cast<long long>(width()) * height(); }
  bool overlaps(const PixelRect& o) const {
    return !isEmpty() && !o.isEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool contains(const PixelRect& o) const {
    return o.isEmpty() || (left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom);
  }
  PixelRect intersect(const PixelRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  PixelRect expandToInclude(const PixelRect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  PixelRect inflate(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The whole logical pixels (a window system's units at `scale` device
// pixels each) that cover `device`: what to invalidate for a damaged part.
inline PixelRect toLogicalPixels(const PixelRect& device, double scale) {
  if (device.isEmpty() || !(scale > 0)) return {};
  // A hair of slack, so 3.0000000001 logical pixels stay 3.
  auto lo = [scale](int v) { return int(std::floor(v / scale + 1e-9)); };
  auto hi = [scale](int v) { return int(std::ceil(v / scale - 1e-9)); };
  return {lo(device.left), lo(device.top), hi(device.right), hi(device.bottom)};
}

}  // namespace engine
