// The blur as the engine ran it before its kernels were written for both
// 16- and 32-byte vectors (AVX2, chosen at run time): every per-pixel step
// on 16-byte vectors. Kept here, unchanged, so the benchmarks measure the
// new code against it in the same run.
#include "blur_before.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__GNUC__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Vector types where the compiler has them (GCC, clang, MinGW): 16 bytes,
// or 16 bytes widened to 16-bit lanes for sums and weighted mixes.
#if defined(__GNUC__)
#define QUIBS_BLUR_VECTORS 1
// 32-byte vectors pass between these file-local helpers, which are inlined:
// the note that such arguments pass differently with AVX concerns no one.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));

inline U8x16 load8(const std::uint8_t* p) {
  U8x16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline U16x16 widen8(const std::uint8_t* p) { return __builtin_convertvector(load8(p), U16x16); }
inline void store8(std::uint8_t* p, U8x16 v) { std::memcpy(p, &v, sizeof v); }
#else
#define QUIBS_BLUR_VECTORS 0
#endif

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

// The vector box passes keep a box's sum in 16-bit lanes (255 × its width
// fits for widths up to 255) and divide it by the width n = 2r + 1, rounded
// to the nearest as the plain passes' 64-bit division does, with the high
// half of a 16-bit product: (sum + r) / n = ((sum + r) × mul >> 16) >> shift,
// with mul = ⌈2^(16 + shift) / n⌉ and the largest shift that keeps mul in 16
// bits. That is exact for every sum up to widths of 201 (checked for each
// width); wider boxes run plain.
constexpr int kMaxVectorBox = 201;

#if QUIBS_BLUR_VECTORS
struct BoxDivisor {
  std::uint16_t rounding = 0, mul = 0;
  int shift = 0;
};

BoxDivisor boxDivisor(int r) {
  const std::uint64_t n = 2 * std::uint64_t(r) + 1;
  int shift = 0;
  while (((std::uint64_t(1) << (17 + shift)) + n - 1) / n <= 0xFFFF) ++shift;
  return {std::uint16_t(r), std::uint16_t(((std::uint64_t(1) << (16 + shift)) + n - 1) / n), shift};
}

// Sums of 16 bytes' lanes as two halves of eight 16-bit lanes (one SSE
// register each).
typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
typedef std::uint16_t U16x8 __attribute__((vector_size(16)));
struct Sums16 {
  U16x8 lo, hi;
};

inline Sums16 widenHalves(const std::uint8_t* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero = _mm_setzero_si128();
  return {(U16x8)_mm_unpacklo_epi8(v, zero), (U16x8)_mm_unpackhi_epi8(v, zero)};
#else
  U8x8 lo, hi;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 8, 8);
  return {__builtin_convertvector(lo, U16x8), __builtin_convertvector(hi, U16x8)};
#endif
}

inline U16x8 mulHigh(U16x8 x, U16x8 m) {
#if defined(__SSE2__)
  return (U16x8)_mm_mulhi_epu16((__m128i)x, (__m128i)m);
#else
  typedef std::uint32_t U32x8 __attribute__((vector_size(32)));
  return __builtin_convertvector((__builtin_convertvector(x, U32x8) * __builtin_convertvector(m, U32x8)) >> 16, U16x8);
#endif
}

// The divisor spread over lanes.
struct BoxLanes {
  U16x8 rounding, mul;
  int shift;
  explicit BoxLanes(const BoxDivisor& d)
      : rounding(U16x8{} + d.rounding), mul(U16x8{} + d.mul), shift(d.shift) {}
};

// Two halves of lanes that hold bytes (at most 255) stored as 16 bytes.
inline void storeHalves(std::uint8_t* p, U16x8 lo, U16x8 hi) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16((__m128i)lo, (__m128i)hi));
#else
  const U8x8 a = __builtin_convertvector(lo, U8x8), b = __builtin_convertvector(hi, U8x8);
  std::memcpy(p, &a, 8);
  std::memcpy(p + 8, &b, 8);
#endif
}

