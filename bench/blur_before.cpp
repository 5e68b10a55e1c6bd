// The blur as the engine ran it before its box passes and row widening
// worked on vectors of pixels (reduction and enlargement already did): kept
// here, unchanged, so the benchmarks measure the new code against it in the
// same run.
#include "blur_before.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace blur_before {
using engine::BlurKernels;
using engine::BlurWindow;
using engine::TileMode;
namespace {

// Reduced copies go down to 1/16 (block sums of 16 × 16 pixels still fit
// 16 bits a channel) while the blur left to run on them keeps this sigma.
constexpr int kMaxReduction = 16;
constexpr double kMinReducedSigma = 1.5;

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

// Vector types where the compiler has them (GCC, clang, MinGW): 16 bytes,
// or 16 bytes widened to 16-bit lanes for sums and weighted mixes.
#if defined(__GNUC__)
#define QUIBS_BLUR_VECTORS 1
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));

inline U8x16 load8(const std::uint8_t* p) {
  U8x16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
#else
#define QUIBS_BLUR_VECTORS 0
#endif

// Lerp of two ARGB32 pixels with weight w/256 on b, two channels per
// 32-bit lane pair at once (each product stays within its 16-bit lane).
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t lo = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  std::uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
  return lo | hi;
}

// The plain reduction: block sums one pixel at a time (ARGB32 in 16-bit
// lanes of two 32-bit words: at most 16×16 pixels × 255 fits).
template <int C>
void shrinkScalar(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh,
                  int dstStride) {
  if constexpr (C == 4) {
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

// Sums of F neighbouring pixels of a row of column sums, averaged over
// `rows` rows: the blocks of one reduced row. Whole blocks of F × F pixels
// divide by a power of two.
template <int C, int F>
void blockAverages(const std::uint16_t* acc, int w, int rows, int sw, std::uint8_t* out) {
  const int whole = w / F;
  if (rows == F) {
    constexpr int shift = F == 2 ? 2 : F == 4 ? 4 : F == 8 ? 6 : 8;
    for (int bx = 0; bx < whole; ++bx) {
      const std::uint16_t* a = acc + std::size_t(bx) * F * C;
      for (int c = 0; c < C; ++c) {
        std::uint32_t s = 0;
        for (int k = 0; k < F; ++k) s += a[k * C + c];
        out[std::size_t(bx) * C + c] = std::uint8_t((s + (1u << (shift - 1))) >> shift);
      }
    }
  } else {
    const std::uint32_t n = std::uint32_t(F * rows);
    for (int bx = 0; bx < whole; ++bx) {
      const std::uint16_t* a = acc + std::size_t(bx) * F * C;
      for (int c = 0; c < C; ++c) {
        std::uint32_t s = 0;
        for (int k = 0; k < F; ++k) s += a[k * C + c];
        out[std::size_t(bx) * C + c] = std::uint8_t((s + n / 2) / n);
      }
    }
  }
  // A narrower block at the right edge.
  for (int bx = whole; bx < sw; ++bx) {
    const int x0 = bx * F, cols = w - x0;
    const std::uint32_t n = std::uint32_t(cols * rows);
    for (int c = 0; c < C; ++c) {
      std::uint32_t s = 0;
      for (int k = 0; k < cols; ++k) s += acc[std::size_t(x0 + k) * C + c];
      out[std::size_t(bx) * C + c] = std::uint8_t((s + n / 2) / n);
    }
  }
}

// The vector reduction: the block's rows are summed column by column, 16
// bytes at a time into 16-bit lanes (16 rows × 255 fits), then each block's
// columns are added up.
template <int C>
void shrinkVector(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh,
                  int dstStride) {
#if QUIBS_BLUR_VECTORS
  const std::size_t n = std::size_t(w) * C;
  std::vector<std::uint16_t> acc(n);
  for (int y = 0; y < sh; ++y) {
    const int y0 = y * f, y1 = std::min(h, y0 + f);
    std::fill(acc.begin(), acc.end(), std::uint16_t(0));
    for (int yy = y0; yy < y1; ++yy) {
      const std::uint8_t* row = src + std::size_t(yy) * stride;
      std::size_t k = 0;
      for (; k + 16 <= n; k += 16) {
        U16x16 a;
        std::memcpy(&a, &acc[k], sizeof a);
        a += __builtin_convertvector(load8(row + k), U16x16);
        std::memcpy(&acc[k], &a, sizeof a);
      }
      for (; k < n; ++k) acc[k] = std::uint16_t(acc[k] + row[k]);
    }
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    const int rows = y1 - y0;
    switch (f) {
      case 2: blockAverages<C, 2>(acc.data(), w, rows, sw, out); break;
      case 4: blockAverages<C, 4>(acc.data(), w, rows, sw, out); break;
      case 8: blockAverages<C, 8>(acc.data(), w, rows, sw, out); break;
      default: blockAverages<C, 16>(acc.data(), w, rows, sw, out); break;
    }
  }
#else
  shrinkScalar<C>(src, w, h, stride, f, dst, sw, sh, dstStride);
#endif
}

template <int C>
void shrink(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh,
            int dstStride, BlurKernels kernels) {
  if (f == 1) {
    for (int y = 0; y < h; ++y) std::memcpy(dst + std::size_t(y) * dstStride, src + std::size_t(y) * stride, std::size_t(w) * C);
    return;
  }
  if (kernels == BlurKernels::vector) {
    shrinkVector<C>(src, w, h, stride, f, dst, sw, sh, dstStride);
  } else {
    shrinkScalar<C>(src, w, h, stride, f, dst, sw, sh, dstStride);
  }
}

// out = a + (b - a) × wy/256 over `n` bytes: ARGB32 channels truncate (as
// lerpPixel does), A8 rounds.
template <int C>
void mixRows(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t wy, std::uint8_t* out, std::size_t n,
             BlurKernels kernels) {
  std::size_t k = 0;
#if QUIBS_BLUR_VECTORS
  if (kernels == BlurKernels::vector) {
    // a × (256 − w) + b × w stays within 255 × 256: 16-bit lanes suffice.
    const U16x16 wa = U16x16{} + std::uint16_t(256 - wy), wb = U16x16{} + std::uint16_t(wy);
    const U16x16 round = U16x16{} + std::uint16_t(C == 4 ? 0 : 128);
    for (; k + 16 <= n; k += 16) {
      U16x16 va = __builtin_convertvector(load8(a + k), U16x16);
      U16x16 vb = __builtin_convertvector(load8(b + k), U16x16);
      U8x16 r = __builtin_convertvector((va * wa + vb * wb + round) >> 8, U8x16);
      std::memcpy(out + k, &r, sizeof r);
    }
  }
#else
  (void)kernels;
#endif
  if constexpr (C == 4) {
    for (; k < n; k += 4) {
      std::uint32_t pa, pb;
      std::memcpy(&pa, a + k, 4);
      std::memcpy(&pb, b + k, 4);
      std::uint32_t r = lerpPixel(pa, pb, wy);
      std::memcpy(out + k, &r, 4);
    }
  } else {
    for (; k < n; ++k) out[k] = std::uint8_t((a[k] * (256 - wy) + b[k] * wy + 128) >> 8);
  }
}

// Puts `n` pixels of `row` into `dst` as far as `coverage` says: runs of
// full coverage are copied, runs of none skipped, the edge in between mixed
// (dst = row × m + dst × (1 − m), rounded).
template <int C>
void coverRow(const std::uint8_t* row, const std::uint8_t* coverage, int n, std::uint8_t* dst) {
  int x = 0;
  while (x < n) {
    std::uint8_t m = coverage[x];
    int end = x + 1;
    if (m == 255 || m == 0) {
      while (end + 8 <= n) {
        std::uint64_t eight;
        std::memcpy(&eight, coverage + end, 8);
        if (eight != (m == 255 ? ~std::uint64_t(0) : 0)) break;
        end += 8;
      }
      while (end < n && coverage[end] == m) ++end;
      if (m == 255) std::memcpy(dst + std::size_t(x) * C, row + std::size_t(x) * C, std::size_t(end - x) * C);
      x = end;
      continue;
    }
    for (int c = 0; c < C; ++c) {
      std::size_t i = std::size_t(x) * C + c;
      std::uint32_t t = row[i] * m + dst[i] * (255u - m) + 128;
      dst[i] = std::uint8_t((t + (t >> 8)) >> 8);
    }
    x = end;
  }
}

// Bilinear enlargement by `f` (sample centres aligned) of the window of the
// full-size frame, one reduced row pair at a time: reduced rows are first
// widened across the window, then each output row mixes the two around it.
template <int C>
void grow(const std::uint8_t* src, int sw, int sh, int srcStride, int f, BlurWindow win, std::uint8_t* dst,
          int stride, const std::uint8_t* coverage, int coverageStride, BlurKernels kernels) {
  const int ww = win.x1 - win.x0;
  if (ww <= 0 || win.y1 <= win.y0) return;
  const std::size_t rowBytes = std::size_t(ww) * C;
  std::vector<std::uint8_t> mixed(coverage ? rowBytes : 0);
  if (f == 1) {
    for (int y = win.y0; y < win.y1; ++y) {
      const std::uint8_t* in = src + std::size_t(y) * srcStride + std::size_t(win.x0) * C;
      std::uint8_t* out = dst + std::size_t(y - win.y0) * stride;
      if (coverage) {
        coverRow<C>(in, coverage + std::size_t(y - win.y0) * coverageStride, ww, out);
      } else {
        std::memcpy(out, in, rowBytes);
      }
    }
    return;
  }
  std::vector<int> x0(static_cast<std::size_t>(ww)), wx(static_cast<std::size_t>(ww));
  for (int i = 0; i < ww; ++i) {
    double sxf = std::clamp((win.x0 + i + 0.5) / f - 0.5, 0.0, double(sw - 1));
    x0[i] = int(sxf);
    wx[i] = int((sxf - x0[i]) * 256);
  }
  // Widened rows keep 8 bits per channel: ARGB32 words, or A8 bytes.
  std::vector<std::uint8_t> wideA(rowBytes), wideB(rowBytes);
  auto widen = [&](int row, std::vector<std::uint8_t>& out) {
    const std::uint8_t* r = src + std::size_t(row) * srcStride;
    for (int i = 0; i < ww; ++i) {
      const int xa = x0[i], xb = std::min(sw - 1, x0[i] + 1);
      if constexpr (C == 4) {
        std::uint32_t a, b;
        std::memcpy(&a, r + std::size_t(xa) * 4, 4);
        std::memcpy(&b, r + std::size_t(xb) * 4, 4);
        std::uint32_t v = lerpPixel(a, b, std::uint32_t(wx[i]));
        std::memcpy(out.data() + std::size_t(i) * 4, &v, 4);
      } else {
        out[i] = std::uint8_t((r[xa] * (256 - wx[i]) + r[xb] * wx[i] + 128) >> 8);
      }
    }
  };
  int haveA = -1, haveB = -1;
  for (int y = win.y0; y < win.y1; ++y) {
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
    std::uint8_t* out = dst + std::size_t(y - win.y0) * stride;
    if (coverage) {
      mixRows<C>(wideA.data(), wideB.data(), wy, mixed.data(), rowBytes, kernels);
      coverRow<C>(mixed.data(), coverage + std::size_t(y - win.y0) * coverageStride, ww, out);
    } else {
      mixRows<C>(wideA.data(), wideB.data(), wy, out, rowBytes, kernels);
    }
  }
}

template <int C>
void blurScaled(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile,
                BlurKernels kernels) {
  int f = blurReduction(sx, sy, w, h);
  if (f == 1) {
    blur<C>(data, w, h, stride, sx, sy, tile);
    return;
  }
  int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  std::vector<std::uint8_t> small(std::size_t(sw) * sh * C);
  shrink<C>(data, w, h, stride, f, small.data(), sw, sh, sw * C, kernels);
  blur<C>(small.data(), sw, sh, sw * C, reducedSigma(sx, f), reducedSigma(sy, f), tile);
  grow<C>(small.data(), sw, sh, sw * C, f, {0, 0, w, h}, data, stride, nullptr, 0, kernels);
}

}  // namespace

void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, TileMode tile, BlurKernels kernels) {
  if (!data || width <= 0 || height <= 0) return;
  if (channels == 4) {
    blurScaled<4>(data, width, height, stride, sigmaX, sigmaY, tile, kernels);
  } else {
    blurScaled<1>(data, width, height, stride, sigmaX, sigmaY, tile, kernels);
  }
}

