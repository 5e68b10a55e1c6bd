// Surfaces: WIC bitmaps with a Direct2D render target, and their pixels.
#include "paint/windows/d2d_surface.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "paint/pixel_ops.h"
#include "paint/windows/frame_phases.h"

namespace engine::d2d {

ID2D1Factory* factory() {
  static ID2D1Factory* made = [] {
    ID2D1Factory* f = nullptr;
    check(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                            reinterpret_cast<void**>(&f)),
          "Direct2D");
    return f;
  }();
  return made;
}

IWICImagingFactory* imaging() {
  static IWICImagingFactory* made = [] {
    // COM for the UI thread, for the process's life; a thread already in
    // an apartment keeps it.
    (void)CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* f = nullptr;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f)),
          "The Windows Imaging Component");
    return f;
  }();
  return made;
}

D2D1_MATRIX_3X2_F toD2D(const Matrix& m) {
  return D2D1::Matrix3x2F(FLOAT(m.a), FLOAT(m.b), FLOAT(m.c), FLOAT(m.d), FLOAT(m.tx), FLOAT(m.ty));
}

D2D1_RECT_F toD2D(const Rect& r) { return D2D1::RectF(FLOAT(r.left), FLOAT(r.top), FLOAT(r.right), FLOAT(r.bottom)); }

Surface::Surface(int x, int y, int width, int height)
    : x_(x), y_(y), width_(std::max(1, width)), height_(std::max(1, height)) {
  PhaseScope phase(Phase::targets);
  check(imaging()->CreateBitmap(UINT(width_), UINT(height_), GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                &bitmap_),
        "A WIC bitmap");
  const D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
      D2D1_RENDER_TARGET_TYPE_SOFTWARE, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
      96, 96);
  check(factory()->CreateWicBitmapRenderTarget(bitmap_.Get(), &props, &target_), "A Direct2D render target");
  target_->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  clear();
}

// Clears the whole target (identity transform, no clip) and sets the kept pixels to the same
// zeros, so nothing counts as drawn and the next pixels() needs no readback.
void Surface::clear() {
  begin(Matrix::identity(), std::nullopt, false)->Clear(D2D1::ColorF(0, 0, 0, 0));
  pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
  drawnSinceRead_.clear();
}

void Surface::place(int x, int y) {
  x_ = x;
  y_ = y;
  clear();
}

// A pushed clip must be popped before EndDraw; EndDraw's result is ignored here, since a throw
// from a destructor ends the program.
Surface::~Surface() {
  if (drawing_) {
    if (pushed_) target_->PopAxisAlignedClip();
    (void)target_->EndDraw();
  }
}

// The pixels marked are `touches` (or the whole surface) cut to the clip rounded outwards, so
// partly covered edge pixels count: a clip from 10.5 to 20.2 marks columns 10 to 20.
ID2D1RenderTarget* Surface::draw(const Matrix& matrix, const std::optional<Rect>& clip, bool aliased,
                                 const std::optional<PixelRect>& touches) {
  PixelRect part = touches ? *touches : box();
  if (clip) {
    part = part.intersect({int(std::floor(clip->left)), int(std::floor(clip->top)), int(std::ceil(clip->right)),
                           int(std::ceil(clip->bottom))});
  }
  markDrawn(part);
  return begin(matrix, clip, aliased);
}

void Surface::markDrawn(const PixelRect& part) {
  const PixelRect within = part.intersect(box());
  if (within.isEmpty()) return;
  for (const PixelRect& r : drawnSinceRead_) {
    if (r.contains(within)) return;
  }
  std::erase_if(drawnSinceRead_, [&](const PixelRect& r) { return within.contains(r); });
  drawnSinceRead_.push_back(within);
  // Many small parts (texts, icons) are as good as their bounds: checked
  // against each read, a long list costs more than a read it might spare.
  constexpr std::size_t kMost = 32;
  // Merging only grows what counts as drawn, which costs extra readbacks but never misses drawing:
  // a 33rd part turns the list into the common bounds of all of them.
  if (drawnSinceRead_.size() > kMost) {
    PixelRect all;
    for (const PixelRect& r : drawnSinceRead_) all = all.expandToInclude(r);
    drawnSinceRead_.assign(1, all);
  }
}

bool Surface::drawnSinceRead(const PixelRect& area) const {
  return std::any_of(drawnSinceRead_.begin(), drawnSinceRead_.end(),
                     [&](const PixelRect& r) { return r.overlaps(area); });
}

