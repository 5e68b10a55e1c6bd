// Engine-private: the damaged part of a frame, as a few device-pixel
// rectangles apart from one another.
#pragma once

#include <vector>

#include "engine/paint/pixel_rect.h"
#include "engine/paint/rect.h"

namespace engine {

// The device pixels a device rectangle touches.
PixelRect coveringPixels(const Rect& r);

class Damage {
 public:
  // Whether a frame whose damage covers `area` of `frame` is drawn whole:
  // once the damage is most of it, drawing all costs less than the parts.
  static bool drawsWhole(long long area, const PixelRect& frame);

  void add(const PixelRect& r);
  bool overlaps(const PixelRect& r) const;
  bool overlaps(const Rect& deviceRect) const;
  bool contains(const PixelRect& r) const;
  // Whether the rectangles together cover `r`.
  bool covers(const PixelRect& r) const;
  void clipTo(const PixelRect& frame);
  // Merges rectangles that are better drawn as one (and keeps at most a
  // handful), never into a union that would draw `frame` whole when the
  // rectangles it joins would not.
  void simplify(const PixelRect& frame);
  bool isEmpty() const { return rects_.empty(); }
  // Apart from one another once simplified.
  const std::vector<PixelRect>& rects() const { return rects_; }
  long long area() const;

 private:
  // Cuts the rectangles that overlap apart.
  void separate();
  // Whether joining rectangles `i` and `j` into their union keeps `frame`
  // drawn as it would be without it.
  bool mayJoin(std::size_t i, std::size_t j, const PixelRect& frame) const;

  std::vector<PixelRect> rects_;
};

}  // namespace engine
