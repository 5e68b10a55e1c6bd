// Engine-private (Windows): Direct2D drawing into pixels we can read and
// write: a WIC bitmap with a render target over it.
//
// Direct2D draws the shapes, gradients, pictures and text; what it cannot
// do under Wine (layers, masks, effects: PushLayer does nothing there, the
// blur effect is not registered and the others draw nothing) is done on the
// pixels by the CPU. Under Wine a WIC
// render target draws into a texture and copies it into the bitmap at
// EndDraw, never the other way: pixels written by the CPU are put back into
// the render target (upload()) before it draws again.
//
// A readback (EndDraw and the copy out of the bitmap) waits for all the
// drawing queued before it and copies the whole texture, whatever part is
// wanted: the surface keeps the last pixels read and knows where Direct2D
// drew since (each draw says what it may touch), so a part nothing was
// drawn into since is read from them, and pixels the CPU changes and puts
// back stay known.
#pragma once

#include <d2d1.h>
#include <wincodec.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/paint/matrix.h"
#include "engine/paint/pixel_rect.h"
#include "engine/paint/rect.h"
#include "text/windows/dwrite_fonts.h"

namespace engine::d2d {

using dwrite::check;
using dwrite::Com;

// The process's factories (made on first use, on the UI thread).
ID2D1Factory* factory();
IWICImagingFactory* imaging();

D2D1_MATRIX_3X2_F toD2D(const Matrix& m);
D2D1_RECT_F toD2D(const Rect& r);

// A rectangle of premultiplied ARGB32 pixels (BGRA in memory) drawn by
// Direct2D, at `origin` in the frame's device pixels.
class Surface {
 public:
  // Transparent; throws engine::Error when Direct2D cannot make the target
  // (under Wine it needs a display).
  Surface(int x, int y, int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect box() const { return {x_, y_, x_ + width_, y_ + height_}; }

  // The render target, drawing, clipped to `clip` (frame device pixels;
  // nothing = the whole surface, `aliased` for a clip without antialiasing)
  // with `matrix` (frame device space) as its transform. `touches`: the
  // frame device pixels the drawing may change (nothing = all the clip
  // lets through).
  ID2D1RenderTarget* draw(const Matrix& matrix, const std::optional<Rect>& clip, bool aliased,
                          const std::optional<PixelRect>& touches = std::nullopt);

  // The pixels, with Direct2D's drawing so far in them within `area` (frame
  // device pixels; nothing = the whole surface): read back only when
  // Direct2D drew there since the last read. Elsewhere they may lag behind
  // until read. Rows of width() pixels.
  std::uint32_t* pixels(const std::optional<PixelRect>& area = std::nullopt);
  // Whether Direct2D drew into `area` since the pixels were last read.
  bool drawnSinceRead(const PixelRect& area) const;
  // Puts the pixels of `part` (frame device pixels), changed by the CPU,
  // back into the render target. They must have been read there.
  void upload(const PixelRect& part);
  // Lays premultiplied pixels over `part` (frame device pixels), source
  // over at `opacity`: by the CPU where the pixels there are known (and
  // then put back, so they stay known), else by Direct2D. `rows` is the
  // part's top left pixel, rows `stride` pixels apart.
  void layOver(const PixelRect& part, const std::uint32_t* rows, int stride, double opacity);

  // Moves the surface to (x, y) of the frame, transparent again.
  void place(int x, int y);

  // A render target of at least `width` × `height` on this surface's own
  // device, for drawing this surface's target draws from and the CPU never
  // reads (a mask): no readback. Kept from use to use, one for each `slot`
  // (0 or 1, for two at once); its content is whatever the last use left.
  ID2D1BitmapRenderTarget* scratch(int slot, int width, int height);

 private:
  // Clears the target; the pixels are known without reading them back.
  void clear();
  void endDraw();
  // The render target in drawing state, nothing marked as drawn.
  ID2D1RenderTarget* begin(const Matrix& matrix, const std::optional<Rect>& clip, bool aliased);
  void markDrawn(const PixelRect& part);

  int x_, y_, width_, height_;
  Com<IWICBitmap> bitmap_;
  Com<ID2D1RenderTarget> target_;
  bool drawing_ = false;
  std::optional<D2D1_RECT_F> pushed_;
  bool aliasedClip_ = false;
  struct Scratch {
    int slot = 0;
    Com<ID2D1BitmapRenderTarget> target;
  };
  std::vector<Scratch> scratch_;
  std::vector<std::uint32_t> pixels_;
  // Where Direct2D drew since the pixels were read (frame device pixels).
  std::vector<PixelRect> drawnSinceRead_;
};

// Surfaces kept from frame to frame: under Wine making a render target
// (a texture of its own) costs more than drawing a small part, and a
// frame's layers and clips come back at the same sizes frame after frame.
// A surface taken is placed and transparent; it comes back to the pool when
// its lease ends, and one not taken again for two frames is let go.
class SurfacePool {
 public:
  struct GiveBack {
    SurfacePool* pool = nullptr;
    void operator()(Surface* surface) const;
  };
  using Lease = std::unique_ptr<Surface, GiveBack>;

  Lease take(int x, int y, int width, int height);
  // Ends a frame.
  void endFrame();

 private:
  struct Kept {
    std::unique_ptr<Surface> surface;
    int idleFrames = 0;
  };
  std::vector<Kept> kept_;
};

}  // namespace engine::d2d