// The 16 sums divided and stored as 16 bytes.
inline void storeBoxes(std::uint8_t* p, const Sums16& s, const BoxLanes& d) {
  storeHalves(p, mulHigh(s.lo + d.rounding, d.mul) >> d.shift, mulHigh(s.hi + d.rounding, d.mul) >> d.shift);
}

inline std::uint8_t divideBox(std::uint32_t sum, const BoxDivisor& d) {
  return std::uint8_t((((sum + d.rounding) * d.mul) >> 16) >> d.shift);
}

// The three horizontal passes, on groups of rows at once: 16 / C rows are
// interleaved so that one vector holds pixel x of every row of the group,
// and the sliding sums run along those vectors. Edges are padding vectors
// (the edge pixel for clamp, zero for decal) refilled before each pass.
template <int C>
void boxHVector(std::uint8_t* data, int w, int h, int stride, const int radii[3], TileMode tile,
                std::vector<std::uint8_t>& a, std::vector<std::uint8_t>& b) {
  constexpr int G = 16 / C;
  const int pad = std::max({radii[0], radii[1], radii[2]}) + 1;
  const std::size_t len = std::size_t(w) + 2 * std::size_t(pad);
  a.resize(len * 16);
  b.resize(len * 16);
  for (int y0 = 0; y0 < h; y0 += G) {
    const int rows = std::min(G, h - y0);
    // Lanes of missing rows (the last group) repeat its last row.
    for (int g = 0; g < G; ++g) {
      const std::uint8_t* row = data + std::size_t(y0 + std::min(g, rows - 1)) * stride;
      std::uint8_t* lane = a.data() + std::size_t(pad) * 16 + std::size_t(g) * C;
      for (int x = 0; x < w; ++x) std::memcpy(lane + std::size_t(x) * 16, row + std::size_t(x) * C, C);
    }
    for (int pass = 0; pass < 3; ++pass) {
      const int r = radii[pass];
      if (r == 0) continue;  // a box of one pixel changes nothing
      std::uint8_t* in = a.data() + std::size_t(pad) * 16;  // pixel 0
      std::uint8_t* out = b.data() + std::size_t(pad) * 16;
      std::uint8_t left[16] = {}, right[16] = {};
      if (tile == TileMode::clamp) {
        std::memcpy(left, in, 16);
        std::memcpy(right, in + std::size_t(w - 1) * 16, 16);
      }
      for (int i = 1; i <= r + 1; ++i) {
        std::memcpy(in - std::ptrdiff_t(i) * 16, left, 16);
        std::memcpy(in + std::size_t(w - 1 + i) * 16, right, 16);
      }
      Sums16 sum{};
      for (int i = -r; i <= r; ++i) {
        const Sums16 v = widenHalves(in + std::ptrdiff_t(i) * 16);
        sum.lo += v.lo;
        sum.hi += v.hi;
      }
      const BoxLanes divisor(boxDivisor(r));
      for (int x = 0; x < w; ++x) {
        storeBoxes(out + std::size_t(x) * 16, sum, divisor);
        const Sums16 add = widenHalves(in + std::ptrdiff_t(x + r + 1) * 16);
        const Sums16 sub = widenHalves(in + std::ptrdiff_t(x - r) * 16);
        sum.lo += add.lo - sub.lo;
        sum.hi += add.hi - sub.hi;
      }
      std::swap(a, b);
    }
    for (int g = 0; g < rows; ++g) {
      std::uint8_t* row = data + std::size_t(y0 + g) * stride;
      const std::uint8_t* lane = a.data() + std::size_t(pad) * 16 + std::size_t(g) * C;
      for (int x = 0; x < w; ++x) std::memcpy(row + std::size_t(x) * C, lane + std::size_t(x) * 16, C);
    }
  }
}

