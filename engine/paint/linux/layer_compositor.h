// Engine-private (Linux): what the rasterizer keeps between the frames of a
// window, so a frame redraws only what changed.
//
// A frame is a tree of layers (engine::Layer, drawn by reference). Before a
// frame is drawn, the compositor walks the tree (only where layers are
// drawn, not every operation) and compares each layer with the last frame:
// a layer drawn at another place (matrix, clip, clip shapes, open layers
// above it) damages the device pixels its own drawing covered before and
// covers now; a layer with another picture at the same place damages what
// the differing operations cover (the two recordings compared operation by
// operation, in their states; the longest equal start and end are left
// out); a layer that came or went damages what it covers. Effects that read around themselves (a backdrop blur, a
// filtered layer) that the damage touches are redrawn whole, with the
// margin their blur reads.
//
// Within the damage, layers are then composed: a layer that can be drawn
// alone keeps the pixels of its own drawing up to its first nested layer
// (for a layer without nested layers, all of it) at the device scale and
// sub-pixel place it was drawn at, and lays them over again while its
// picture and place stay; the rest is replayed, operations outside the
// damage skipped. Kept pixels of layers that left the tree are dropped.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/paint/pixel_rect.h"
#include "engine/paint/rasterizer.h"
#include "paint/backdrop_cache.h"
#include "paint/display_list.h"

namespace engine {

class LayerCompositor;
class PictureCache;

// Where kept pixels were drawn: the device scale and the fraction of a pixel
// the origin sat at. Pixels drawn at one place are laid over again only at
// the same.
struct SubpixelPlace {
  double sx = 0, sy = 0, fx = 0, fy = 0;
  // The place of an axis-aligned matrix whose origin's whole pixel is
  // (floor(x0), floor(y0)).
  static SubpixelPlace of(const cairo_matrix_t& m) {
    return {m.xx, m.yy, m.x0 - std::floor(m.x0), m.y0 - std::floor(m.y0)};
  }
  bool matches(const SubpixelPlace& o) const {
    return sx == o.sx && sy == o.sy && std::abs(fx - o.fx) < 1e-6 && std::abs(fy - o.fy) < 1e-6;
  }
};

// The damaged part of a frame: a few device-pixel rectangles.
class Damage {
 public:
  void add(const PixelRect& r);
  bool overlaps(const PixelRect& r) const;
  bool overlaps(const Rect& deviceRect) const;
  bool contains(const PixelRect& r) const;
  void clipTo(const PixelRect& frame);
  // Merges rectangles that are better drawn as one (and keeps at most a
  // handful).
  void simplify();
  bool isEmpty() const { return rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }
  long long area() const;

 private:
  std::vector<PixelRect> rects_;
};

// How one replay of a display list goes (rasterizer.cpp plays it).
struct ReplayScope {
  // Drawing operations that cannot touch it are skipped; null = draw all.
  const Damage* damage = nullptr;
  // Draws the layers met; null = each layer's picture in place.
  LayerCompositor* layers = nullptr;
  // Drawing operations before this index are skipped (their pixels are
  // kept); saves, clips and transforms still run.
  std::size_t drawFrom = 0;
  // Operations from this index on are not played.
  std::size_t stopAt = static_cast<std::size_t>(-1);
  // The frame's device pixels in this target's device space (blur boxes of
  // shadows are bounded by it, the same in the frame and in kept pixels).
  PixelRect frame;
  // Blurred backdrops kept between frames; null = each blurred anew.
  BackdropCache* backdrops = nullptr;
  // Pixels of kept pictures (Canvas::drawPictureKept); null = each drawn in
  // place.
  PictureCache* pictures = nullptr;
};
// Plays `list` into `cr` (rasterizer.cpp). True when some drawing ran.
bool replayDisplayList(cairo_t* cr, const DisplayList& list, const ReplayScope& scope);

class LayerCompositor {
 public:
  LayerCompositor() = default;
  ~LayerCompositor();
  LayerCompositor(const LayerCompositor&) = delete;
  LayerCompositor& operator=(const LayerCompositor&) = delete;

  // Walks `frame` (device pixels `size`, matrix `ratio`) and returns what
  // changed since the last call; `everything` forces the whole frame.
  Damage prepare(const Picture& frame, int width, int height, double ratio, bool everything);
  // Draws `o` (met while replaying within `damage`) into `cr`.
  void drawLayer(cairo_t* cr, const op::DrawLayer& o, const ReplayScope& scope);
  // Drops every kept pixel and the last frame's tree.
  void reset();

  const RasterStats& stats() const { return stats_; }
  RasterStats& stats() { return stats_; }

 private:
  struct Visit {
    std::shared_ptr<const DisplayList> list;
    Matrix device;
    PixelRect clip;
    std::uint64_t place = 0;
    PixelRect own;
    PixelRect subtree;
    bool stable = false;
  };
  struct Reach {
    PixelRect area;
    int margin = 0;
  };
  struct Kept {
    std::shared_ptr<const DisplayList> list;
    SubpixelPlace at;
    // Relative to the whole device pixel at the layer's origin.
    PixelRect region;
    cairo_surface_t* surface = nullptr;
    std::size_t cut = 0;
  };

  PixelRect walk(const DisplayList& list, const void* key, const Matrix& device, const PixelRect& clip,
                 std::uint64_t place);
  void walkNested(const DisplayList& list, const Matrix& device, const PixelRect& clip, std::uint64_t place,
                  PixelRect& subtree);
  void drawDirect(cairo_t* cr, const Layer* layer, const DisplayList& list, const ReplayScope& scope,
                  std::size_t drawFrom);
  static void addChanges(const DisplayList& before, const DisplayList& now, const Visit& visit, Damage& damage);
  static std::size_t keepUntil(const DisplayList& list);
  void dropKept(Kept& kept);
  void noteDrawn(const void* layer);
  void noteReused(const void* layer);

  std::unordered_map<const void*, Visit> visits_;
  std::unordered_map<const void*, Visit> previous_;
  std::vector<Reach> reaches_;
  std::unordered_map<const void*, Kept> kept_;
  std::unordered_set<const void*> drawn_;
  std::unordered_set<const void*> reused_;
  std::size_t keptBytes_ = 0;
  std::size_t keptBudget_ = 0;
  PixelRect frame_;
  double ratio_ = 1;
  bool duplicate_ = false;
  RasterStats stats_;
};

}  // namespace engine
