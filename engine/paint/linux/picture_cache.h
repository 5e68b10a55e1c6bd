// Engine-private (Linux): pixels of pictures drawn with
// Canvas::drawPictureKept, kept between the frames of a window.
//
// A kept picture is rasterized on its own, onto transparency, at the device
// scale and sub-pixel place it is drawn at, and the result laid over with
// source-over while the same recording is drawn at that scale and place.
// Only the part inside its area and outside its hollow is kept, as up to
// four strips around the hollow, so a glass pane's edge costs the pixels of
// its edge, not of the pane.
//
// A recording is rasterized from the second frame that draws it at the
// same place on: one drawn at a new place each frame (moving with a scroll)
// is drawn in place and never pays for pixels that would not be used
// again. Entries no frame drew for a while go; past the byte budget new
// pictures are drawn in place.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/paint/pixel_rect.h"
#include "paint/display_list.h"
#include "paint/layer_compositor.h"

namespace engine {

// Plays `list` into `cr` (rasterizer.cpp); true when some drawing of it ran.
bool replayDisplayList(cairo_t* cr, const DisplayList& list, const ReplayScope& scope);

class PictureCache {
 public:
  // The pixels kept at most (every entry's strips together).
  static constexpr std::size_t kBudgetBytes = std::size_t(16) << 20;

  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Lays `list`'s kept pixels into `cr` (its current matrix and group, the
  // clip reset: the caller is in a layer opened under `keep.clip`, which the
  // pixels were drawn under) and returns true; false when the caller must draw the picture in place
  // (first sight at this place, a matrix that is not a scale and a shift,
  // a picture that does not draw source-over onto what is below, or no
  // room). `frame` bounds what is kept, in `cr`'s device pixels.
  bool draw(cairo_t* cr, const std::shared_ptr<const DisplayList>& list, const op::KeepPixels& keep,
            const PixelRect& frame);

  // Ends a drawn frame: entries no frame used for a while are dropped.
  void endFrame();
  void clear();

  std::size_t bytes() const { return bytes_; }
  // Pictures laid over from kept pixels in the frame so far.
  int reusedThisFrame() const { return reused_; }

 private:
  struct Strip {
    PixelRect box;  // relative to the whole device pixel at the picture's origin
    cairo_surface_t* surface = nullptr;
  };
  struct Entry {
    std::shared_ptr<const DisplayList> list;
    op::KeepPixels keep;
    SubpixelPlace at;
    PixelRect region;
    std::vector<Strip> strips;
    bool rasterized = false;
    int idleFrames = 0;
    bool used = false;
  };
  void drop(Entry& entry);

  std::unordered_map<const DisplayList*, Entry> entries_;
  std::size_t bytes_ = 0;
  int reused_ = 0;
};

}  // namespace engine