// One vertical pass, 16 bytes of a row at a time: the columns' sums are
// 16-bit lanes kept across rows.
void boxVVector(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, int h, int srcStride, int dstStride,
                int r, TileMode tile, std::vector<std::uint16_t>& sumsKept, const std::vector<std::uint8_t>& zeros) {
  if (r == 0) {  // a box of one pixel changes nothing
    for (int y = 0; y < h; ++y) std::memcpy(dst + std::size_t(y) * dstStride, src + std::size_t(y) * srcStride, n);
    return;
  }
  sumsKept.assign(n, 0);
  std::uint16_t* const sums = sumsKept.data();
  const BoxDivisor divisor = boxDivisor(r);
  const BoxLanes lanes(divisor);
  auto rowAt = [&](int y) -> const std::uint8_t* {
    if (y < 0) return tile == TileMode::clamp ? src : zeros.data();
    if (y >= h) return tile == TileMode::clamp ? src + std::size_t(h - 1) * srcStride : zeros.data();
    return src + std::size_t(y) * srcStride;
  };
  for (int i = -r; i <= r; ++i) {
    const std::uint8_t* row = rowAt(i);
    for (std::size_t k = 0; k < n; ++k) sums[k] = std::uint16_t(sums[k] + row[k]);
  }
  // Each row: the sums divided out, then moved down a row.
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    const bool last = y + 1 == h;
    const std::uint8_t* add = last ? zeros.data() : rowAt(y + r + 1);
    const std::uint8_t* sub = last ? zeros.data() : rowAt(y - r);
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16) {
      Sums16 v;
      std::memcpy(&v.lo, &sums[k], 16);
      std::memcpy(&v.hi, &sums[k + 8], 16);
      storeBoxes(out + k, v, lanes);
      const Sums16 plus = widenHalves(add + k), minus = widenHalves(sub + k);
      v.lo += plus.lo - minus.lo;
      v.hi += plus.hi - minus.hi;
      std::memcpy(&sums[k], &v.lo, 16);
      std::memcpy(&sums[k + 8], &v.hi, 16);
    }
    for (; k < n; ++k) {
      out[k] = divideBox(sums[k], divisor);
      sums[k] = std::uint16_t(sums[k] + add[k] - sub[k]);
    }
  }
}
#endif

// Working memory of the vector blur, kept per thread between blurs (a
// frame's blurs want the same sizes again, and fresh pages cost as much as
// the work on them); given back when a blur needed more than kKeptScratch.
struct Scratch {
  std::vector<std::uint8_t> a, b, zeros, reduced;
  std::vector<std::uint16_t> sums;
  std::size_t bytes() const { return a.capacity() + b.capacity() + zeros.capacity() + reduced.capacity() + 2 * sums.capacity(); }
};
constexpr std::size_t kKeptScratch = std::size_t(16) << 20;

Scratch& scratch() {
  thread_local Scratch kept;
  return kept;
}

void releaseLargeScratch() {
  Scratch& s = scratch();
  if (s.bytes() > kKeptScratch) s = Scratch{};
}

