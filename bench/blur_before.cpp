// The blur as the engine ran it before its reduction and enlargement worked
// on vectors of pixels, reduced at most by 8, and before the backdrop was
// enlarged straight into the target: kept here, unchanged, so the
// benchmarks measure the new code against it in the same run.
#include "blur_before.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace blur_before {
using engine::TileMode;
namespace {

// Widths of three boxes whose succession matches a Gaussian of `sigma`.
void boxSizes(double sigma, int out[3]) {
  constexpr int n = 3;
  double ideal = std::sqrt(12 * sigma * sigma / n + 1);
  int wl = int(std::floor(ideal));
  if (wl % 2 == 0) --wl;
  int wu = wl + 2;
  double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
  int m = int(std::lround(mIdeal));
  for (int i = 0; i < n; ++i) out[i] = i < m ? wl : wu;
}

// One horizontal box pass of radius r from src to dst (rows of w pixels).
template <int C>
void boxH(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int srcStride, int dstStride, int r,
          TileMode tile, std::vector<std::uint8_t>& padded) {
  const int len = w + 2 * r + 1;
  padded.resize(std::size_t(len) * C);
  const std::uint64_t inv = (std::uint64_t(1) << 32) / std::uint64_t(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = src + std::size_t(y) * srcStride;
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    // padded[i] = pixel i - r (edge or zero beyond the row).
    for (int i = 0; i < r; ++i) {
      for (int c = 0; c < C; ++c) padded[std::size_t(i) * C + c] = tile == TileMode::clamp ? row[c] : 0;
    }
    std::memcpy(padded.data() + std::size_t(r) * C, row, std::size_t(w) * C);
    for (int i = r + w; i < len; ++i) {
      for (int c = 0; c < C; ++c)
        padded[std::size_t(i) * C + c] = tile == TileMode::clamp ? row[std::size_t(w - 1) * C + c] : 0;
    }
    std::uint32_t acc[C] = {};
    for (int i = 0; i < 2 * r + 1; ++i)
      for (int c = 0; c < C; ++c) acc[c] += padded[std::size_t(i) * C + c];
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < C; ++c) {
        out[std::size_t(x) * C + c] = std::uint8_t((acc[c] * inv + (std::uint64_t(1) << 31)) >> 32);
        if (x + 1 < w)
          acc[c] += std::uint32_t(padded[std::size_t(x + 2 * r + 1) * C + c]) - padded[std::size_t(x) * C + c];
      }
    }
  }
}

// One vertical box pass: every column at once, row after row.
template <int C>
void boxV(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int srcStride, int dstStride, int r,
          TileMode tile, std::vector<std::uint32_t>& acc, const std::vector<std::uint8_t>& zeros) {
  const std::size_t n = std::size_t(w) * C;
  acc.assign(n, 0);
  const std::uint64_t inv = (std::uint64_t(1) << 32) / std::uint64_t(2 * r + 1);
  auto rowAt = [&](int y) -> const std::uint8_t* {
    if (y < 0) return tile == TileMode::clamp ? src : zeros.data();
    if (y >= h) return tile == TileMode::clamp ? src + std::size_t(h - 1) * srcStride : zeros.data();
    return src + std::size_t(y) * srcStride;
  };
  for (int i = -r; i <= r; ++i) {
    const std::uint8_t* row = rowAt(i);
    for (std::size_t k = 0; k < n; ++k) acc[k] += row[k];
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    for (std::size_t k = 0; k < n; ++k) out[k] = std::uint8_t((acc[k] * inv + (std::uint64_t(1) << 31)) >> 32);
    if (y + 1 == h) break;
    const std::uint8_t* add = rowAt(y + r + 1);
    const std::uint8_t* sub = rowAt(y - r);
    for (std::size_t k = 0; k < n; ++k) acc[k] += std::uint32_t(add[k]) - sub[k];
  }
}

