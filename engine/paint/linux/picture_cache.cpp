/*
 * Keeps rasterized pixels of kept pictures between frames, one entry per display list address.
 * `draw` works out the picture's region in device pixels relative to the whole pixel at its
 * origin. The first call at a place only records that place and returns false, so the caller draws
 * in place. A later call at the same place rasterizes the strips around the hollow once and lays
 * them over, and further calls reuse them. `endFrame` ages entries by their `used` flag, and
 * `drop` returns each strip's bytes to the shared count.
 */
#include "paint/linux/picture_cache.h"

#include <algorithm>
#include <cmath>

#include "paint/linux/cairo_paint.h"

namespace engine {
namespace {

// An entry no drawn frame used for this many frames goes (a pane that left,
// or was recorded anew).
constexpr int kIdleFramesKept = 30;

PixelRect outerPixels(const Rect& r) {
  // Clamping keeps the conversion to int in range. Example: left 2.3 and right 5.1 give pixels [2,
  // 6).
  auto lo = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7))); };
  auto hi = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7))); };
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

// The whole pixels inside `r`.
PixelRect innerPixels(const Rect& r) {
  // The same edges give [3, 5) here: only pixels wholly inside.
  auto lo = [](double v) { return int(std::ceil(std::clamp(v, -1e7, 1e7))); };
  auto hi = [](double v) { return int(std::floor(std::clamp(v, -1e7, 1e7))); };
  return {lo(r.left), lo(r.top), hi(r.right), hi(r.bottom)};
}

// `region` less `hollow`: the band around it as up to four strips.
std::vector<PixelRect> stripsAround(const PixelRect& region, const PixelRect& hollow) {
  const PixelRect h = hollow.intersect(region);
  if (h.isEmpty()) return {region};
  // Top and bottom strips span the full width, and the side strips only the hollow's rows.
  // Example: region [0,0,100,100] and hollow [10,10,90,90] give [0,0,100,10], [0,90,100,100],
  // [0,10,10,90] and [90,10,100,90]. A hollow covering the whole region leaves no strip.
  std::vector<PixelRect> out{{region.left, region.top, region.right, h.top},
                             {region.left, h.bottom, region.right, region.bottom},
                             {region.left, h.top, h.left, h.bottom},
                             {h.right, h.top, region.right, h.bottom}};
  std::erase_if(out, [](const PixelRect& r) { return r.isEmpty(); });
  return out;
}

}  // namespace

PictureCache::~PictureCache() { clear(); }

void PictureCache::drop(Entry& entry) {
  for (Strip& s : entry.strips) {
    // The same count `draw` added as area times four bytes.
    bytes_ -= std::size_t(s.box.area()) * 4;
    cairo_surface_destroy(s.surface);
  }
  entry.strips.clear();
  entry.rasterized = false;
}

void PictureCache::clear() {
  for (auto& [key, entry] : entries_) drop(entry);
  entries_.clear();
  reused_ = 0;
}

bool PictureCache::draw(cairo_t* cr, const std::shared_ptr<const DisplayList>& list, const op::KeepPixels& keep,
                        const PixelRect& frame) {
  if (!list || !list->isolatable || !list->effects.empty()) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Only positive scales with a shift are kept; a rotation, skew or flip is drawn in place.
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
  const Matrix device{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  const double ox = std::floor(m.x0), oy = std::floor(m.y0);
  const SubpixelPlace at = SubpixelPlace::of(device);
  // The box grows by a pixel for antialiased edges and is cut to the frame, so the region can
  // change as a pane crosses the frame's edge.
  const PixelRect inFrame = outerPixels(device.mapRect(keep.area)).inflate(1).intersect(frame);
  // Nothing of it lies in the frame, so it counts as drawn.
  if (inFrame.isEmpty()) return true;
  const PixelRect region{inFrame.left - int(ox), inFrame.top - int(oy), inFrame.right - int(ox),
                         inFrame.bottom - int(oy)};

  // The map creates a default entry for a list seen for the first time.
  Entry& entry = entries_[list.get()];
  entry.used = true;
  const bool samePlace = entry.list == list && entry.keep == keep && entry.at.matches(at);
  // Kept strips that no longer cover the region, for example after more of the pane entered the
  // frame, are thrown away and the picture starts over as first seen.
  if (!samePlace || (entry.rasterized && !entry.region.contains(region))) {
    // Seen here for the first time: drawn in place, kept if drawn here again.
    drop(entry);
    entry.list = list;
    entry.keep = keep;
    entry.at = at;
    entry.region = region;
    return false;
  }
  if (!entry.rasterized) {
    PixelRect hollow;
    if (keep.hollow) {
      const PixelRect inner = innerPixels(device.mapRect(*keep.hollow));
      hollow = {inner.left - int(ox), inner.top - int(oy), inner.right - int(ox), inner.bottom - int(oy)};
    }
    const std::vector<PixelRect> boxes = stripsAround(region, hollow);
    std::size_t need = 0;
    for (const PixelRect& b : boxes) need += std::size_t(b.area()) * 4;
    // Over budget, the entry stays unrasterized and is tried again on its next draw.
    if (bytes_ + need > kBudgetBytes) return false;
    entry.region = region;
    for (const PixelRect& b : boxes) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width(), b.height());
      // Subtracting the strip's device corner from the matrix maps device pixel (ox + b.left, oy +
      // b.top) to the strip's pixel (0, 0).
      const int shiftX = int(ox) + b.left, shiftY = int(oy) + b.top;
      cairo_t* c = cairo_create(surface);
      cairo_matrix_t shifted = m;
      shifted.x0 -= shiftX;
      shifted.y0 -= shiftY;
      cairo_set_matrix(c, &shifted);
      // Each operation under the layer's clips, as in place.
      cairo_rectangle(c, keep.area.left, keep.area.top, keep.area.width(), keep.area.height());
      cairo_clip(c);
      cairo::appendPath(c, keep.clip);
      cairo_clip(c);
      ReplayScope into;
      // The frame is moved into the strip's space so shadow blur boxes match those drawn in place.
      into.frame = {frame.left - shiftX, frame.top - shiftY, frame.right - shiftX, frame.bottom - shiftY};
      replayDisplayList(c, *list, into);
      cairo_destroy(c);
      // Flushed before the surface is used as a source.
      cairo_surface_flush(surface);
      entry.strips.push_back({b, surface});
    }
    bytes_ += need;
    entry.rasterized = true;
  } else {
    ++reused_;
  }
  cairo_save(cr);
  // The layer's group is laid over under its clip: applying it here too
  // would count its antialiased edge twice.
  cairo_reset_clip(cr);
  // The strips sit on whole device pixels, so they are placed under the identity matrix.
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (const Strip& s : entry.strips) {
    const double x = ox + s.box.left, y = oy + s.box.top;
    cairo_set_source_surface(cr, s.surface, x, y);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, s.box.width(), s.box.height());
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return true;
}

void PictureCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // A used entry restarts at 0. An unused one goes at the 31st frame end without use.
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    e.used = false;
    if (e.idleFrames > kIdleFramesKept) {
      drop(e);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  reused_ = 0;
}

}  // namespace engine