template <int C>
void blur(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile, BlurKernels kernels) {
  bool blurX = sx >= 0.3, blurY = sy >= 0.3;
  if (!blurX && !blurY) return;
  int xSizes[3] = {1, 1, 1}, ySizes[3] = {1, 1, 1};
  if (blurX) boxSizes(sx, xSizes);
  if (blurY) boxSizes(sy, ySizes);
  const int tightStride = w * C;
  const std::size_t n = std::size_t(tightStride);
#if QUIBS_BLUR_VECTORS
  if (kernels == BlurKernels::vector) {
    Scratch& work = scratch();
    auto fits = [](const int sizes[3]) { return std::max({sizes[0], sizes[1], sizes[2]}) <= kMaxVectorBox; };
    if (blurX && fits(xSizes)) {
      const int radii[3] = {(xSizes[0] - 1) / 2, (xSizes[1] - 1) / 2, (xSizes[2] - 1) / 2};
      boxHVector<C>(data, w, h, stride, radii, tile, work.a, work.b);
      blurX = false;
    }
    if (blurY && fits(ySizes)) {
      // data → a → b → data: nothing to copy back.
      work.a.resize(n * h);
      work.b.resize(n * h);
      work.zeros.assign(n, 0);
      boxVVector(data, work.a.data(), n, h, stride, tightStride, (ySizes[0] - 1) / 2, tile, work.sums, work.zeros);
      boxVVector(work.a.data(), work.b.data(), n, h, tightStride, tightStride, (ySizes[1] - 1) / 2, tile, work.sums,
                 work.zeros);
      boxVVector(work.b.data(), data, n, h, tightStride, stride, (ySizes[2] - 1) / 2, tile, work.sums, work.zeros);
      blurY = false;
    }
    if (!blurX && !blurY) return;
  }
#else
  (void)kernels;
#endif
  std::vector<std::uint8_t> tmp(n * h);
  std::vector<std::uint8_t> zeros(n, 0);
  if (blurX) {
    // data → tmp → data → tmp, then back to data.
    std::vector<std::uint8_t> padded;
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (xSizes[0] - 1) / 2, tile, padded);
    boxH<C>(tmp.data(), data, w, h, tightStride, stride, (xSizes[1] - 1) / 2, tile, padded);
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (xSizes[2] - 1) / 2, tile, padded);
    for (int y = 0; y < h; ++y)
      std::memcpy(data + std::size_t(y) * stride, tmp.data() + std::size_t(y) * tightStride, tightStride);
  }
  if (blurY) {
    std::vector<std::uint32_t> acc;
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (ySizes[0] - 1) / 2, tile, acc, zeros);
    boxV<C>(tmp.data(), data, w, h, tightStride, stride, (ySizes[1] - 1) / 2, tile, acc, zeros);
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (ySizes[2] - 1) / 2, tile, acc, zeros);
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
    int bx = 0;
    if constexpr (C == 4 && std::endian::native == std::endian::little) {
      // An ARGB32 pixel's four sums are one 64-bit word (16-bit fields that
      // stay below 2^16), so a block's columns add up a word at a time.
      constexpr std::uint64_t kFields = 0x0001000100010001ull;
      for (; bx < whole; ++bx) {
        std::uint64_t sum = 0;
        for (int k = 0; k < F; ++k) {
          std::uint64_t column;
          std::memcpy(&column, acc + (std::size_t(bx) * F + k) * 4, 8);
          sum += column;
        }
        std::uint64_t v = ((sum + kFields * (1u << (shift - 1))) >> shift) & 0x00FF00FF00FF00FFull;
        v |= v >> 8;
        const std::uint32_t px = std::uint32_t((v & 0xFFFF) | ((v >> 16) & 0xFFFF0000u));
        std::memcpy(out + std::size_t(bx) * 4, &px, 4);
      }
    }
    for (; bx < whole; ++bx) {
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

#if QUIBS_BLUR_VECTORS
typedef std::uint64_t U64x2 __attribute__((vector_size(16)));

// Halving ARGB32 (the reduction of small blurs), two rows in one go: 16
// bytes of each row are two 64-bit lanes of two pixels; the channels
// spread into 16-bit fields (even channels, odd channels) and the lane's two
// pixels and the two rows are added, so each lane holds one 2 × 2 block's
// sums, which are rounded and put back together.
void halveRowsARGB(const std::uint8_t* a, const std::uint8_t* b, int w, std::uint8_t* out) {
  const std::uint64_t even = 0x00FF00FF00FF00FFull;
  const int pairs = w / 2;
  int i = 0;
  for (; i + 2 <= pairs; i += 2) {
    U64x2 va, vb;
    std::memcpy(&va, a + std::size_t(i) * 8, sizeof va);
    std::memcpy(&vb, b + std::size_t(i) * 8, sizeof vb);
    U64x2 lo = (va & even) + (vb & even), hi = ((va >> 8) & even) + ((vb >> 8) & even);
    lo = ((lo + (lo >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    hi = ((hi + (hi >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    const U64x2 px = lo | (hi << 8);
    const std::uint32_t two[2] = {std::uint32_t(px[0]), std::uint32_t(px[1])};
    std::memcpy(out + std::size_t(i) * 4, two, sizeof two);
  }
  if (w % 2) {  // a block of one column
    for (int c = 0; c < 4; ++c)
      out[std::size_t(pairs) * 4 + c] = std::uint8_t((a[std::size_t(w - 1) * 4 + c] + b[std::size_t(w - 1) * 4 + c] + 1) / 2);
  }
  for (; i < pairs; ++i) {
    std::uint64_t va, vb;
    std::memcpy(&va, a + std::size_t(i) * 8, 8);
    std::memcpy(&vb, b + std::size_t(i) * 8, 8);
    std::uint64_t lo = (va & even) + (vb & even), hi = ((va >> 8) & even) + ((vb >> 8) & even);
    lo = ((lo + (lo >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    hi = ((hi + (hi >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    const std::uint32_t px = std::uint32_t(lo | (hi << 8));
    std::memcpy(out + std::size_t(i) * 4, &px, 4);
  }
}
#endif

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
    if constexpr (C == 4) {
      if (f == 2 && y1 - y0 == 2) {
        halveRowsARGB(src + std::size_t(y0) * stride, src + std::size_t(y0 + 1) * stride, w,
                      dst + std::size_t(y) * dstStride);
        continue;
      }
    }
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
  if (kernels == BlurKernels::vector && C == 4 && wy % 64 == 0 && wy < 256) {
    // Truncated, the mix is a chain of halvings: averaging (rounded down)
    // with a or b for each bit of wy from its lowest set bit up gives
    // ⌊(a × (256 − wy) + b × wy) / 256⌋ exactly, in 8-bit lanes. Cheaper
    // than multiplying for up to two halvings (the weights of halving).
    bool towardB[8] = {};
    const int low = wy == 0 ? 8 : __builtin_ctz(wy);
    for (int bit = low + 1; bit < 8; ++bit) towardB[bit] = (wy >> bit) & 1;
    auto halfway = [](U8x16 x, U8x16 y) { return U8x16((x & y) + ((x ^ y) >> 1)); };
    for (; k + 16 <= n; k += 16) {
      const U8x16 va = load8(a + k), vb = load8(b + k);
      U8x16 t = low == 8 ? va : halfway(va, vb);
      for (int bit = low + 1; bit < 8; ++bit) t = halfway(t, towardB[bit] ? vb : va);
      store8(out + k, t);
    }
  }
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

// Two widened ARGB32 rows kept for mixing at several weights (see grow):
// the first row and twice the difference, in 16-bit lanes.
struct MixPair {
#if QUIBS_BLUR_VECTORS && defined(__SSE2__)
  static constexpr bool available = true;
  // Eight 16-bit lanes a vector, 16 bytes of the rows every two vectors.
  std::vector<std::int16_t> base, twiceDiff;
  std::size_t n = 0;

  static __m128i load(const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(std::int16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

  void set(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
    n = bytes;
    const std::size_t lanes = (bytes + 15) / 16 * 16;
    base.resize(lanes);
    twiceDiff.resize(lanes);
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t k = 0; k < bytes; k += 16) {
      std::uint8_t ta[16] = {}, tb[16] = {};
      const std::uint8_t* pa = a + k;
      const std::uint8_t* pb = b + k;
      if (k + 16 > bytes) {  // the last, part vector
        std::memcpy(ta, pa, bytes - k);
        std::memcpy(tb, pb, bytes - k);
        pa = ta;
        pb = tb;
      }
      const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa));
      const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb));
      const __m128i alo = _mm_unpacklo_epi8(va, zero), ahi = _mm_unpackhi_epi8(va, zero);
      store(&base[k], alo);
      store(&base[k + 8], ahi);
      store(&twiceDiff[k], _mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(vb, zero), alo), 1));
      store(&twiceDiff[k + 8], _mm_slli_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(vb, zero), ahi), 1));
    }
  }

  // out = ⌊(a × (256 − w) + b × w) / 256⌋, as lerpPixel.
  void mix(std::uint32_t w, std::uint8_t* out) const {
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w * 128));
    auto mixed = [&](std::size_t k) {
      const __m128i lo = _mm_add_epi16(load(&base[k]), _mm_mulhi_epi16(load(&twiceDiff[k]), weight));
      const __m128i hi = _mm_add_epi16(load(&base[k + 8]), _mm_mulhi_epi16(load(&twiceDiff[k + 8]), weight));
      return _mm_packus_epi16(lo, hi);
    };
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), mixed(k));
    if (k < n) {
      std::uint8_t last[16];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(last), mixed(k));
      std::memcpy(out + k, last, n - k);
    }
  }
#else
  static constexpr bool available = false;
  void set(const std::uint8_t*, const std::uint8_t*, std::size_t) {}
  void mix(std::uint32_t, std::uint8_t*) const {}
#endif
};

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
  std::vector<int> x0(static_cast<std::size_t>(ww)), x1(static_cast<std::size_t>(ww)), wx(static_cast<std::size_t>(ww));
  for (int i = 0; i < ww; ++i) {
    double sxf = std::clamp((win.x0 + i + 0.5) / f - 0.5, 0.0, double(sw - 1));
    x0[i] = int(sxf);
    x1[i] = std::min(sw - 1, x0[i] + 1);
    wx[i] = int((sxf - x0[i]) * 256);
  }
  // Widened rows keep 8 bits per channel: ARGB32 words, or A8 bytes.
  std::vector<std::uint8_t> wideA(rowBytes), wideB(rowBytes);
  // The vector widening takes 16 bytes of the two pixels around each
  // output pixel and their weights, one per byte.
  const bool vectors = QUIBS_BLUR_VECTORS && kernels == BlurKernels::vector;
  std::vector<std::uint16_t> weights(vectors ? rowBytes : 0);
  for (std::size_t k = 0; k < weights.size(); ++k) weights[k] = std::uint16_t(wx[k / C]);
  // Outputs [from, to) of a widened row, each from its two pixels.
  auto widenSpan = [&](const std::uint8_t* r, std::uint8_t* out, int from, int to) {
    int i = from;
#if QUIBS_BLUR_VECTORS
    if (vectors) {
      constexpr int P = 16 / C;
      const U16x16 round = U16x16{} + std::uint16_t(C == 4 ? 0 : 128);
      for (; i + P <= to; i += P) {
        std::uint8_t left[16], right[16];
        for (int k = 0; k < P; ++k) {
          std::memcpy(left + k * C, r + std::size_t(x0[i + k]) * C, C);
          std::memcpy(right + k * C, r + std::size_t(x1[i + k]) * C, C);
        }
        U16x16 wb;
        std::memcpy(&wb, &weights[std::size_t(i) * C], sizeof wb);
        const U16x16 mixed = (widen8(left) * (256 - wb) + widen8(right) * wb + round) >> 8;
        store8(out + std::size_t(i) * C, __builtin_convertvector(mixed, U8x16));
      }
    }
#endif
    for (; i < to; ++i) {
      const int xa = x0[i], xb = x1[i];
      if constexpr (C == 4) {
        std::uint32_t a, b;
        std::memcpy(&a, r + std::size_t(xa) * 4, 4);
        std::memcpy(&b, r + std::size_t(xb) * 4, 4);
        std::uint32_t v = lerpPixel(a, b, std::uint32_t(wx[i]));
        std::memcpy(out + std::size_t(i) * 4, &v, 4);
      } else {
        out[i] = std::uint8_t((r[xa] * (256 - wx[i]) + r[xb] * wx[i] + 128) >> 8);
      }
    }
  };
  // Inside the row the outputs come in runs of f between two neighbouring
  // reduced pixels j and j + 1, at the same f weights in every run (output
  // f·j + f/2 + k is at j + (k + ½)/f). ARGB32 rows take four runs at once:
  // pixels j…j+3 and j+1…j+4 are two vectors, mixed at each weight, and
  // the four results go to their runs. [runFrom, runTo) are those outputs.
  int runFrom = ww, runTo = ww, firstRun = 0;
  if constexpr (C == 4) {
    const int half = f / 2;
    firstRun = win.x0 <= half ? 0 : (win.x0 - half + f - 1) / f;
    int endRun = firstRun;
    while (endRun + 4 <= sw - 1 && f * (endRun + 4) + half <= win.x1) endRun += 4;
    if (vectors && endRun > firstRun) {
      runFrom = f * firstRun + half - win.x0;
      runTo = f * endRun + half - win.x0;
    }
  }
  auto widen = [&](int row, std::vector<std::uint8_t>& wide) {
    const std::uint8_t* r = src + std::size_t(row) * srcStride;
    std::uint8_t* out = wide.data();
    widenSpan(r, out, 0, runFrom);
#if QUIBS_BLUR_VECTORS
    if constexpr (C == 4) {
      for (int j = firstRun, i = runFrom; i < runTo; j += 4, i += 4 * f) {
        const Sums16 a = widenHalves(r + std::size_t(j) * 4), b = widenHalves(r + std::size_t(j + 1) * 4);
        for (int k = 0; k < f; ++k) {
          const std::uint16_t w = std::uint16_t(wx[std::size_t(runFrom + k)]);
          const U16x8 wa = U16x8{} + std::uint16_t(256 - w), wb = U16x8{} + w;
          std::uint8_t mixed[16];
          storeHalves(mixed, (a.lo * wa + b.lo * wb) >> 8, (a.hi * wa + b.hi * wb) >> 8);
          for (int m = 0; m < 4; ++m) std::memcpy(out + std::size_t(i + k + m * f) * 4, mixed + m * 4, 4);
        }
      }
    }
#endif
    widenSpan(r, out, runTo, ww);
  };
  // ARGB32 rows between the same two widened rows differ only in weight:
  // a + ⌊(b − a) × wy / 256⌋ is the truncated mix, and with 2(b − a) kept
  // in signed 16-bit lanes, the high half of its product with 128·wy is
  // that floor; each output row then costs a multiply and an add.
  MixPair pair;
  const bool mixPairs = C == 4 && vectors && MixPair::available;
  int haveA = -1, haveB = -1;
  bool pairReady = false;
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
      pairReady = false;
    }
    if (haveB != yb) {
      widen(yb, wideB);
      haveB = yb;
      pairReady = false;
    }
    std::uint8_t* out = dst + std::size_t(y - win.y0) * stride;
    std::uint8_t* mixInto = coverage ? mixed.data() : out;
    if (mixPairs) {
      if (!pairReady) pair.set(wideA.data(), wideB.data(), rowBytes);
      pairReady = true;
      pair.mix(wy, mixInto);
    } else {
      mixRows<C>(wideA.data(), wideB.data(), wy, mixInto, rowBytes, kernels);
    }
    if (coverage) coverRow<C>(mixed.data(), coverage + std::size_t(y - win.y0) * coverageStride, ww, out);
  }
}