template <int C>
void blur(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile) {
  const int tightStride = w * C;
  std::vector<std::uint8_t> tmp(std::size_t(tightStride) * h);
  std::vector<std::uint8_t> padded;
  if (sx >= 0.3) {
    int sizes[3];
    boxSizes(sx, sizes);
    // data → tmp → data → tmp, then back to data.
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (sizes[0] - 1) / 2, tile, padded);
    boxH<C>(tmp.data(), data, w, h, tightStride, stride, (sizes[1] - 1) / 2, tile, padded);
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (sizes[2] - 1) / 2, tile, padded);
    for (int y = 0; y < h; ++y)
      std::memcpy(data + std::size_t(y) * stride, tmp.data() + std::size_t(y) * tightStride, tightStride);
  }
  if (sy >= 0.3) {
    int sizes[3];
    boxSizes(sy, sizes);
    std::vector<std::uint32_t> acc;
    std::vector<std::uint8_t> zeros(std::size_t(tightStride), 0);
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (sizes[0] - 1) / 2, tile, acc, zeros);
    boxV<C>(tmp.data(), data, w, h, tightStride, stride, (sizes[1] - 1) / 2, tile, acc, zeros);
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (sizes[2] - 1) / 2, tile, acc, zeros);
    for (int y = 0; y < h; ++y)
      std::memcpy(data + std::size_t(y) * stride, tmp.data() + std::size_t(y) * tightStride, tightStride);
  }
}

// Lerp of two ARGB32 pixels with weight w/256 on b, two channels per
// 32-bit lane pair at once (each product stays within its 16-bit lane).
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t lo = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  std::uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
  return lo | hi;
}

template <int C>
void shrink(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh,
            int dstStride) {
  if (f == 1) {
    for (int y = 0; y < h; ++y) std::memcpy(dst + std::size_t(y) * dstStride, src + std::size_t(y) * stride, std::size_t(w) * C);
    return;
  }
  if constexpr (C == 4) {
    // Block sums in 16-bit lanes: at most 8×8 pixels × 255 fits.
    std::vector<std::uint32_t> lo(static_cast<std::size_t>(sw)), hi(static_cast<std::size_t>(sw));
    for (int y = 0; y < sh; ++y) {
      std::fill(lo.begin(), lo.end(), 0u);
      std::fill(hi.begin(), hi.end(), 0u);
      int y0 = y * f, y1 = std::min(h, y0 + f);
      for (int yy = y0; yy < y1; ++yy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(yy) * stride);
        for (int bx = 0; bx < sw; ++bx) {
          std::uint32_t l = 0, hh = 0;
          int xEnd = std::min(w, (bx + 1) * f);
          for (int x = bx * f; x < xEnd; ++x) {
            l += row[x] & 0x00FF00FFu;
            hh += (row[x] >> 8) & 0x00FF00FFu;
          }
          lo[bx] += l;
          hi[bx] += hh;
        }
      }
      auto* out = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * dstStride);
      for (int x = 0; x < sw; ++x) {
        std::uint32_t n = std::uint32_t((std::min(w, (x + 1) * f) - x * f) * (y1 - y0));
        auto avg = [n](std::uint32_t v) { return (v + n / 2) / n; };
        out[x] = (avg(hi[x] >> 16) << 24) | (avg(lo[x] >> 16) << 16) | (avg(hi[x] & 0xFFFF) << 8) | avg(lo[x] & 0xFFFF);
      }
    }
    return;
  }
  std::vector<std::uint32_t> acc(std::size_t(sw) * C);
  for (int y = 0; y < sh; ++y) {
    std::fill(acc.begin(), acc.end(), 0u);
    int y0 = y * f, y1 = std::min(h, y0 + f);
    for (int yy = y0; yy < y1; ++yy) {
      const std::uint8_t* row = src + std::size_t(yy) * stride;
      for (int bx = 0; bx < sw; ++bx) {
        std::uint32_t* a = &acc[std::size_t(bx) * C];
        int xEnd = std::min(w, (bx + 1) * f);
        for (int x = bx * f; x < xEnd; ++x) {
          const std::uint8_t* p = row + std::size_t(x) * C;
          for (int c = 0; c < C; ++c) a[c] += p[c];
        }
      }
    }
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    for (int x = 0; x < sw; ++x) {
      std::uint32_t n = std::uint32_t((std::min(w, (x + 1) * f) - x * f) * (y1 - y0));
      for (int c = 0; c < C; ++c) out[std::size_t(x) * C + c] = std::uint8_t((acc[std::size_t(x) * C + c] + n / 2) / n);
    }
  }
}