// BeginDraw is called once per drawing session; the clip is popped and pushed again only when its
// presence, rectangle or antialiasing changes, so successive draws under one clip keep it.
ID2D1RenderTarget* Surface::begin(const Matrix& matrix, const std::optional<Rect>& clip, bool aliased) {
  if (!drawing_) {
    target_->BeginDraw();
    drawing_ = true;
  }
  std::optional<D2D1_RECT_F> want;
  // The clip moves from frame device pixels to the surface's own: on a surface at (100, 50), a
  // clip whose left is 110 becomes 10.
  if (clip) {
    want =
        D2D1::RectF(FLOAT(clip->left - x_), FLOAT(clip->top - y_), FLOAT(clip->right - x_), FLOAT(clip->bottom - y_));
  }
  auto same = [](const D2D1_RECT_F& a, const D2D1_RECT_F& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  if (pushed_.has_value() != want.has_value() || (want && !same(*pushed_, *want)) || aliased != aliasedClip_) {
    if (pushed_) target_->PopAxisAlignedClip();
    pushed_.reset();
    if (want) {
      // A pushed clip is mapped by the current transform, so it is pushed under the identity, its
      // rectangle already in surface pixels.
      target_->SetTransform(D2D1::Matrix3x2F::Identity());
      target_->PushAxisAlignedClip(*want, aliased ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      pushed_ = want;
    }
    aliasedClip_ = aliased;
  }
  target_->SetTransform(toD2D(Matrix::translation(-x_, -y_).preConcat(matrix)));
  return target_.Get();
}

// drawing_ is cleared before the check, so a failed EndDraw throws without the destructor ending
// the drawing again.
void Surface::endDraw() {
  if (!drawing_) return;
  if (pushed_) target_->PopAxisAlignedClip();
  pushed_.reset();
  drawing_ = false;
  check(target_->EndDraw(), "Drawing with Direct2D");
}

std::uint32_t* Surface::pixels(const std::optional<PixelRect>& area) {
  // Nothing drawn in the area since the last read: the kept pixels are returned without ending the
  // drawing.
  if (!drawnSinceRead(area ? *area : box())) return pixels_.data();
  PhaseScope phase(Phase::readbacks);
  // EndDraw has Direct2D finish the queued drawing into the bitmap; the whole bitmap is then
  // copied, row by row since the lock's stride may exceed width × 4, and every pixel is known
  // again.
  endDraw();
  pixels_.resize(std::size_t(width_) * std::size_t(height_));
  const WICRect all{0, 0, width_, height_};
  Com<IWICBitmapLock> lock;
  check(bitmap_->Lock(&all, WICBitmapLockRead, &lock), "Reading a WIC bitmap");
  UINT size = 0, stride = 0;
  BYTE* data = nullptr;
  check(lock->GetDataPointer(&size, &data), "Reading a WIC bitmap");
  check(lock->GetStride(&stride), "Reading a WIC bitmap");
  for (int row = 0; row < height_; ++row) {
    std::memcpy(pixels_.data() + std::size_t(row) * std::size_t(width_), data + std::size_t(row) * stride,
                std::size_t(width_) * 4);
  }
  drawnSinceRead_.clear();
  return pixels_.data();
}

// The part is cut to the surface in its own pixels and mapped back to frame pixels as `at`; where
// Direct2D drew there since the last read, pixels_ is not current and nothing is put back.
void Surface::upload(const PixelRect& part) {
  const PixelRect local =
      PixelRect{part.left - x_, part.top - y_, part.right - x_, part.bottom - y_}.intersect({0, 0, width_, height_});
  if (local.isEmpty()) return;
  const PixelRect at{local.left + x_, local.top + y_, local.right + x_, local.bottom + y_};
  if (drawnSinceRead(at)) return;
  PhaseScope phase(Phase::uploads);
  Com<ID2D1Bitmap> copy;
  const D2D1_BITMAP_PROPERTIES props =
      D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96, 96);
  check(target_->CreateBitmap(D2D1::SizeU(UINT(local.width()), UINT(local.height())),
                              pixels_.data() + std::size_t(local.top) * std::size_t(width_) + std::size_t(local.left),
                              UINT(width_) * 4, &props, &copy),
        "A Direct2D bitmap");
  const Rect whole{double(part.left), double(part.top), double(part.right), double(part.bottom)};
  const Rect placed{double(at.left), double(at.top), double(at.right), double(at.bottom)};
  // The render target then holds what the CPU wrote: nothing is marked.
  ID2D1RenderTarget* rt = begin(Matrix::identity(), placed.intersect(whole), true);
  // Clear within the pushed aliased clip replaces just the part, so the bitmap is drawn over
  // transparent rather than blended over the old pixels; nearest neighbour keeps its pixels exact.
  rt->Clear(D2D1::ColorF(0, 0, 0, 0));
  rt->DrawBitmap(copy.Get(), toD2D(placed), 1, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
}

void Surface::layOver(const PixelRect& part, const std::uint32_t* rows, int stride, double opacity) {
  const PixelRect at = part.intersect(box());
  if (at.isEmpty()) return;
  rows += std::size_t(at.top - part.top) * std::size_t(stride) + std::size_t(at.left - part.left);
  if (!drawnSinceRead(at)) {
    {
      PhaseScope phase(Phase::effects);
      // Opacity becomes an alpha byte: 0.5 gives 128 (127.5 rounded away from zero), and anything
      // outside 0..1 is clamped.
      const int alpha = std::clamp(int(std::lround(opacity * 255)), 0, 255);
      for (int y = at.top; y < at.bottom; ++y) {
        pixels::blend(pixels_.data() + std::size_t(y - y_) * std::size_t(width_) + std::size_t(at.left - x_),
                      rows + std::size_t(y - at.top) * std::size_t(stride), 0, at.width(), BlendMode::srcOver, alpha,
                      nullptr);
      }
    }
    upload(at);
    return;
  }
  // Where the pixels there are not known, Direct2D lays the bitmap over under an aliased clip to
  // the part, and draw() marks it drawn.
  PhaseScope phase(Phase::uploads);
  const Rect placed{double(at.left), double(at.top), double(at.right), double(at.bottom)};
  ID2D1RenderTarget* rt = draw(Matrix::identity(), placed, true);
  Com<ID2D1Bitmap> bitmap;
  const D2D1_BITMAP_PROPERTIES props =
      D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96, 96);
  check(rt->CreateBitmap(D2D1::SizeU(UINT(at.width()), UINT(at.height())), rows, UINT(stride) * 4, &props, &bitmap),
        "A Direct2D bitmap");
  rt->DrawBitmap(bitmap.Get(), toD2D(placed), FLOAT(opacity), D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
}

ID2D1BitmapRenderTarget* Surface::scratch(int slot, int width, int height) {
  // A kept target serves when it has the slot, is at least as large as asked and holds at most
  // four times the asked area, each side counted as at least 64: for 100 × 30 the limit is 25600
  // pixels, so 128 × 64 serves and 256 × 256 does not.
  for (const Scratch& kept : scratch_) {
    const D2D1_SIZE_U size = kept.target->GetPixelSize();
    // Not much larger than asked: a mask is cleared whole.
    if (kept.slot == slot && int(size.width) >= width && int(size.height) >= height &&
        std::int64_t(size.width) * size.height <= std::int64_t(4) * std::max(width, 64) * std::max(height, 64)) {
      return kept.target.Get();
    }
  }
  PhaseScope phase(Phase::targets);
  // Sizes rounded up, so masks of nearby sizes share one.
  auto rounded = [](int v) { return UINT32((std::max(v, 1) + 63) / 64 * 64); };
  const D2D1_SIZE_U pixels = D2D1::SizeU(rounded(width), rounded(height));
  Com<ID2D1BitmapRenderTarget> made;
  check(target_->CreateCompatibleRenderTarget(
            D2D1::SizeF(FLOAT(pixels.width), FLOAT(pixels.height)), pixels,
            D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
            D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &made),
        "A Direct2D render target");
  constexpr std::size_t kKept = 6;
  if (scratch_.size() >= kKept) scratch_.erase(scratch_.begin());
  scratch_.push_back({slot, made});
  return made.Get();
}

// Without a pool the surface is deleted; otherwise it is kept, not cleared, with its idle count at
// zero: take() places and clears it.
void SurfacePool::GiveBack::operator()(Surface* surface) const {
  if (!pool) {
    delete surface;
    return;
  }
  pool->kept_.push_back({std::unique_ptr<Surface>(surface), 0});
}

// Only an exactly matching size is reused; a leased surface leaves the kept list, and the lease's
// deleter points back to this pool, so the pool must outlive its leases.
SurfacePool::Lease SurfacePool::take(int x, int y, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->surface->width() != width || it->surface->height() != height) continue;
    Lease lease(it->surface.release(), GiveBack{this});
    kept_.erase(it);
    lease->place(x, y);
    return lease;
  }
  return Lease(new Surface(x, y, width, height), GiveBack{this});
}

// Every kept surface ages one frame; one given back during a frame and not taken again is let go
// at the third end of frame after it (idle 1, 2, then 3 > 2).
void SurfacePool::endFrame() {
  constexpr int kIdleFrames = 2;
  for (Kept& k : kept_) ++k.idleFrames;
  std::erase_if(kept_, [](const Kept& k) { return k.idleFrames > kIdleFrames; });
}

}  // namespace engine::d2d
