// Surfaces: WIC bitmaps with a Direct2D render target, and their pixels.
#include "paint/windows/d2d_surface.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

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

void Surface::clear() {
  draw(Matrix::identity(), std::nullopt, false)->Clear(D2D1::ColorF(0, 0, 0, 0));
  pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
  pixelsValid_ = true;
}

void Surface::place(int x, int y) {
  x_ = x;
  y_ = y;
  clear();
}

Surface::~Surface() {
  if (drawing_) {
    if (pushed_) target_->PopAxisAlignedClip();
    (void)target_->EndDraw();
  }
}

ID2D1RenderTarget* Surface::draw(const Matrix& matrix, const std::optional<Rect>& clip, bool aliased) {
  if (!drawing_) {
    target_->BeginDraw();
    drawing_ = true;
  }
  pixelsValid_ = false;
  std::optional<D2D1_RECT_F> want;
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
      target_->SetTransform(D2D1::Matrix3x2F::Identity());
      target_->PushAxisAlignedClip(*want, aliased ? D2D1_ANTIALIAS_MODE_ALIASED : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      pushed_ = want;
    }
    aliasedClip_ = aliased;
  }
  target_->SetTransform(toD2D(Matrix::translation(-x_, -y_).preConcat(matrix)));
  return target_.Get();
}

void Surface::endDraw() {
  if (!drawing_) return;
  if (pushed_) target_->PopAxisAlignedClip();
  pushed_.reset();
  drawing_ = false;
  check(target_->EndDraw(), "Drawing with Direct2D");
}

std::uint32_t* Surface::pixels() {
  if (pixelsValid_) return pixels_.data();
  PhaseScope phase(Phase::readbacks);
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
  pixelsValid_ = true;
  return pixels_.data();
}

void Surface::upload(const PixelRect& part) {
  const PixelRect local =
      PixelRect{part.left - x_, part.top - y_, part.right - x_, part.bottom - y_}.intersect({0, 0, width_, height_});
  if (local.isEmpty() || !pixelsValid_) return;
  PhaseScope phase(Phase::uploads);
  Com<ID2D1Bitmap> copy;
  const D2D1_BITMAP_PROPERTIES props =
      D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96, 96);
  check(target_->CreateBitmap(D2D1::SizeU(UINT(local.width()), UINT(local.height())),
                              pixels_.data() + std::size_t(local.top) * std::size_t(width_) + std::size_t(local.left),
                              UINT(width_) * 4, &props, &copy),
        "A Direct2D bitmap");
  const Rect whole{double(part.left), double(part.top), double(part.right), double(part.bottom)};
  const Rect at{double(local.left + x_), double(local.top + y_), double(local.right + x_), double(local.bottom + y_)};
  ID2D1RenderTarget* rt = draw(Matrix::identity(), at.intersect(whole), true);
  rt->Clear(D2D1::ColorF(0, 0, 0, 0));
  rt->DrawBitmap(copy.Get(), toD2D(at), 1, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
  // The render target now holds what the CPU wrote.
  pixelsValid_ = true;
}

void SurfacePool::GiveBack::operator()(Surface* surface) const {
  if (!pool) {
    delete surface;
    return;
  }
  pool->kept_.push_back({std::unique_ptr<Surface>(surface), 0});
}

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

void SurfacePool::endFrame() {
  constexpr int kIdleFrames = 2;
  for (Kept& k : kept_) ++k.idleFrames;
  std::erase_if(kept_, [](const Kept& k) { return k.idleFrames > kIdleFrames; });
}

}  // namespace engine::d2d