// Bilinear enlargement by `f` (sample centres aligned), one small row pair
// at a time: rows are first widened, then blended vertically.
template <int C>
void grow(const std::uint8_t* src, int sw, int sh, int srcStride, int f, std::uint8_t* dst, int w, int h,
          int stride) {
  std::vector<int> x0(static_cast<std::size_t>(w)), wx(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    double sxf = std::clamp((x + 0.5) / f - 0.5, 0.0, double(sw - 1));
    x0[x] = int(sxf);
    wx[x] = int((sxf - x0[x]) * 256);
  }
  // Widened rows keep 8 bits per channel: ARGB32 words, or A8 bytes.
  using Px = std::conditional_t<C == 4, std::uint32_t, std::uint8_t>;
  std::vector<Px> wideA(static_cast<std::size_t>(w)), wideB(static_cast<std::size_t>(w));
  auto widen = [&](int row, std::vector<Px>& out) {
    const Px* r = reinterpret_cast<const Px*>(src + std::size_t(row) * srcStride);
    for (int x = 0; x < w; ++x) {
      Px a = r[x0[x]], b = r[std::min(sw - 1, x0[x] + 1)];
      if constexpr (C == 4) {
        out[x] = lerpPixel(a, b, std::uint32_t(wx[x]));
      } else {
        out[x] = Px((a * (256 - wx[x]) + b * wx[x] + 128) >> 8);
      }
    }
  };
  int haveA = -1, haveB = -1;
  for (int y = 0; y < h; ++y) {
    double syf = std::clamp((y + 0.5) / f - 0.5, 0.0, double(sh - 1));
    int ya = int(syf), yb = std::min(sh - 1, ya + 1);
    std::uint32_t wy = std::uint32_t((syf - ya) * 256);
    if (haveA != ya) {
      if (haveB == ya) {
        std::swap(wideA, wideB);
        haveB = -1;
      } else {
        widen(ya, wideA);
      }
      haveA = ya;
    }
    if (haveB != yb) {
      widen(yb, wideB);
      haveB = yb;
    }
    Px* out = reinterpret_cast<Px*>(dst + std::size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      if constexpr (C == 4) {
        out[x] = lerpPixel(wideA[x], wideB[x], wy);
      } else {
        out[x] = Px((wideA[x] * (256 - wy) + wideB[x] * wy + 128) >> 8);
      }
    }
  }
}

template <int C>
void blurScaled(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile) {
  int f = blurReduction(sx, sy, w, h);
  if (f == 1) {
    blur<C>(data, w, h, stride, sx, sy, tile);
    return;
  }
  int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  std::vector<std::uint8_t> small(std::size_t(sw) * sh * C);
  shrink<C>(data, w, h, stride, f, small.data(), sw, sh, sw * C);
  blur<C>(small.data(), sw, sh, sw * C, sx / f, sy / f, tile);
  grow<C>(small.data(), sw, sh, sw * C, f, data, w, h, stride);
}

}  // namespace

void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, TileMode tile) {
  if (!data || width <= 0 || height <= 0) return;
  if (channels == 4) {
    blurScaled<4>(data, width, height, stride, sigmaX, sigmaY, tile);
  } else {
    blurScaled<1>(data, width, height, stride, sigmaX, sigmaY, tile);
  }
}

int blurMargin(double sigma) { return sigma <= 0 ? 0 : int(std::ceil(3 * sigma)); }

int blurReduction(double sigmaX, double sigmaY, int width, int height) {
  // The reduced σ stays at 2.5 or more, the copy at least 4 pixels a side.
  double s = sigmaX >= 0.3 && sigmaY >= 0.3 ? std::min(sigmaX, sigmaY) : std::max(sigmaX, sigmaY);
  int f = 1;
  while (f < 8 && s / (f * 2) >= 2.5 && width / (f * 2) >= 4 && height / (f * 2) >= 4) f *= 2;
  return f;
}

void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, TileMode tile, std::uint8_t* dst, int dstStride) {
  if (!src || width <= 0 || height <= 0) return;
  int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
  if (channels == 4) {
    shrink<4>(src, width, height, srcStride, factor, dst, sw, sh, dstStride);
    blur<4>(dst, sw, sh, dstStride, sigmaX / factor, sigmaY / factor, tile);
  } else {
    shrink<1>(src, width, height, srcStride, factor, dst, sw, sh, dstStride);
    blur<1>(dst, sw, sh, dstStride, sigmaX / factor, sigmaY / factor, tile);
  }
}

void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride) {
  int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
  if (channels == 4) {
    grow<4>(src, sw, sh, srcStride, factor, dst, width, height, dstStride);
  } else {
    grow<1>(src, sw, sh, srcStride, factor, dst, width, height, dstStride);
  }
}

}  // namespace blur_before