int blurMargin(double sigma) { return sigma <= 0 ? 0 : int(std::ceil(3 * sigma)); }

int blurReduction(double sigmaX, double sigmaY, int width, int height) {
  double s = sigmaX >= 0.3 && sigmaY >= 0.3 ? std::min(sigmaX, sigmaY) : std::max(sigmaX, sigmaY);
  int f = 1;
  while (f < kMaxReduction && s / (f * 2) >= kMinReducedSigma && width / (f * 2) >= 4 && height / (f * 2) >= 4)
    f *= 2;
  return f;
}

double reducedSigma(double sigma, int factor) {
  if (sigma < 0.3) return 0;
  if (factor <= 1) return sigma;
  // Block averages spread by (f² − 1)/12 and the bilinear enlargement by
  // about f²/6 (variances, in full-size pixels); the blur adds the rest.
  const double f2 = double(factor) * factor;
  const double rest = sigma * sigma - (f2 - 1) / 12 - f2 / 6;
  return std::sqrt(std::max(rest, sigma * sigma / 4)) / factor;
}

void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, TileMode tile, std::uint8_t* dst, int dstStride,
                   BlurKernels kernels) {
  if (!src || width <= 0 || height <= 0) return;
  int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
  double rx = reducedSigma(sigmaX, factor), ry = reducedSigma(sigmaY, factor);
  if (channels == 4) {
    shrink<4>(src, width, height, srcStride, factor, dst, sw, sh, dstStride, kernels);
    blur<4>(dst, sw, sh, dstStride, rx, ry, tile);
  } else {
    shrink<1>(src, width, height, srcStride, factor, dst, sw, sh, dstStride, kernels);
    blur<1>(dst, sw, sh, dstStride, rx, ry, tile);
  }
}

void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride, BlurKernels kernels) {
  blur_before::enlargeInto(src, srcStride, channels, factor, width, height, {0, 0, width, height}, dst, dstStride, nullptr, 0,
              kernels);
}

void enlargeInto(const std::uint8_t* src, int srcStride, int channels, int factor, int width, int height,
                 BlurWindow window, std::uint8_t* dst, int dstStride, const std::uint8_t* coverage,
                 int coverageStride, BlurKernels kernels) {
  if (!src || !dst || width <= 0 || height <= 0) return;
  window.x0 = std::max(window.x0, 0);
  window.y0 = std::max(window.y0, 0);
  window.x1 = std::min(window.x1, width);
  window.y1 = std::min(window.y1, height);
  int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
  if (channels == 4) {
    grow<4>(src, sw, sh, srcStride, factor, window, dst, dstStride, coverage, coverageStride, kernels);
  } else {
    grow<1>(src, sw, sh, srcStride, factor, window, dst, dstStride, coverage, coverageStride, kernels);
  }
}

}  // namespace blur_before