template <int C>
void blurScaled(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile,
                BlurKernels kernels) {
  int f = blurReduction(sx, sy, w, h);
  if (f == 1) {
    blur<C>(data, w, h, stride, sx, sy, tile, kernels);
    return;
  }
  int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  std::vector<std::uint8_t> small = std::move(scratch().reduced);
  small.resize(std::size_t(sw) * sh * C);
  shrink<C>(data, w, h, stride, f, small.data(), sw, sh, sw * C, kernels);
  blur<C>(small.data(), sw, sh, sw * C, reducedSigma(sx, f), reducedSigma(sy, f), tile, kernels);
  grow<C>(small.data(), sw, sh, sw * C, f, {0, 0, w, h}, data, stride, nullptr, 0, kernels);
  scratch().reduced = std::move(small);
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
  releaseLargeScratch();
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
    blur<4>(dst, sw, sh, dstStride, rx, ry, tile, kernels);
  } else {
    shrink<1>(src, width, height, srcStride, factor, dst, sw, sh, dstStride, kernels);
    blur<1>(dst, sw, sh, dstStride, rx, ry, tile, kernels);
  }
  releaseLargeScratch();
}

void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride, BlurKernels kernels) {
  blur_before::enlargeInto(src, srcStride, channels, factor, width, height, {0, 0, width, height}, dst, dstStride,
                           nullptr, 0, kernels);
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
