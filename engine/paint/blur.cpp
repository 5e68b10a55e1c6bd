// Separable three-box Gaussian approximation (sliding sums, row order).
#include "paint/blur.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace engine {
namespace {

// Reduced copies go down to 1/16 (block sums of 16 × 16 pixels still fit
// 16 bits a channel). A reduction is taken while the blur left to run on
// the copy keeps kMinReducedSigma (boxes of 1, 3 and 3 pixels: narrower
// ones no longer make a bell) and the sigma it reaches, its boxes being
// whole odd widths, stays within kMaxSigmaError of the one asked for: the
// error against an exact Gaussian follows that miss more than the factor.
constexpr int kMaxReduction = 16;
constexpr double kMinReducedSigma = 1.1;
constexpr double kMaxSigmaError = 0.06;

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

// Vector types where the compiler has them (GCC, clang, MinGW).
#if defined(__GNUC__)
#define QUIBS_BLUR_VECTORS 1
// 32-byte vectors pass between file-local helpers that are inlined (or, in
// the AVX2 code, take them by reference): the note that such arguments pass
// differently with AVX concerns no one.
#pragma GCC diagnostic ignored "-Wpsabi"
#else
#define QUIBS_BLUR_VECTORS 0
#endif

// 32-byte vectors (AVX2) are compiled into x86 builds next to the 16-byte
// ones and chosen at run time. Not with MinGW's GCC: it does not align its
// stack to 32 bytes for the AVX registers it spills (a long-standing fault
// of that target), so its builds keep 16 bytes.
#if QUIBS_BLUR_VECTORS && (defined(__x86_64__) || defined(__i386__)) && !(defined(_WIN32) && !defined(__clang__))
#define QUIBS_BLUR_AVX2 1
#include <cpuid.h>
#define QUIBS_AVX2 __attribute__((target("avx2")))
// The 32-byte entry points: every call in them is inlined, so the kernels
// (templates shared by both widths) become AVX2 code there and only there.
#define QUIBS_AVX2_ENTRY __attribute__((target("avx2"), flatten))
#else
#define QUIBS_BLUR_AVX2 0
#endif
// The kernels written for both widths, and their lambdas, are always
// inlined: clang's flatten reaches only the calls written in the entry
// point itself.
#if QUIBS_BLUR_VECTORS
#define QUIBS_KERNEL __attribute__((always_inline))
#else
#define QUIBS_KERNEL
#endif

// One horizontal box pass of radius r from src to dst (rows of w pixels).
template <int C>
void boxH(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int srcStride, int dstStride, int r, TileMode tile,
          std::vector<std::uint8_t>& padded) {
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
void boxV(const std::uint8_t* src, std::uint8_t* dst, int w, int h, int srcStride, int dstStride, int r, TileMode tile,
          std::vector<std::uint32_t>& acc, const std::vector<std::uint8_t>& zeros) {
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
// width); wider boxes run plain. The lanes hold sum + r from the start (the
// sliding keeps it), and the shift (at least 1 for widths from 3) is a high
// multiply by 2^(16 − shift) too: dividing is two multiplies.
constexpr int kMaxVectorBox = 201;

// Lerp of two ARGB32 pixels with weight w/256 on b, two channels per
// 32-bit lane pair at once (each product stays within its 16-bit lane).
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t lo = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  std::uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
  return lo | hi;
}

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

inline std::uint8_t divideBox(std::uint32_t sum, const BoxDivisor& d) {
  return std::uint8_t((((sum + d.rounding) * d.mul) >> 16) >> d.shift);
}

// A mix of a and b with weight w/256 on b, ⌊(a × (256 − w) + b × w + R) /
// 256⌋ (R = 128 for A8, which rounds; 0 for ARGB32, which truncates), with
// the common power of two taken out: ⌊(a × x + b × y + round) / 2^shift⌋
// with y = w / 2^s, x = 2^shift − y, shift = 8 − s (2^s the largest power
// of two in w), round = R / 2^s; the same value. For even w the weights fit
// a signed byte and a × x + b × y 15 bits. Enlarging by 2 to 16 mixes at
// w = 128(2k + 1)/f: always even.
struct SmallWeights {
  int x = 0, y = 0, shift = 0, round = 0;
};

// x >> shift as a high multiply: x × 2^(16 − shift) >> 16 (1 ≤ shift ≤ 15).
inline std::uint16_t shiftMultiplier(int shift) { return std::uint16_t(1u << (16 - shift)); }

bool smallWeights(std::uint32_t w, bool rounds, SmallWeights& out) {
  if (w == 0 || w >= 256 || w % 2) return false;
  const int s = __builtin_ctz(w);
  out.shift = 8 - s;
  out.y = int(w >> s);
  out.x = (1 << out.shift) - out.y;
  out.round = rounds ? 1 << (out.shift - 1) : 0;
  return true;
}

// Halving ARGB32 one 2 × 2 block at a time from pixel pair `from` on (the
// rows' ends the vectors leave): the channels spread into 16-bit fields of
// a 64-bit word (even channels, odd channels), the pair's two pixels and
// the two rows added, rounded and put back together. An odd last column is
// a block of one column.
void halveRowsARGBFrom(const std::uint8_t* a, const std::uint8_t* b, int w, int from, std::uint8_t* out) {
  const std::uint64_t even = 0x00FF00FF00FF00FFull;
  for (int i = from; i < w / 2; ++i) {
    std::uint64_t va, vb;
    std::memcpy(&va, a + std::size_t(i) * 8, 8);
    std::memcpy(&vb, b + std::size_t(i) * 8, 8);
    std::uint64_t lo = (va & even) + (vb & even), hi = ((va >> 8) & even) + ((vb >> 8) & even);
    lo = ((lo + (lo >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    hi = ((hi + (hi >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
    const std::uint32_t px = std::uint32_t(lo | (hi << 8));
    std::memcpy(out + std::size_t(i) * 4, &px, 4);
  }
  if (w % 2) {
    const int x = w - 1;
    for (int c = 0; c < 4; ++c)
      out[std::size_t(w / 2) * 4 + c] = std::uint8_t((a[std::size_t(x) * 4 + c] + b[std::size_t(x) * 4 + c] + 1) / 2);
  }
}

// The kernels below are written once and run on vectors of either width:
// Lanes16 or Lanes32 says how. A row's bytes are summed and mixed as 16-bit
// lanes in two halves (Wide); which byte goes to which lane is the width's
// own (its widen, addBytes, slide, storeBoxes, storeBytes and mixWeighted
// agree), so kernels never look at single lanes of a Wide. Where bytes are
// widened in order (Wide16: the reduction's column sums, the pixels at the
// ends of enlarged rows) the compiler's vector types do it. Helpers take
// vectors by reference: a 32-byte helper called from code not built for
// AVX2 (unoptimised builds) passes them in memory, which both sides agree
// on.

// Four ARGB32 rows' pixels x…x+3 as four vectors, one per pixel holding
// that pixel of each row: a 4 × 4 transpose of 32-bit words (its own
// inverse).
#if defined(__SSE2__)
inline void transpose4(__m128i& v0, __m128i& v1, __m128i& v2, __m128i& v3) {
  const __m128i t0 = _mm_unpacklo_epi32(v0, v1), t1 = _mm_unpacklo_epi32(v2, v3);
  const __m128i t2 = _mm_unpackhi_epi32(v0, v1), t3 = _mm_unpackhi_epi32(v2, v3);
  v0 = _mm_unpacklo_epi64(t0, t1);
  v1 = _mm_unpackhi_epi64(t0, t1);
  v2 = _mm_unpacklo_epi64(t2, t3);
  v3 = _mm_unpackhi_epi64(t2, t3);
}
#endif

// 16-byte vectors: SSE2 on x86 (its baseline), GCC/clang vector types
// elsewhere.
struct Lanes16 {
  static constexpr int kBytes = 16;
  typedef std::uint8_t Bytes __attribute__((vector_size(16)));
  typedef std::uint16_t Half __attribute__((vector_size(16)));
  typedef std::uint16_t Wide16 __attribute__((vector_size(32)));
  struct Wide {
    Half lo, hi;
  };

  static void widen(Wide& v, const std::uint8_t* p) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero = _mm_setzero_si128();
    v.lo = (Half)_mm_unpacklo_epi8(x, zero);
    v.hi = (Half)_mm_unpackhi_epi8(x, zero);
#else
    typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
    U8x8 lo, hi;
    std::memcpy(&lo, p, 8);
    std::memcpy(&hi, p + 8, 8);
    v.lo = __builtin_convertvector(lo, Half);
    v.hi = __builtin_convertvector(hi, Half);
#endif
  }
  static void addBytes(Wide& s, const std::uint8_t* p) {
    Wide v;
    widen(v, p);
    s.lo += v.lo;
    s.hi += v.hi;
  }
  // As addBytes, lanes in the bytes' order (lo: bytes 0–7, hi: 8–15),
  // which widen keeps here.
  static void addBytesInOrder(Wide& s, const std::uint8_t* p) { addBytes(s, p); }
  // s += add − sub, lane by lane (the sliding sum's step).
  static void slide(Wide& s, const std::uint8_t* add, const std::uint8_t* sub) {
    Wide plus, minus;
    widen(plus, add);
    widen(minus, sub);
    s.lo += plus.lo - minus.lo;
    s.hi += plus.hi - minus.hi;
  }
  // Lanes that hold bytes (at most 255), stored as kBytes bytes.
  static void storeBytes(std::uint8_t* p, const Wide& v) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16((__m128i)v.lo, (__m128i)v.hi));
#else
    typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
    const U8x8 a = __builtin_convertvector(v.lo, U8x8), b = __builtin_convertvector(v.hi, U8x8);
    std::memcpy(p, &a, 8);
    std::memcpy(p + 8, &b, 8);
#endif
  }
  static Half mulHigh(Half x, Half m) {
#if defined(__SSE2__)
    return (Half)_mm_mulhi_epu16((__m128i)x, (__m128i)m);
#else
    typedef std::uint32_t U32x8 __attribute__((vector_size(32)));
    return __builtin_convertvector((__builtin_convertvector(x, U32x8) * __builtin_convertvector(m, U32x8)) >> 16, Half);
#endif
  }
  // Sums (each with its box's r added) divided by the box width: the high
  // halves of their products with mul, then with 2^(16 − shift).
  static void storeBoxes(std::uint8_t* p, const Wide& s, const Half& mul, const Half& shiftMul) {
    storeBytes(p, {mulHigh(mulHigh(s.lo, mul), shiftMul), mulHigh(mulHigh(s.hi, mul), shiftMul)});
  }

  // SmallWeights spread over lanes.
  struct Mix {
    Half x{}, y{}, round{}, shiftMul{};
    Mix() = default;
    explicit Mix(const SmallWeights& w) {
      const std::uint16_t vx = std::uint16_t(w.x), vy = std::uint16_t(w.y), vr = std::uint16_t(w.round);
      const std::uint16_t vs = shiftMultiplier(w.shift);
      x = Half{} + vx;
      y = Half{} + vy;
      round = Half{} + vr;
      shiftMul = Half{} + vs;
    }
  };
  // kBytes of a and b mixed (see SmallWeights), in 16-bit lanes.
  static void mixWeighted(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, const Mix& m) {
    Wide va, vb;
    widen(va, a);
    widen(vb, b);
    storeBytes(out, {mulHigh(va.lo * m.x + vb.lo * m.y + m.round, m.shiftMul),
                     mulHigh(va.hi * m.x + vb.hi * m.y + m.round, m.shiftMul)});
  }

  // kBytes at `k` of a and b mixed into each of `count` rows at their own
  // weights (all with the same shift: see mixRowGroup): a and b are loaded
  // and widened once for all of them.
  template <bool Round>
  static void mixWeightedRows(std::uint8_t* const* outs, const Mix* m, int count, std::size_t k, const std::uint8_t* a,
                              const std::uint8_t* b) {
    Wide va, vb;
    widen(va, a + k);
    widen(vb, b + k);
    for (int j = 0; j < count; ++j) {
      Half lo = va.lo * m[j].x + vb.lo * m[j].y, hi = va.hi * m[j].x + vb.hi * m[j].y;
      if constexpr (Round) {
        lo += m[j].round;
        hi += m[j].round;
      }
      storeBytes(outs[j] + k, {mulHigh(lo, m[0].shiftMul), mulHigh(hi, m[0].shiftMul)});
    }
  }

  // Runs of an enlarged ARGB32 row: `mixes` holds f vectors of 4 pixels,
  // mix k of pixel m going to output m·f + k (f = 2, or a multiple of 4).
  static void storeRuns(std::uint8_t* out, const std::uint8_t* mixes, int f) {
#if defined(__SSE2__)
    auto load = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixes + k * 16)); };
    auto store = [&](int pixel, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out + pixel * 4), v); };
    if (f == 2) {
      const __m128i t0 = load(0), t1 = load(1);
      store(0, _mm_unpacklo_epi32(t0, t1));
      store(4, _mm_unpackhi_epi32(t0, t1));
      return;
    }
    for (int k = 0; k < f; k += 4) {
      __m128i v[4] = {load(k), load(k + 1), load(k + 2), load(k + 3)};
      transpose4(v[0], v[1], v[2], v[3]);
      for (int m = 0; m < 4; ++m) store(m * f + k, v[m]);
    }
#else
    for (int k = 0; k < f; ++k)
      for (int m = 0; m < 4; ++m) std::memcpy(out + std::size_t(m * f + k) * 4, mixes + k * 16 + m * 4, 4);
#endif
  }

  // Pixels x…x+3 of four ARGB32 rows into the lanes of an interleaved
  // buffer (pixel x's vector at lanes + 16x), and back into `count` rows.
  static void interleaveARGB(const std::uint8_t* const* rows, int x, std::uint8_t* lanes) {
#if defined(__SSE2__)
    __m128i v[4];
    for (int g = 0; g < 4; ++g) v[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[g] + std::size_t(x) * 4));
    transpose4(v[0], v[1], v[2], v[3]);
    for (int j = 0; j < 4; ++j) _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + std::size_t(x + j) * 16), v[j]);
#else
    for (int j = 0; j < 4; ++j)
      for (int g = 0; g < 4; ++g)
        std::memcpy(lanes + std::size_t(x + j) * 16 + g * 4, rows[g] + std::size_t(x + j) * 4, 4);
#endif
  }
  static void deinterleaveARGB(const std::uint8_t* lanes, int x, std::uint8_t* const* rows, int count) {
#if defined(__SSE2__)
    __m128i v[4];
    for (int j = 0; j < 4; ++j)
      v[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + std::size_t(x + j) * 16));
    transpose4(v[0], v[1], v[2], v[3]);
    for (int g = 0; g < count; ++g) _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[g] + std::size_t(x) * 4), v[g]);
#else
    for (int j = 0; j < 4; ++j)
      for (int g = 0; g < count; ++g)
        std::memcpy(rows[g] + std::size_t(x + j) * 4, lanes + std::size_t(x + j) * 16 + g * 4, 4);
#endif
  }

  // The rounding-up average of each byte pair, (a + b + 1) / 2.
  static Bytes averageUp(const Bytes& a, const Bytes& b) {
#if defined(__SSE2__)
    return (Bytes)_mm_avg_epu8((__m128i)a, (__m128i)b);
#else
    return (a | b) - ((a ^ b) >> 1);
#endif
  }
  // The C-byte pixels of `even` and `odd` taken in turn (even first): 2 ×
  // kBytes at `out`.
  template <int C>
  static void storeInterleaved(std::uint8_t* out, const Bytes& even, const Bytes& odd) {
#if defined(__SSE2__)
    const __m128i e = (__m128i)even, o = (__m128i)odd;
    const __m128i lo = C == 4 ? _mm_unpacklo_epi32(e, o) : _mm_unpacklo_epi8(e, o);
    const __m128i hi = C == 4 ? _mm_unpackhi_epi32(e, o) : _mm_unpackhi_epi8(e, o);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), hi);
#else
    const auto* e = reinterpret_cast<const std::uint8_t*>(&even);
    const auto* o = reinterpret_cast<const std::uint8_t*>(&odd);
    for (int i = 0; i < kBytes / C; ++i) {
      std::memcpy(out + std::size_t(2 * i) * C, e + std::size_t(i) * C, C);
      std::memcpy(out + std::size_t(2 * i + 1) * C, o + std::size_t(i) * C, C);
    }
#endif
  }

  // Halving ARGB32, two rows in one go: 16 bytes of each row are two 64-bit
  // lanes of two pixels, each lane one 2 × 2 block (as halveRowsARGBFrom).
  static void halveRowsARGB(const std::uint8_t* a, const std::uint8_t* b, int w, std::uint8_t* out) {
    typedef std::uint64_t U64x2 __attribute__((vector_size(16)));
    typedef std::uint32_t U32x2 __attribute__((vector_size(8)));
    const std::uint64_t even = 0x00FF00FF00FF00FFull;
    int i = 0;
    for (; i + 2 <= w / 2; i += 2) {
      U64x2 va, vb;
      std::memcpy(&va, a + std::size_t(i) * 8, sizeof va);
      std::memcpy(&vb, b + std::size_t(i) * 8, sizeof vb);
      U64x2 lo = (va & even) + (vb & even), hi = ((va >> 8) & even) + ((vb >> 8) & even);
      lo = ((lo + (lo >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
      hi = ((hi + (hi >> 32) + 0x0002000200020002ull) >> 2) & 0x00FF00FFull;
      const U32x2 px = __builtin_convertvector(lo | (hi << 8), U32x2);
      std::memcpy(out + std::size_t(i) * 4, &px, sizeof px);
    }
    halveRowsARGBFrom(a, b, w, i, out);
  }
  // Quartering runs through the column sums here.
  static int quarterRowsARGB(const std::uint8_t* const*, int, std::uint8_t*) { return 0; }
  template <int F>
  static int reduceRowsARGB(const std::uint8_t* const*, int, std::uint8_t*) {
    return 0;
  }
};

#if QUIBS_BLUR_AVX2
// 32-byte vectors (AVX2). Its unpacking and packing work within each
// 16-byte half of a register, so a Wide's lanes hold bytes 0–7 and 16–23
// (lo), 8–15 and 24–31 (hi): packing puts them back in order.
struct Lanes32 {
  static constexpr int kBytes = 32;
  typedef std::uint8_t Bytes __attribute__((vector_size(32)));
  typedef std::uint16_t Half __attribute__((vector_size(32)));
  typedef std::uint16_t Wide16 __attribute__((vector_size(64)));
  struct Wide {
    Half lo, hi;
  };

  QUIBS_AVX2 static __m256i load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
  QUIBS_AVX2 static void store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
  // 16 bytes at `lo` and 16 at `hi` as the two halves of a register.
  QUIBS_AVX2 static __m256i load2(const std::uint8_t* lo, const std::uint8_t* hi) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lo))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi)), 1);
  }

  QUIBS_AVX2 static void widen(Wide& v, const std::uint8_t* p) {
    const __m256i x = load(p), zero = _mm256_setzero_si256();
    v.lo = (Half)_mm256_unpacklo_epi8(x, zero);
    v.hi = (Half)_mm256_unpackhi_epi8(x, zero);
  }
  QUIBS_AVX2 static void addBytes(Wide& s, const std::uint8_t* p) {
    Wide v;
    widen(v, p);
    s.lo += v.lo;
    s.hi += v.hi;
  }
  // As addBytes, lanes in the bytes' order (lo: bytes 0–15, hi: 16–31).
  QUIBS_AVX2 static void addBytesInOrder(Wide& s, const std::uint8_t* p) {
    s.lo += (Half)_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    s.hi += (Half)_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
  }
  // The two rows' bytes interleaved and multiplied pairwise by (1, −1):
  // one multiply-add gives add − sub in each 16-bit lane.
  QUIBS_AVX2 static void slide(Wide& s, const std::uint8_t* add, const std::uint8_t* sub) {
    const __m256i a = load(add), b = load(sub), plusMinus = _mm256_set1_epi16(std::int16_t(0xFF01));
    s.lo += (Half)_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), plusMinus);
    s.hi += (Half)_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), plusMinus);
  }
  QUIBS_AVX2 static void storeBytes(std::uint8_t* p, const Wide& v) {
    store(p, _mm256_packus_epi16((__m256i)v.lo, (__m256i)v.hi));
  }
  QUIBS_AVX2 static void storeBoxes(std::uint8_t* p, const Wide& s, const Half& mul, const Half& shiftMul) {
    const __m256i lo = _mm256_mulhi_epu16(_mm256_mulhi_epu16((__m256i)s.lo, (__m256i)mul), (__m256i)shiftMul);
    const __m256i hi = _mm256_mulhi_epu16(_mm256_mulhi_epu16((__m256i)s.hi, (__m256i)mul), (__m256i)shiftMul);
    store(p, _mm256_packus_epi16(lo, hi));
  }

  // SmallWeights spread over lanes: x and y as a byte pair per lane.
  struct Mix {
    Half xy{}, round{}, shiftMul{};
    Mix() = default;
    explicit Mix(const SmallWeights& w) {
      const std::uint16_t pair = std::uint16_t(w.x | w.y << 8), vr = std::uint16_t(w.round);
      const std::uint16_t vs = shiftMultiplier(w.shift);
      xy = Half{} + pair;
      round = Half{} + vr;
      shiftMul = Half{} + vs;
    }
  };
  // The two rows' bytes interleaved: one multiply-add gives a × x + b × y.
  QUIBS_AVX2 static void mixWeighted(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, const Mix& m) {
    const __m256i va = load(a), vb = load(b);
    const __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(va, vb), (__m256i)m.xy);
    const __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(va, vb), (__m256i)m.xy);
    store(out, _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(lo, (__m256i)m.round), (__m256i)m.shiftMul),
                                   _mm256_mulhi_epu16(_mm256_add_epi16(hi, (__m256i)m.round), (__m256i)m.shiftMul)));
  }

  // As Lanes16::mixWeightedRows: the two rows' bytes interleaved once, one
  // multiply-add per row.
  template <bool Round>
  QUIBS_AVX2 static void mixWeightedRows(std::uint8_t* const* outs, const Mix* m, int count, std::size_t k,
                                         const std::uint8_t* a, const std::uint8_t* b) {
    const __m256i va = load(a + k), vb = load(b + k);
    const __m256i ilo = _mm256_unpacklo_epi8(va, vb), ihi = _mm256_unpackhi_epi8(va, vb);
    const __m256i shiftMul = (__m256i)m[0].shiftMul;
    for (int j = 0; j < count; ++j) {
      __m256i lo = _mm256_maddubs_epi16(ilo, (__m256i)m[j].xy), hi = _mm256_maddubs_epi16(ihi, (__m256i)m[j].xy);
      if constexpr (Round) {
        lo = _mm256_add_epi16(lo, (__m256i)m[j].round);
        hi = _mm256_add_epi16(hi, (__m256i)m[j].round);
      }
      store(outs[j] + k, _mm256_packus_epi16(_mm256_mulhi_epu16(lo, shiftMul), _mm256_mulhi_epu16(hi, shiftMul)));
    }
  }

  // As Lanes16::storeRuns, with vectors of 8 pixels: the halves of a
  // register hold pixels 0–3 and 4–7.
  QUIBS_AVX2 static void storeRuns(std::uint8_t* out, const std::uint8_t* mixes, int f) {
    if (f == 2) {
      const __m256i t0 = load(mixes), t1 = load(mixes + 32);
      const __m256i lo = _mm256_unpacklo_epi32(t0, t1), hi = _mm256_unpackhi_epi32(t0, t1);
      store(out, _mm256_permute2x128_si256(lo, hi, 0x20));
      store(out + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
      return;
    }
    for (int k = 0; k < f; k += 4) {
      __m256i v[4];
      for (int j = 0; j < 4; ++j) v[j] = load(mixes + (k + j) * 32);
      transpose4(v[0], v[1], v[2], v[3]);
      for (int m = 0; m < 4; ++m) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(m * f + k) * 4), _mm256_castsi256_si128(v[m]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t((m + 4) * f + k) * 4),
                         _mm256_extracti128_si256(v[m], 1));
      }
    }
  }

  QUIBS_AVX2 static Bytes averageUp(const Bytes& a, const Bytes& b) {
    return (Bytes)_mm256_avg_epu8((__m256i)a, (__m256i)b);
  }
  // As Lanes16::storeInterleaved: interleaving works within each 16-byte
  // half, so the halves are put back in order.
  template <int C>
  QUIBS_AVX2 static void storeInterleaved(std::uint8_t* out, const Bytes& even, const Bytes& odd) {
    const __m256i e = (__m256i)even, o = (__m256i)odd;
    const __m256i lo = C == 4 ? _mm256_unpacklo_epi32(e, o) : _mm256_unpacklo_epi8(e, o);
    const __m256i hi = C == 4 ? _mm256_unpackhi_epi32(e, o) : _mm256_unpackhi_epi8(e, o);
    store(out, _mm256_permute2x128_si256(lo, hi, 0x20));
    store(out + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
  }

  // Pixels x…x+7 of eight ARGB32 rows: rows g and g + 4 share a register
  // (one per half), so the 4 × 4 transposes of the halves give each
  // pixel's vector of the eight rows.
  QUIBS_AVX2 static void transpose4(__m256i& v0, __m256i& v1, __m256i& v2, __m256i& v3) {
    const __m256i t0 = _mm256_unpacklo_epi32(v0, v1), t1 = _mm256_unpacklo_epi32(v2, v3);
    const __m256i t2 = _mm256_unpackhi_epi32(v0, v1), t3 = _mm256_unpackhi_epi32(v2, v3);
    v0 = _mm256_unpacklo_epi64(t0, t1);
    v1 = _mm256_unpackhi_epi64(t0, t1);
    v2 = _mm256_unpacklo_epi64(t2, t3);
    v3 = _mm256_unpackhi_epi64(t2, t3);
  }
  QUIBS_AVX2 static void interleaveARGB(const std::uint8_t* const* rows, int x, std::uint8_t* lanes) {
    for (int part = 0; part < 2; ++part) {  // pixels x…x+3, then x+4…x+7
      const std::size_t at = std::size_t(x + 4 * part) * 4;
      __m256i v[4];
      for (int g = 0; g < 4; ++g) v[g] = load2(rows[g] + at, rows[g + 4] + at);
      transpose4(v[0], v[1], v[2], v[3]);
      for (int j = 0; j < 4; ++j) store(lanes + std::size_t(x + 4 * part + j) * 32, v[j]);
    }
  }
  QUIBS_AVX2 static void deinterleaveARGB(const std::uint8_t* lanes, int x, std::uint8_t* const* rows, int count) {
    for (int part = 0; part < 2; ++part) {
      const std::size_t at = std::size_t(x + 4 * part) * 4;
      __m256i v[4];
      for (int j = 0; j < 4; ++j) v[j] = load(lanes + std::size_t(x + 4 * part + j) * 32);
      transpose4(v[0], v[1], v[2], v[3]);
      for (int g = 0; g < 4; ++g) {
        if (g < count) _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[g] + at), _mm256_castsi256_si128(v[g]));
        if (g + 4 < count)
          _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[g + 4] + at), _mm256_extracti128_si256(v[g], 1));
      }
    }
  }

  // Halving ARGB32, eight 2 × 2 blocks at a time: each row's pixel pairs
  // summed (pairSums), the two rows' sums added, rounded and packed.
  QUIBS_AVX2 static void halveRowsARGB(const std::uint8_t* a, const std::uint8_t* b, int w, std::uint8_t* out) {
    int i = 0;
    for (; i + 8 <= w / 2; i += 8) {
      const std::size_t at = std::size_t(i) * 8;
      const __m256i packed = _mm256_packus_epi16(halveBlocks(a + at, b + at), halveBlocks(a + at + 32, b + at + 32));
      store(out + std::size_t(i) * 4, _mm256_permute4x64_epi64(packed, 0xD8));  // halves back in order
    }
    halveRowsARGBFrom(a, b, w, i, out);
  }
  // Quartering ARGB32 (blocks of 4 × 4 pixels, four rows given), eight
  // blocks at a time straight from the rows: each row's pixel pairs summed
  // channel by channel (as halving), the four rows' sums added, then the
  // two pairs of each block, rounded and divided by 16 as blockAverages
  // does. Returns the blocks done (a multiple of 8).
  QUIBS_AVX2 static int quarterRowsARGB(const std::uint8_t* const* rows, int w, std::uint8_t* out) {
    const __m256i round = _mm256_set1_epi16(8);
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 8 <= w / 4; i += 8) {
      const std::size_t at = std::size_t(i) * 16;
      // s[q]: pairs of pixels 8q…8q+7 (halves: pixels 8q…8q+3, 8q+4…8q+7).
      __m256i s[4];
      for (int q = 0; q < 4; ++q) {
        s[q] = _mm256_setzero_si256();
        for (int r = 0; r < 4; ++r) s[q] = _mm256_add_epi16(s[q], pairSums(rows[r] + at + 32 * q));
      }
      // Blocks 0 and 2 in the low halves, 1 and 3 in the high ones (then
      // 4–7 alike); packed, the blocks' words put back in order.
      const __m256i lo = _mm256_add_epi16(_mm256_unpacklo_epi64(s[0], s[1]), _mm256_unpackhi_epi64(s[0], s[1]));
      const __m256i hi = _mm256_add_epi16(_mm256_unpacklo_epi64(s[2], s[3]), _mm256_unpackhi_epi64(s[2], s[3]));
      const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(lo, round), 4),
                                                 _mm256_srli_epi16(_mm256_add_epi16(hi, round), 4));
      store(out + std::size_t(i) * 4, _mm256_permutevar8x32_epi32(packed, inOrder));
    }
    return i;
  }

  // As quarterRowsARGB for blocks of F × F pixels (F = 8 or 16, F rows
  // given): a block's row sums of pixel pairs are added up in one vector,
  // whose four 64-bit words four blocks' vectors then add across at once.
  template <int F>
  QUIBS_AVX2 static int reduceRowsARGB(const std::uint8_t* const* rows, int w, std::uint8_t* out) {
    static_assert(F == 8 || F == 16);
    constexpr int kShift = F == 8 ? 6 : 8;
    const __m256i round = _mm256_set1_epi16(1 << (kShift - 1));
    int i = 0;
    for (; i + 8 <= w / F; i += 8) {
      __m256i t[2];
      for (int part = 0; part < 2; ++part) {
        __m256i v[4];
        for (int j = 0; j < 4; ++j) {
          const std::size_t at = std::size_t(i + 4 * part + j) * F * 4;
          v[j] = _mm256_setzero_si256();
          for (int c = 0; c < F / 8; ++c)
            for (int r = 0; r < F; ++r) v[j] = _mm256_add_epi16(v[j], pairSums(rows[r] + at + 32 * c));
        }
        // Halves of blocks 0 and 1 side by side in each 128-bit half, then
        // of 2 and 3; the halves added: blocks 0, 1 | 2, 3.
        const __m256i a = _mm256_add_epi16(_mm256_unpacklo_epi64(v[0], v[1]), _mm256_unpackhi_epi64(v[0], v[1]));
        const __m256i b = _mm256_add_epi16(_mm256_unpacklo_epi64(v[2], v[3]), _mm256_unpackhi_epi64(v[2], v[3]));
        const __m256i sums =
            _mm256_add_epi16(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
        t[part] = _mm256_srli_epi16(_mm256_add_epi16(sums, round), kShift);
      }
      store(out + std::size_t(i) * 4, _mm256_permute4x64_epi64(_mm256_packus_epi16(t[0], t[1]), 0xD8));
    }
    return i;
  }

  // Four blocks' channels (16-bit lanes) from 32 bytes of each row.
  QUIBS_AVX2 static __m256i halveBlocks(const std::uint8_t* a, const std::uint8_t* b) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(pairSums(a), pairSums(b)), _mm256_set1_epi16(2)), 2);
  }
  // 32 bytes of a row as the sums of its four pixel pairs, channel by
  // channel (16-bit lanes): each pair's channels put side by side (a, a',
  // r, r', …) and summed by a multiply-add by ones.
  QUIBS_AVX2 static __m256i pairSums(const std::uint8_t* p) {
    const __m256i pairUp = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,  //
                                            0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(load(p), pairUp), _mm256_set1_epi8(1));
  }
};
#endif  // QUIBS_BLUR_AVX2

template <class L>
void loadWide(typename L::Wide& v, const std::uint16_t* p) {
  std::memcpy(&v.lo, p, sizeof v.lo);
  std::memcpy(&v.hi, p + L::kBytes / 2, sizeof v.hi);
}
template <class L>
void storeWide(std::uint16_t* p, const typename L::Wide& v) {
  std::memcpy(p, &v.lo, sizeof v.lo);
  std::memcpy(p + L::kBytes / 2, &v.hi, sizeof v.hi);
}
#endif  // QUIBS_BLUR_VECTORS

// Working memory of the vector blur, kept per thread between blurs (a
// frame's blurs want the same sizes again, and fresh pages cost as much as
// the work on them); given back when a blur needed more than kKeptScratch.
struct Scratch {
  std::vector<std::uint8_t> a, b, zeros, reduced;
  std::vector<std::uint16_t> sums;
  std::size_t bytes() const {
    return a.capacity() + b.capacity() + zeros.capacity() + reduced.capacity() + 2 * sums.capacity();
  }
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

// The boxes of each axis still to run (a width of 1 changes nothing).
struct BoxPlan {
  bool x = false, y = false;
  int xSizes[3] = {1, 1, 1}, ySizes[3] = {1, 1, 1};
};

#if QUIBS_BLUR_VECTORS
// The three horizontal passes, on groups of rows at once: kBytes / C rows
// are interleaved so that one vector holds pixel x of every row of the
// group, and the sliding sums run along those vectors. Edges are padding
// vectors (the edge pixel for clamp, zero for decal) refilled before each
// pass.
template <class L, int C>
QUIBS_KERNEL inline void boxHLanes(std::uint8_t* data, int w, int h, int stride, const int radii[3], TileMode tile,
                                   std::vector<std::uint8_t>& bufferA, std::vector<std::uint8_t>& bufferB) {
  constexpr int B = L::kBytes, G = B / C;
  using Half = typename L::Half;
  const int pad = std::max({radii[0], radii[1], radii[2]}) + 1;
  const std::size_t len = std::size_t(w) + 2 * std::size_t(pad);
  bufferA.resize(len * B);
  bufferB.resize(len * B);
  for (int y0 = 0; y0 < h; y0 += G) {
    const int rows = std::min(G, h - y0);
    // Lanes of missing rows (the last group) repeat its last row.
    std::uint8_t* group[G];
    for (int g = 0; g < G; ++g) group[g] = data + std::size_t(y0 + std::min(g, rows - 1)) * stride;
    std::uint8_t* a = bufferA.data();
    std::uint8_t* b = bufferB.data();
    int x = 0;
    if constexpr (C == 4) {
      for (; x + G <= w; x += G) L::interleaveARGB(group, x, a + std::size_t(pad) * B);
    }
    for (; x < w; ++x)
      for (int g = 0; g < G; ++g)
        std::memcpy(a + std::size_t(pad + x) * B + std::size_t(g) * C, group[g] + std::size_t(x) * C, C);
    for (int pass = 0; pass < 3; ++pass) {
      const int r = radii[pass];
      if (r == 0) continue;                         // a box of one pixel changes nothing
      std::uint8_t* in = a + std::size_t(pad) * B;  // pixel 0
      std::uint8_t* out = b + std::size_t(pad) * B;
      std::uint8_t left[B] = {}, right[B] = {};
      if (tile == TileMode::clamp) {
        std::memcpy(left, in, B);
        std::memcpy(right, in + std::size_t(w - 1) * B, B);
      }
      for (int i = 1; i <= r + 1; ++i) {
        std::memcpy(in - std::ptrdiff_t(i) * B, left, B);
        std::memcpy(in + std::size_t(w - 1 + i) * B, right, B);
      }
      const BoxDivisor divisor = boxDivisor(r);
      const std::uint16_t shiftBy = shiftMultiplier(divisor.shift);
      const Half mul = Half{} + divisor.mul, shiftMul = Half{} + shiftBy;
      const Half rounding = Half{} + divisor.rounding;
      typename L::Wide sum{rounding, rounding};
      for (int i = -r; i <= r; ++i) L::addBytes(sum, in + std::ptrdiff_t(i) * B);
      for (int i = 0; i < w; ++i) {
        L::storeBoxes(out + std::size_t(i) * B, sum, mul, shiftMul);
        L::slide(sum, in + std::ptrdiff_t(i + r + 1) * B, in + std::ptrdiff_t(i - r) * B);
      }
      std::swap(a, b);
    }
    const std::uint8_t* lanes = a + std::size_t(pad) * B;
    x = 0;
    if constexpr (C == 4) {
      for (; x + G <= w; x += G) L::deinterleaveARGB(lanes, x, group, rows);
    }
    for (; x < w; ++x)
      for (int g = 0; g < rows; ++g)
        std::memcpy(group[g] + std::size_t(x) * C, lanes + std::size_t(x) * B + std::size_t(g) * C, C);
  }
}

// One vertical pass, kBytes of a row at a time: the columns' sums are
// 16-bit lanes kept across rows, loaded and stored once for a band of
// rows; bytes past the last whole vector run plain.
template <class L>
QUIBS_KERNEL inline void boxVLanes(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, int h, int srcStride,
                                   int dstStride, int r, TileMode tile, std::vector<std::uint16_t>& sumsKept,
                                   const std::vector<std::uint8_t>& zeros) {
  constexpr int B = L::kBytes;
  using Half = typename L::Half;
  if (r == 0) {  // a box of one pixel changes nothing
    for (int y = 0; y < h; ++y) std::memcpy(dst + std::size_t(y) * dstStride, src + std::size_t(y) * srcStride, n);
    return;
  }
  sumsKept.assign(n, 0);
  std::uint16_t* const sums = sumsKept.data();
  const std::size_t whole = n / B * B;
  const BoxDivisor divisor = boxDivisor(r);
  const std::uint16_t shiftBy = shiftMultiplier(divisor.shift);
  const Half mul = Half{} + divisor.mul, shiftMul = Half{} + shiftBy;
  auto rowAt = [&](int y) -> const std::uint8_t* {
    if (y < 0) return tile == TileMode::clamp ? src : zeros.data();
    if (y >= h) return tile == TileMode::clamp ? src + std::size_t(h - 1) * srcStride : zeros.data();
    return src + std::size_t(y) * srcStride;
  };
  const Half bias = Half{} + divisor.rounding;
  const typename L::Wide rounding{bias, bias};
  for (std::size_t k = 0; k < whole; k += B) storeWide<L>(sums + k, rounding);
  for (int i = -r; i <= r; ++i) {
    const std::uint8_t* row = rowAt(i);
    std::size_t k = 0;
    for (; k < whole; k += B) {
      typename L::Wide s;
      loadWide<L>(s, sums + k);
      L::addBytes(s, row + k);
      storeWide<L>(sums + k, s);
    }
    for (; k < n; ++k) sums[k] = std::uint16_t(sums[k] + row[k]);
  }
  // Each row: the sums divided out, then moved down a row.
  constexpr int kBand = 4;
  for (int y0 = 0; y0 < h; y0 += kBand) {
    const int rows = std::min(kBand, h - y0);
    std::uint8_t* out[kBand];
    const std::uint8_t* add[kBand];
    const std::uint8_t* sub[kBand];
    for (int j = 0; j < rows; ++j) {
      const int y = y0 + j;
      const bool last = y + 1 == h;
      out[j] = dst + std::size_t(y) * dstStride;
      add[j] = last ? zeros.data() : rowAt(y + r + 1);
      sub[j] = last ? zeros.data() : rowAt(y - r);
    }
    std::size_t k = 0;
    for (; k < whole; k += B) {
      typename L::Wide s;
      loadWide<L>(s, sums + k);
      for (int j = 0; j < rows; ++j) {
        L::storeBoxes(out[j] + k, s, mul, shiftMul);
        L::slide(s, add[j] + k, sub[j] + k);
      }
      storeWide<L>(sums + k, s);
    }
    for (; k < n; ++k) {
      for (int j = 0; j < rows; ++j) {
        out[j][k] = divideBox(sums[k], divisor);
        sums[k] = std::uint16_t(sums[k] + add[j][k] - sub[j][k]);
      }
    }
  }
}

// Vertical passes work on strips of columns at least kMinStrip bytes wide
// (whole cache lines and vectors) whose in-between copies take at most
// kStripCache bytes.
constexpr std::size_t kMinStrip = 256;
constexpr std::size_t kStripCache = std::size_t(256) << 10;

// The box passes that fit the vectors (boxes up to kMaxVectorBox wide),
// taken off `plan`.
template <class L, int C>
QUIBS_KERNEL inline void boxPassesLanes(std::uint8_t* data, int w, int h, int stride, BoxPlan& plan, TileMode tile) {
  Scratch& work = scratch();
  auto fits = [](const int sizes[3]) { return std::max({sizes[0], sizes[1], sizes[2]}) <= kMaxVectorBox; };
  if (plan.x && fits(plan.xSizes)) {
    const int radii[3] = {(plan.xSizes[0] - 1) / 2, (plan.xSizes[1] - 1) / 2, (plan.xSizes[2] - 1) / 2};
    boxHLanes<L, C>(data, w, h, stride, radii, tile, work.a, work.b);
    plan.x = false;
  }
  if (plan.y && fits(plan.ySizes)) {
    // Strips of columns whose two in-between copies stay in the CPU's
    // second-level cache, each through the three passes in turn (data → a
    // → b → data): the frame is read and written once, not three times.
    const std::size_t n = std::size_t(w) * C;
    std::size_t strip = std::max<std::size_t>(kMinStrip, kStripCache / (2 * std::size_t(h)) / kMinStrip * kMinStrip);
    if (strip >= n) strip = n;
    work.a.resize(strip * h);
    work.b.resize(strip * h);
    work.zeros.assign(strip, 0);
    for (std::size_t x0 = 0; x0 < n; x0 += strip) {
      const std::size_t bytes = std::min(strip, n - x0);
      const int tight = int(bytes);
      boxVLanes<L>(data + x0, work.a.data(), bytes, h, stride, tight, (plan.ySizes[0] - 1) / 2, tile, work.sums,
                   work.zeros);
      boxVLanes<L>(work.a.data(), work.b.data(), bytes, h, tight, tight, (plan.ySizes[1] - 1) / 2, tile, work.sums,
                   work.zeros);
      boxVLanes<L>(work.b.data(), data + x0, bytes, h, tight, stride, (plan.ySizes[2] - 1) / 2, tile, work.sums,
                   work.zeros);
    }
    plan.y = false;
  }
}
#endif  // QUIBS_BLUR_VECTORS

// The plain reduction: block sums one pixel at a time (ARGB32 in 16-bit
// lanes of two 32-bit words: at most 16×16 pixels × 255 fits).
template <int C>
void shrinkScalar(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh,
                  int dstStride, int lead = 0) {
  if constexpr (C == 4) {
    std::vector<std::uint32_t> lo(static_cast<std::size_t>(sw)), hi(static_cast<std::size_t>(sw));
    for (int y = 0; y < sh; ++y) {
      std::fill(lo.begin(), lo.end(), 0u);
      std::fill(hi.begin(), hi.end(), 0u);
      const int y0 = std::max(0, y * f - lead), y1 = std::min(h, y * f + f - lead);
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
    const int y0 = std::max(0, y * f - lead), y1 = std::min(h, y * f + f - lead);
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
// The vector reduction: the block's rows are summed column by column,
// kBytes at a time in 16-bit lanes (16 rows × 255 fits), then each block's
// columns are added up. ARGB32 halving takes two rows at once.
template <class L, int C>
QUIBS_KERNEL inline void shrinkLanes(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst,
                                     int sw, int sh, int dstStride, int lead = 0) {
  constexpr int B = L::kBytes;
  const std::size_t n = std::size_t(w) * C;
  std::vector<std::uint16_t> acc(n);
  for (int y = 0; y < sh; ++y) {
    const int y0 = std::max(0, y * f - lead), y1 = std::min(h, y * f + f - lead);
    if constexpr (C == 4) {
      if (f == 2 && y1 - y0 == 2) {
        L::halveRowsARGB(src + std::size_t(y0) * stride, src + std::size_t(y0 + 1) * stride, w,
                         dst + std::size_t(y) * dstStride);
        continue;
      }
    }
    // Each column's sum over the block's rows, kBytes of columns at a time
    // (the rows read side by side).
    const std::uint8_t* block[kMaxReduction];
    for (int yy = y0; yy < y1; ++yy) block[yy - y0] = src + std::size_t(yy) * stride;
    std::uint8_t* out = dst + std::size_t(y) * dstStride;
    // Blocks done straight from the rows (ARGB32 by 4 where the kernels
    // have it); the column sums take the rest.
    int done = 0;
    if constexpr (C == 4) {
      if (y1 - y0 == f) {
        if (f == 4) done = L::quarterRowsARGB(block, w, out);
        if (f == 8) done = L::template reduceRowsARGB<8>(block, w, out);
        if (f == 16) done = L::template reduceRowsARGB<16>(block, w, out);
      }
    }
    const std::size_t from = std::size_t(done) * f * C;
    std::size_t k = from;
    for (; k + B <= n; k += B) {
      typename L::Wide sum{};
      for (int i = 0; i < y1 - y0; ++i) L::addBytesInOrder(sum, block[i] + k);
      storeWide<L>(&acc[k], sum);
    }
    for (; k < n; ++k) {
      std::uint32_t sum = 0;
      for (int i = 0; i < y1 - y0; ++i) sum += block[i][k];
      acc[k] = std::uint16_t(sum);
    }
    const int rows = y1 - y0, restW = w - done * f, restSw = sw - done;
    std::uint8_t* restOut = out + std::size_t(done) * C;
    switch (f) {
      case 2:
        blockAverages<C, 2>(acc.data() + from, restW, rows, restSw, restOut);
        break;
      case 4:
        blockAverages<C, 4>(acc.data() + from, restW, rows, restSw, restOut);
        break;
      case 8:
        blockAverages<C, 8>(acc.data() + from, restW, rows, restSw, restOut);
        break;
      default:
        blockAverages<C, 16>(acc.data() + from, restW, rows, restSw, restOut);
        break;
    }
  }
}
#endif  // QUIBS_BLUR_VECTORS

// The kernels of no vector width: the plain code.
struct NoLanes {};
template <class L>
constexpr bool kHasLanes = !std::is_same_v<L, NoLanes>;

// out = a + (b - a) × wy/256 over `n` bytes: ARGB32 channels truncate (as
// lerpPixel does), A8 rounds.
template <class L, int C>
QUIBS_KERNEL inline void mixRows(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t wy, std::uint8_t* out,
                                 std::size_t n) {
  std::size_t k = 0;
#if QUIBS_BLUR_VECTORS
  if constexpr (kHasLanes<L>) {
    constexpr int B = L::kBytes;
    if (wy == 0) {  // the first row as it is (its edge rows)
      std::memcpy(out, a, n);
      return;
    }
    SmallWeights weights;
    if (smallWeights(wy, C == 1, weights)) {
      const typename L::Mix mix(weights);
      for (; k + B <= n; k += B) L::mixWeighted(out + k, a + k, b + k, mix);
    } else {
      // a × (256 − w) + b × w stays within 255 × 256: 16-bit lanes suffice.
      using Bytes = typename L::Bytes;
      using Wide16 = typename L::Wide16;
      const Wide16 wa = Wide16{} + std::uint16_t(256 - wy), wb = Wide16{} + std::uint16_t(wy);
      const Wide16 round = Wide16{} + std::uint16_t(C == 4 ? 0 : 128);
      for (; k + B <= n; k += B) {
        Bytes va, vb;
        std::memcpy(&va, a + k, B);
        std::memcpy(&vb, b + k, B);
        const Bytes r = __builtin_convertvector(
            (__builtin_convertvector(va, Wide16) * wa + __builtin_convertvector(vb, Wide16) * wb + round) >> 8, Bytes);
        std::memcpy(out + k, &r, B);
      }
    }
  }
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

// Rows mixed from the same two rows a and b at their own weights wys
// (each as mixRows would): where every weight is even and all share one
// shift (the rows of one enlargement between two reduced rows do), a and b
// are loaded and widened once for all the rows.
template <class L, int C>
QUIBS_KERNEL inline void mixRowGroup(const std::uint8_t* a, const std::uint8_t* b, const std::uint32_t* wys,
                                     std::uint8_t* const* outs, int count, std::size_t n) {
#if QUIBS_BLUR_VECTORS
  if constexpr (kHasLanes<L>) {
    constexpr int B = L::kBytes;
    typename L::Mix mix[kMaxReduction];
    bool shared = count > 1;
    int shift = 0;
    for (int j = 0; shared && j < count; ++j) {
      SmallWeights weights;
      shared = smallWeights(wys[j], C == 1, weights) && (j == 0 || weights.shift == shift);
      shift = weights.shift;
      mix[j] = typename L::Mix(weights);
    }
    if (shared) {
      std::size_t k = 0;
      for (; k + B <= n; k += B) L::template mixWeightedRows<C == 1>(outs, mix, count, k, a, b);
      if (k < n)
        for (int j = 0; j < count; ++j) mixRows<L, C>(a + k, b + k, wys[j], outs[j] + k, n - k);
      return;
    }
  }
#endif
  for (int j = 0; j < count; ++j) mixRows<L, C>(a, b, wys[j], outs[j], n);
}

// Whether all `n` bytes of `coverage` are 255.
inline bool fullyCovered(const std::uint8_t* coverage, int n) {
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, coverage + x, 8);
    if (eight != ~std::uint64_t(0)) return false;
  }
  for (; x < n; ++x)
    if (coverage[x] != 255) return false;
  return true;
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
template <class L, int C>
QUIBS_KERNEL inline void grow(const std::uint8_t* src, int sw, int sh, int srcStride, int f, BlurWindow win,
                              std::uint8_t* dst, int stride, const std::uint8_t* coverage, int coverageStride) {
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
  // The vector widening takes kBytes of the two pixels around each output
  // pixel and their weights, one per byte.
  std::vector<std::uint16_t> weights(kHasLanes<L> ? rowBytes : 0);
  for (std::size_t k = 0; k < weights.size(); ++k) weights[k] = std::uint16_t(wx[k / C]);
  // Outputs [from, to) of a widened row, each from its two pixels.
  auto widenSpan = [&](const std::uint8_t* r, std::uint8_t* out, int from, int to) QUIBS_KERNEL {
    int i = from;
#if QUIBS_BLUR_VECTORS
    if constexpr (kHasLanes<L>) {
      constexpr int B = L::kBytes, P = B / C;
      using Bytes = typename L::Bytes;
      using Wide16 = typename L::Wide16;
      const Wide16 round = Wide16{} + std::uint16_t(C == 4 ? 0 : 128);
      for (; i + P <= to; i += P) {
        Bytes left, right;
        for (int k = 0; k < P; ++k) {
          std::memcpy(reinterpret_cast<std::uint8_t*>(&left) + k * C, r + std::size_t(x0[i + k]) * C, C);
          std::memcpy(reinterpret_cast<std::uint8_t*>(&right) + k * C, r + std::size_t(x1[i + k]) * C, C);
        }
        Wide16 wb;
        std::memcpy(&wb, &weights[std::size_t(i) * C], sizeof wb);
        const Wide16 mix = (__builtin_convertvector(left, Wide16) * (256 - wb) +
                            __builtin_convertvector(right, Wide16) * wb + round) >>
                           8;
        const Bytes packed = __builtin_convertvector(mix, Bytes);
        std::memcpy(out + std::size_t(i) * C, &packed, B);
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
  // f·j + f/2 + k is at j + (k + ½)/f). ARGB32 rows take P = kBytes / 4
  // runs at once: pixels j…j+P−1 and j+1…j+P are two vectors, mixed at
  // each weight (all even: see SmallWeights), and the f mixes are
  // interleaved into the P runs. [runFrom, runTo) are those outputs.
  int runFrom = ww, runTo = ww, firstRun = 0;
#if QUIBS_BLUR_VECTORS
  using Mix = typename std::conditional_t<kHasLanes<L>, L, Lanes16>::Mix;
  Mix runMix[kMaxReduction];
  // Whether the f mixes share one shift (they do: see SmallWeights), so
  // that a pixel pair is widened once for all of them.
  bool runShared = false;
  int runShift = 0;
  if constexpr (C == 4 && kHasLanes<L>) {
    constexpr int P = L::kBytes / 4;
    const int half = f / 2;
    firstRun = win.x0 <= half ? 0 : (win.x0 - half + f - 1) / f;
    int endRun = firstRun;
    while (endRun + P <= sw - 1 && f * (endRun + P) + half <= win.x1) endRun += P;
    if (endRun > firstRun) {
      const int from = f * firstRun + half - win.x0;
      bool small = true;
      for (int k = 0; small && k < f; ++k) {
        SmallWeights weights;
        small = smallWeights(std::uint32_t(wx[std::size_t(from) + std::size_t(k)]), false, weights);
        runMix[k] = Mix(weights);
        runShared = k == 0 || (runShared && weights.shift == runShift);
        runShift = weights.shift;
      }
      if (small) {
        runFrom = from;
        runTo = f * endRun + half - win.x0;
      }
    }
  }
#endif
  auto widen = [&](int row, std::vector<std::uint8_t>& wide) QUIBS_KERNEL {
    const std::uint8_t* r = src + std::size_t(row) * srcStride;
    std::uint8_t* out = wide.data();
    widenSpan(r, out, 0, runFrom);
#if QUIBS_BLUR_VECTORS
    if constexpr (C == 4 && kHasLanes<L>) {
      constexpr int B = L::kBytes, P = B / 4;
      std::uint8_t mixes[kMaxReduction * B];
      std::uint8_t* mixOuts[kMaxReduction];
      for (int k = 0; k < f; ++k) mixOuts[k] = mixes + k * B;
      for (int j = firstRun, i = runFrom; i < runTo; j += P, i += P * f) {
        const std::uint8_t* left = r + std::size_t(j) * 4;
        if (runShared) {
          L::template mixWeightedRows<false>(mixOuts, runMix, f, 0, left, left + 4);
        } else {
          for (int k = 0; k < f; ++k) L::mixWeighted(mixes + k * B, left, left + 4, runMix[k]);
        }
        L::storeRuns(out + std::size_t(i) * 4, mixes, f);
      }
    }
#endif
    widenSpan(r, out, runTo, ww);
  };
  auto rowOf = [&](int y, int& ya, int& yb) {
    const double syf = std::clamp((y + 0.5) / f - 0.5, 0.0, double(sh - 1));
    ya = int(syf);
    yb = std::min(sh - 1, ya + 1);
    return std::uint32_t((syf - ya) * 256);
  };
  // The window's row y, or null where the clip does not cover it whole.
  auto wholeRow = [&](int y) -> std::uint8_t* {
    const std::uint8_t* cover = coverage ? coverage + std::size_t(y - win.y0) * coverageStride : nullptr;
    return !cover || fullyCovered(cover, ww) ? dst + std::size_t(y - win.y0) * stride : nullptr;
  };
  int haveA = -1, haveB = -1;
  for (int y = win.y0; y < win.y1;) {
    int ya, yb;
    const std::uint32_t wy = rowOf(y, ya, yb);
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
    // Rows the clip covers whole (most of a pane) take the mix directly,
    // all those between the same two reduced rows together.
    std::uint8_t* outs[kMaxReduction];
    std::uint32_t wys[kMaxReduction];
    int count = 0;
    for (int next = y; next < win.y1 && count < kMaxReduction; ++next) {
      int na, nb;
      const std::uint32_t w = rowOf(next, na, nb);
      std::uint8_t* out = na == ya && nb == yb ? wholeRow(next) : nullptr;
      if (!out) break;
      outs[count] = out;
      wys[count++] = w;
    }
    if (count > 0) {
      mixRowGroup<L, C>(wideA.data(), wideB.data(), wys, outs, count, rowBytes);
      y += count;
      continue;
    }
    const std::uint8_t* cover = coverage + std::size_t(y - win.y0) * coverageStride;
    mixRows<L, C>(wideA.data(), wideB.data(), wy, mixed.data(), rowBytes);
    coverRow<C>(mixed.data(), cover, ww, dst + std::size_t(y - win.y0) * stride);
    ++y;
  }
}

// Small whole blurs on a halved copy. Where the halved copy's three boxes
// would all be 3 pixels wide (σ 2.82 to 3.18; near σ 3 of them, see
// sevenTapFits), each axis runs one seven-tap kernel of the same variance
// (2 reduced pixels²) instead,
// [1 4 7 8 7 4 1] / 32: five averages of two samples — a half-pixel step
// each way, twice ([1 2 1] / 4, twice), and one of the neighbours two
// apart —, each a single instruction on vectors, where a box pass takes
// about eighteen per vector. The averages round up or down in turn, three
// up and two down across, two up and three down down, so that the
// picture's level does not drift.
constexpr bool kSevenTapAcrossUp[5] = {true, false, false, true, true};
constexpr bool kSevenTapDownUp[5] = {true, false, false, true, false};

// Whether an axis blurred by `sigma` takes the seven taps. They are a
// little less bell-shaped than the boxes (against an exact Gaussian, 9/255
// off at σ 3 where the boxes are 7), so they take only the sigmas that the
// halved copy reaches within 2 % (the boxes of 3 there, with what halving
// and enlarging spread: 2 × 2² + 3/12 + 4/6 full-size pixels², σ 2.986),
// where the miss the halving rule allows (6 %) does not add to that.
bool sevenTapFits(double sigma) {
  const double reached = std::sqrt(2 * 4 + 3.0 / 12 + 4.0 / 6);
  return sigma >= 0.3 && std::abs(reached / sigma - 1) <= 0.02;
}

inline std::uint8_t averageOf(bool up, int a, int b) { return std::uint8_t((a + b + (up ? 1 : 0)) >> 1); }

// The plain seven-tap kernel over `n` samples `step` bytes apart, in place:
// the samples and three more at each end (the edge ones repeated, or zero)
// go through the five averages; each step leaves one sample fewer valid at
// one end, e[k] being sample k − 3 (plus a half after the first and third).
void sevenTapLine(std::uint8_t* p, int n, std::ptrdiff_t step, TileMode tile, const bool up[5],
                  std::vector<std::uint8_t>& e) {
  e.resize(std::size_t(n) + 6);
  const bool clamp = tile == TileMode::clamp;
  for (int k = 0; k < n + 6; ++k) {
    const int i = std::clamp(k - 3, 0, n - 1);
    e[std::size_t(k)] = clamp || i == k - 3 ? p[std::ptrdiff_t(i) * step] : 0;
  }
  for (int k = 0; k < n + 5; ++k) e[k] = averageOf(up[0], e[k], e[k + 1]);
  for (int k = n + 4; k >= 1; --k) e[k] = averageOf(up[1], e[k - 1], e[k]);  // [1 2 1] / 4
  for (int k = 1; k < n + 4; ++k) e[k] = averageOf(up[2], e[k], e[k + 1]);
  for (int k = n + 3; k >= 2; --k) e[k] = averageOf(up[3], e[k - 1], e[k]);  // [1 4 6 4 1] / 16
  for (int i = 0; i < n; ++i) p[std::ptrdiff_t(i) * step] = averageOf(up[4], e[i + 2], e[i + 4]);
}

// The bilinear enlargement by 2 mixes the nearer sample a by 3/4 and the
// other, b, by 1/4; as averages: ⌊(3a + b) / 4⌋ = ⌊(a + ⌊(a + b) / 2⌋) / 2⌋
// for ARGB32, which truncates, and ⌊(3a + b + 2) / 4⌋ = ⌈(a + ⌊(a + b) / 2⌋)
// / 2⌉ for A8, which rounds (grow's arithmetic, in the same order).
template <int C>
inline std::uint8_t mixQuarterOf(int nearer, int other) {
  const int halfway = (nearer + other) >> 1;
  return std::uint8_t((nearer + halfway + (C == 4 ? 0 : 1)) >> 1);
}

// The plain halved blur: reduced as shrinkScalar does, the seven taps
// across every row's channels and down every column, enlarged as grow does.
template <int C>
void sevenTapHalvedPlain(std::uint8_t* data, int w, int h, int stride, TileMode tile) {
  const int sw = (w + 1) / 2, sh = (h + 1) / 2;
  const std::size_t n = std::size_t(sw) * C;
  std::vector<std::uint8_t> small(n * std::size_t(sh)), line;
  shrinkScalar<C>(data, w, h, stride, 2, small.data(), sw, sh, int(n));
  for (int y = 0; y < sh; ++y)
    for (int c = 0; c < C; ++c) sevenTapLine(small.data() + y * n + c, sw, C, tile, kSevenTapAcrossUp, line);
  for (std::size_t k = 0; k < n; ++k)
    sevenTapLine(small.data() + k, sh, std::ptrdiff_t(n), tile, kSevenTapDownUp, line);
  grow<NoLanes, C>(small.data(), sw, sh, int(n), 2, {0, 0, w, h}, data, stride, nullptr, 0);
}

#if QUIBS_BLUR_VECTORS
// dst = the rounding-up average of a and b, complemented where Invert. A
// rounding-down average is the complement of the rounding-up one of the
// complements, so values between two averages that round down are kept
// complemented.
template <class L, bool Invert>
QUIBS_KERNEL inline void averageSpan(std::uint8_t* dst, const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  using Bytes = typename L::Bytes;
  constexpr int B = L::kBytes;
  constexpr std::uint8_t flip = Invert ? 0xFF : 0;
  std::size_t k = 0;
  for (; k + B <= n; k += B) {
    Bytes va, vb;
    std::memcpy(&va, a + k, B);
    std::memcpy(&vb, b + k, B);
    Bytes r = L::averageUp(va, vb);
    if constexpr (Invert) r = ~r;
    std::memcpy(dst + k, &r, B);
  }
  for (; k < n; ++k) dst[k] = std::uint8_t(((a[k] + b[k] + 1) >> 1) ^ flip);
}

// The seven taps across one row of n C-byte pixels, in place, as
// sevenTapLine: the padded row in e, the averages between e and t (each
// (n + 6) × C bytes), pixel i at e[i + 3].
template <class L, int C>
QUIBS_KERNEL inline void sevenTapAcrossLanes(std::uint8_t* row, int n, TileMode tile, std::uint8_t* e,
                                             std::uint8_t* t) {
  constexpr std::size_t c = C;
  const std::size_t bytes = std::size_t(n) * C;
  for (std::size_t i = 0; i < 3; ++i) {
    std::uint8_t* left = e + i * c;
    std::uint8_t* right = e + bytes + (3 + i) * c;
    if (tile == TileMode::clamp) {
      std::memcpy(left, row, c);
      std::memcpy(right, row + bytes - c, c);
    } else {
      std::memset(left, 0, c);
      std::memset(right, 0, c);
    }
  }
  std::memcpy(e + 3 * c, row, bytes);
  averageSpan<L, true>(t, e, e + c, bytes + 5 * c);                   // up, kept complemented
  averageSpan<L, false>(e + c, t, t + c, bytes + 4 * c);              // down
  averageSpan<L, true>(t + c, e + c, e + 2 * c, bytes + 3 * c);       // down, plain again
  averageSpan<L, false>(e + 2 * c, t + c, t + 2 * c, bytes + 2 * c);  // up
  averageSpan<L, false>(row, e + 2 * c, e + 4 * c, bytes);            // up, two apart
}

// The five averages of the seven taps marched along samples a vector at a
// time, keeping each average's last values: step() takes sample k and gives
// the result for sample k − 3 (from k = 6 on), rounding as
// kSevenTapAcrossUp (LastUp) or kSevenTapDownUp.
template <class L, bool LastUp>
struct SevenTapMarch {
  using Bytes = typename L::Bytes;
  Bytes x0{}, y0{}, z0{}, u0{}, v0{}, v1{};  // v1: the value before v0

  QUIBS_KERNEL Bytes step(const Bytes& x) {
    const Bytes y = ~L::averageUp(x0, x);  // up, kept complemented
    const Bytes z = L::averageUp(y0, y);   // down
    const Bytes u = ~L::averageUp(z0, z);  // down, plain again
    Bytes v = L::averageUp(u0, u);         // up, complemented if the last rounds down
    if constexpr (!LastUp) v = ~v;
    Bytes out = L::averageUp(v1, v);  // two apart
    if constexpr (!LastUp) out = ~out;
    x0 = x;
    y0 = y;
    z0 = z;
    u0 = u;
    v1 = v0;
    v0 = v;
    return out;
  }
};

// The seven taps across a group of ARGB32 rows (kBytes / 4 of them, the
// last repeated where `count` is fewer), as sevenTapLine: the rows are
// interleaved into `lanes` so that one vector holds a pixel of each, then
// marched along as the columns are down (the averages' last values in
// registers, each result written over the pixel three behind the one read),
// and put back.
template <class L>
QUIBS_KERNEL inline void sevenTapAcrossGroupARGB(std::uint8_t* const* rows, int count, int n, TileMode tile,
                                                 std::uint8_t* lanes) {
  using Bytes = typename L::Bytes;
  constexpr int B = L::kBytes, G = B / 4;
  std::uint8_t* group[G];
  for (int g = 0; g < G; ++g) group[g] = rows[std::min(g, count - 1)];
  int x = 0;
  for (; x + G <= n; x += G) L::interleaveARGB(group, x, lanes);
  for (; x < n; ++x)
    for (int g = 0; g < G; ++g)
      std::memcpy(lanes + std::size_t(x) * B + std::size_t(g) * 4, group[g] + std::size_t(x) * 4, 4);
  Bytes left{}, right{};
  if (tile == TileMode::clamp) {
    std::memcpy(&left, lanes, B);
    std::memcpy(&right, lanes + std::size_t(n - 1) * B, B);
  }
  SevenTapMarch<L, true> march;
  for (int k = 0; k < n + 6; ++k) {
    const int i = k - 3;
    Bytes v;
    if (i < 0) {
      v = left;
    } else if (i >= n) {
      v = right;
    } else {
      std::memcpy(&v, lanes + std::size_t(i) * B, B);
    }
    const Bytes out = march.step(v);
    if (k >= 6) std::memcpy(lanes + std::size_t(k - 6) * B, &out, B);
  }
  x = 0;
  for (; x + G <= n; x += G) L::deinterleaveARGB(lanes, x, group, count);
  for (; x < n; ++x)
    for (int g = 0; g < count; ++g)
      std::memcpy(group[g] + std::size_t(x) * 4, lanes + std::size_t(x) * B + std::size_t(g) * 4, 4);
}

// The seven taps down the columns of src (n bytes a row, h rows) into rows
// [from, to) of dst, a separate buffer: each kBytes of columns is marched
// down with the last values of the five averages in registers. The last
// vector of a row that is no whole number of them overlaps the one before
// (n ≥ kBytes).
template <class L>
QUIBS_KERNEL inline void sevenTapDownLanes(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, int h,
                                           TileMode tile, int from, int to, const std::uint8_t* zeros) {
  using Bytes = typename L::Bytes;
  constexpr int B = L::kBytes;
  const bool clamp = tile == TileMode::clamp;
  for (std::size_t c = 0;; c += B) {
    if (c + B > n) c = n - B;
    SevenTapMarch<L, false> march;
    // Sample k is row k − 3; row k − 6 is done once sample k is in.
    for (int k = from; k < to + 6; ++k) {
      const int i = std::clamp(k - 3, 0, h - 1);
      const std::uint8_t* row = clamp || i == k - 3 ? src + std::size_t(i) * n : zeros;
      Bytes x;
      std::memcpy(&x, row + c, B);
      const Bytes out = march.step(x);
      if (k >= from + 6) std::memcpy(dst + std::size_t(k - 6) * n + c, &out, B);
    }
    if (c + B == n) break;
  }
}

// mixQuarterOf on complements: from ~a (the nearer sample) and t = the
// rounding-up average of ~a and ~b (= ~⌊(a + b) / 2⌋), the complement of
// the mix. Widened rows are kept complemented, and the two frame rows
// between the same two of them share t.
template <class L, int C>
QUIBS_KERNEL inline typename L::Bytes notMixQuarter(const typename L::Bytes& notNearer,
                                                    const typename L::Bytes& halfway) {
  if constexpr (C == 4) {
    return L::averageUp(notNearer, halfway);  // ~⌊(a + ⌊(a + b) / 2⌋) / 2⌋
  } else {
    return ~L::averageUp(~notNearer, ~halfway);  // ~⌈(a + ⌊(a + b) / 2⌋) / 2⌉
  }
}

// A reduced row of sw pixels widened to w, complemented: output 2j mixes
// pixel j with j − 1, 2j + 1 with j + 1 (the edge pixels repeated), the two
// outputs of kBytes of pixels interleaved. `padded` holds sw + 2 pixels.
template <class L, int C>
QUIBS_KERNEL inline void widenHalved(const std::uint8_t* p, int sw, int w, std::uint8_t* padded, std::uint8_t* out) {
  using Bytes = typename L::Bytes;
  constexpr int B = L::kBytes, P = B / C;
  const std::size_t n = std::size_t(sw) * C;
  std::uint8_t* row = padded + C;
  std::size_t k = 0;
  for (; k + B <= n; k += B) {
    Bytes v;
    std::memcpy(&v, p + k, B);
    v = ~v;
    std::memcpy(row + k, &v, B);
  }
  for (; k < n; ++k) row[k] = std::uint8_t(~p[k]);
  std::memcpy(padded, row, C);
  std::memcpy(row + n, row + n - C, C);
  int j = 0;
  for (; 2 * (j + P) <= w; j += P) {
    Bytes left, centre, right;
    std::memcpy(&left, padded + std::size_t(j) * C, B);
    std::memcpy(&centre, padded + std::size_t(j + 1) * C, B);
    std::memcpy(&right, padded + std::size_t(j + 2) * C, B);
    L::template storeInterleaved<C>(out + std::size_t(2 * j) * C,
                                    notMixQuarter<L, C>(centre, L::averageUp(centre, left)),
                                    notMixQuarter<L, C>(centre, L::averageUp(centre, right)));
  }
  for (int x = 2 * j; x < w; ++x) {
    const int nearer = x / 2 + 1, other = x % 2 ? nearer + 1 : nearer - 1;
    for (int ch = 0; ch < C; ++ch)
      out[std::size_t(x) * C + ch] = std::uint8_t(
          ~mixQuarterOf<C>(255 - padded[std::size_t(nearer) * C + ch], 255 - padded[std::size_t(other) * C + ch]));
  }
}

// Two widened reduced rows and which rows they are (-1: none yet).
struct WideRows {
  std::uint8_t* rows[2] = {};
  int held[2] = {-1, -1};
};

// Reduced row j widened, from `wide` if it holds it; rows are asked for in
// order, so the lower of the two held gives way.
template <class L, int C>
QUIBS_KERNEL inline const std::uint8_t* widenedRow(WideRows& wide, int j, const std::uint8_t* src, int sw, int w,
                                                   std::uint8_t* padded) {
  for (int s = 0; s < 2; ++s)
    if (wide.held[s] == j) return wide.rows[s];
  const int s = wide.held[0] < wide.held[1] ? 0 : 1;
  widenHalved<L, C>(src + std::size_t(j) * sw * C, sw, w, padded, wide.rows[s]);
  wide.held[s] = j;
  return wide.rows[s];
}

// Rows [y0, y1) of the frame enlarged from the blurred halved copy (sw × sh,
// rows of sw × C bytes), as grow does by 2: rows 2j − 1 and 2j lie between
// reduced rows j − 1 and j (the edge rows repeated), nearer the first and
// the second.
template <class L, int C>
QUIBS_KERNEL inline void enlargeHalvedLanes(const std::uint8_t* src, int sw, int sh, std::uint8_t* dst, int w,
                                            int stride, int y0, int y1, WideRows& wide, std::uint8_t* padded) {
  using Bytes = typename L::Bytes;
  constexpr int B = L::kBytes;
  const std::size_t bytes = std::size_t(w) * C;
  for (int y = y0; y < y1;) {
    const int j = (y + 1) / 2, above = std::max(j - 1, 0), below = std::min(j, sh - 1);
    const std::uint8_t* a = widenedRow<L, C>(wide, above, src, sw, w, padded);
    const std::uint8_t* b = widenedRow<L, C>(wide, below, src, sw, w, padded);
    std::uint8_t* nearAbove = 2 * j - 1 >= y ? dst + std::size_t(2 * j - 1) * stride : nullptr;
    std::uint8_t* nearBelow = 2 * j < y1 ? dst + std::size_t(2 * j) * stride : nullptr;
    std::size_t k = 0;
    for (; k + B <= bytes; k += B) {
      Bytes va, vb;
      std::memcpy(&va, a + k, B);
      std::memcpy(&vb, b + k, B);
      const Bytes halfway = L::averageUp(va, vb);
      if (nearAbove) {
        const Bytes r = ~notMixQuarter<L, C>(va, halfway);
        std::memcpy(nearAbove + k, &r, B);
      }
      if (nearBelow) {
        const Bytes r = ~notMixQuarter<L, C>(vb, halfway);
        std::memcpy(nearBelow + k, &r, B);
      }
    }
    for (; k < bytes; ++k) {
      if (nearAbove) nearAbove[k] = mixQuarterOf<C>(255 - a[k], 255 - b[k]);
      if (nearBelow) nearBelow[k] = mixQuarterOf<C>(255 - b[k], 255 - a[k]);
    }
    y = 2 * j + 1;
  }
}

// The halved blur on vectors, the same arithmetic as sevenTapHalvedPlain,
// in bands of kHalvedBand reduced rows taken through every step while they
// are in the cache: the frame rows of a band are halved and blurred across
// (three rows ahead, which the taps down reach, to a whole group of rows
// across), blurred down, and the frame rows whose two reduced rows are done
// enlarged back in place (each frame row is written after the rows it was
// halved with were read).
constexpr int kHalvedBand = 32;

template <class L, int C>
QUIBS_KERNEL inline void sevenTapHalvedLanes(std::uint8_t* data, int w, int h, int stride, TileMode tile) {
  constexpr int B = L::kBytes;
  Scratch& work = scratch();
  const int sw = (w + 1) / 2, sh = (h + 1) / 2;
  const std::size_t n = std::size_t(sw) * C, rowBytes = std::size_t(w) * C, padded = std::size_t(sw + 6) * C;
  work.reduced.resize(n * std::size_t(sh));
  work.a.resize(n * std::size_t(sh));
  work.b.resize(2 * padded + 2 * rowBytes + std::size_t(sw + 2) * C + std::size_t(sw) * B);
  work.zeros.assign(n, 0);
  std::uint8_t* reduced = work.reduced.data();
  std::uint8_t* blurred = work.a.data();
  std::uint8_t* e = work.b.data();
  std::uint8_t* t = e + padded;
  WideRows wide;
  wide.rows[0] = t + padded;
  wide.rows[1] = wide.rows[0] + rowBytes;
  std::uint8_t* widening = wide.rows[1] + rowBytes;
  std::uint8_t* lanes = widening + std::size_t(sw + 2) * C;
  constexpr int G = B / C;  // rows blurred across together (ARGB32)
  std::vector<std::uint8_t> line;
  int halved = 0, down = 0, enlarged = 0;  // reduced rows halved, blurred down; frame rows enlarged
  const int band = n >= std::size_t(B) ? kHalvedBand : sh;
  while (down < sh) {
    const int to = std::min(sh, down + band), ahead = std::min(sh, (to + 3 + G - 1) / G * G);
    // ARGB32 pairs of rows straight through the halving kernel; the rest
    // (A8, a last single row) through the reduction's column sums.
    int pairs = halved;
    if constexpr (C == 4) {
      for (; pairs < ahead && 2 * pairs + 1 < h; ++pairs)
        L::halveRowsARGB(data + std::size_t(2 * pairs) * stride, data + std::size_t(2 * pairs + 1) * stride, w,
                         reduced + std::size_t(pairs) * n);
    }
    if (ahead > pairs)
      shrinkLanes<L, C>(data + std::size_t(2 * pairs) * stride, w, std::min(h, 2 * ahead) - 2 * pairs, stride, 2,
                        reduced + std::size_t(pairs) * n, sw, ahead - pairs, int(n));
    if constexpr (C == 4) {
      for (; halved < ahead; halved += G) {
        std::uint8_t* group[G];
        const int count = std::min(G, ahead - halved);
        for (int g = 0; g < count; ++g) group[g] = reduced + std::size_t(halved + g) * n;
        sevenTapAcrossGroupARGB<L>(group, count, sw, tile, lanes);
      }
      halved = ahead;
    } else {
      for (; halved < ahead; ++halved) sevenTapAcrossLanes<L, C>(reduced + std::size_t(halved) * n, sw, tile, e, t);
    }
    if (n >= std::size_t(B)) {
      sevenTapDownLanes<L>(reduced, blurred, n, sh, tile, down, to, work.zeros.data());
    } else {
      // Rows narrower than a vector (one band): down in the plain code.
      std::memcpy(blurred, reduced, n * std::size_t(sh));
      for (std::size_t k = 0; k < n; ++k) sevenTapLine(blurred + k, sh, std::ptrdiff_t(n), tile, kSevenTapDownUp, line);
    }
    down = to;
    const int through = down == sh ? h : 2 * down - 1;
    enlargeHalvedLanes<L, C>(blurred, sw, sh, data, w, stride, enlarged, through, wide, widening);
    enlarged = through;
  }
}
#endif  // QUIBS_BLUR_VECTORS

#if QUIBS_BLUR_AVX2
// The 32-byte instances of the kernels.
template <int C>
QUIBS_AVX2_ENTRY void boxPassesAvx2(std::uint8_t* data, int w, int h, int stride, BoxPlan& plan, TileMode tile) {
  boxPassesLanes<Lanes32, C>(data, w, h, stride, plan, tile);
}
template <int C>
QUIBS_AVX2_ENTRY void shrinkAvx2(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw,
                                 int sh, int dstStride, int lead) {
  shrinkLanes<Lanes32, C>(src, w, h, stride, f, dst, sw, sh, dstStride, lead);
}
template <int C>
QUIBS_AVX2_ENTRY void sevenTapHalvedAvx2(std::uint8_t* data, int w, int h, int stride, TileMode tile) {
  sevenTapHalvedLanes<Lanes32, C>(data, w, h, stride, tile);
}
template <int C>
QUIBS_AVX2_ENTRY void growAvx2(const std::uint8_t* src, int sw, int sh, int srcStride, int f, BlurWindow win,
                               std::uint8_t* dst, int stride, const std::uint8_t* coverage, int coverageStride) {
  grow<Lanes32, C>(src, sw, sh, srcStride, f, win, dst, stride, coverage, coverageStride);
}
#endif

#if QUIBS_BLUR_AVX2
// Asked of the CPU itself, on the first blur: the compiler's own check
// (__builtin_cpu_supports) brings a constructor that questions the CPU at
// every start, which costs more than the question (each CPUID may trap to
// the hypervisor).
bool askCpuForAvx2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool avx = (c & bit_AVX) != 0, osSavesYmm = (c & bit_OSXSAVE) != 0;
  if (!avx || !osSavesYmm) return false;
  unsigned xcrLow = 0, xcrHigh = 0;
  __asm__("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
  if ((xcrLow & 0x6) != 0x6) return false;  // the system keeps XMM and YMM state
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  return (b & bit_AVX2) != 0;
}
#endif

bool cpuHasAvx2() {
#if QUIBS_BLUR_AVX2
  static const bool has = askCpuForAvx2();
  return has;
#else
  return false;
#endif
}

template <int C>
void blur(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile, BlurKernels kernels) {
  BoxPlan plan;
  plan.x = sx >= 0.3;
  plan.y = sy >= 0.3;
  if (!plan.x && !plan.y) return;
  if (plan.x) boxSizes(sx, plan.xSizes);
  if (plan.y) boxSizes(sy, plan.ySizes);
  switch (resolveBlurKernels(kernels)) {
#if QUIBS_BLUR_AVX2
    case BlurKernels::avx2:
      boxPassesAvx2<C>(data, w, h, stride, plan, tile);
      break;
#endif
#if QUIBS_BLUR_VECTORS
    case BlurKernels::vector16:
      boxPassesLanes<Lanes16, C>(data, w, h, stride, plan, tile);
      break;
#endif
    default:
      break;
  }
  if (!plan.x && !plan.y) return;
  const int tightStride = w * C;
  const std::size_t n = std::size_t(tightStride);
  std::vector<std::uint8_t> tmp(n * h);
  std::vector<std::uint8_t> zeros(n, 0);
  if (plan.x) {
    // data → tmp → data → tmp, then back to data.
    std::vector<std::uint8_t> padded;
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (plan.xSizes[0] - 1) / 2, tile, padded);
    boxH<C>(tmp.data(), data, w, h, tightStride, stride, (plan.xSizes[1] - 1) / 2, tile, padded);
    boxH<C>(data, tmp.data(), w, h, stride, tightStride, (plan.xSizes[2] - 1) / 2, tile, padded);
    for (int y = 0; y < h; ++y)
      std::memcpy(data + std::size_t(y) * stride, tmp.data() + std::size_t(y) * tightStride, tightStride);
  }
  if (plan.y) {
    std::vector<std::uint32_t> acc;
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (plan.ySizes[0] - 1) / 2, tile, acc, zeros);
    boxV<C>(tmp.data(), data, w, h, tightStride, stride, (plan.ySizes[1] - 1) / 2, tile, acc, zeros);
    boxV<C>(data, tmp.data(), w, h, stride, tightStride, (plan.ySizes[2] - 1) / 2, tile, acc, zeros);
    for (int y = 0; y < h; ++y)
      std::memcpy(data + std::size_t(y) * stride, tmp.data() + std::size_t(y) * tightStride, tightStride);
  }
}

template <int C>
void shrink(const std::uint8_t* src, int w, int h, int stride, int f, std::uint8_t* dst, int sw, int sh, int dstStride,
            BlurKernels kernels, int lead = 0) {
  if (f == 1) {
    for (int y = 0; y < h; ++y)
      std::memcpy(dst + std::size_t(y) * dstStride, src + std::size_t(y) * stride, std::size_t(w) * C);
    return;
  }
  switch (resolveBlurKernels(kernels)) {
#if QUIBS_BLUR_AVX2
    case BlurKernels::avx2:
      shrinkAvx2<C>(src, w, h, stride, f, dst, sw, sh, dstStride, lead);
      return;
#endif
#if QUIBS_BLUR_VECTORS
    case BlurKernels::vector16:
      shrinkLanes<Lanes16, C>(src, w, h, stride, f, dst, sw, sh, dstStride, lead);
      return;
#endif
    default:
      shrinkScalar<C>(src, w, h, stride, f, dst, sw, sh, dstStride, lead);
      return;
  }
}

template <int C>
void enlargeWindow(const std::uint8_t* src, int sw, int sh, int srcStride, int f, BlurWindow win, std::uint8_t* dst,
                   int stride, const std::uint8_t* coverage, int coverageStride, BlurKernels kernels) {
  switch (resolveBlurKernels(kernels)) {
#if QUIBS_BLUR_AVX2
    case BlurKernels::avx2:
      growAvx2<C>(src, sw, sh, srcStride, f, win, dst, stride, coverage, coverageStride);
      return;
#endif
#if QUIBS_BLUR_VECTORS
    case BlurKernels::vector16:
      grow<Lanes16, C>(src, sw, sh, srcStride, f, win, dst, stride, coverage, coverageStride);
      return;
#endif
    default:
      grow<NoLanes, C>(src, sw, sh, srcStride, f, win, dst, stride, coverage, coverageStride);
      return;
  }
}

template <int C>
void sevenTapHalved(std::uint8_t* data, int w, int h, int stride, TileMode tile, BlurKernels kernels) {
  switch (resolveBlurKernels(kernels)) {
#if QUIBS_BLUR_AVX2
    case BlurKernels::avx2:
      sevenTapHalvedAvx2<C>(data, w, h, stride, tile);
      return;
#endif
#if QUIBS_BLUR_VECTORS
    case BlurKernels::vector16:
      sevenTapHalvedLanes<Lanes16, C>(data, w, h, stride, tile);
      return;
#endif
    default:
      sevenTapHalvedPlain<C>(data, w, h, stride, tile);
      return;
  }
}

template <int C>
void blurScaled(std::uint8_t* data, int w, int h, int stride, double sx, double sy, TileMode tile,
                BlurKernels kernels) {
  int f = blurReduction(sx, sy, w, h);
  if (f == 2 && sevenTapFits(sx) && sevenTapFits(sy)) {
    sevenTapHalved<C>(data, w, h, stride, tile, kernels);
    return;
  }
  if (f == 1) {
    blur<C>(data, w, h, stride, sx, sy, tile, kernels);
    return;
  }
  int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
  std::vector<std::uint8_t> small = std::move(scratch().reduced);
  small.resize(std::size_t(sw) * sh * C);
  shrink<C>(data, w, h, stride, f, small.data(), sw, sh, sw * C, kernels);
  blur<C>(small.data(), sw, sh, sw * C, reducedSigma(sx, f), reducedSigma(sy, f), tile, kernels);
  enlargeWindow<C>(small.data(), sw, sh, sw * C, f, {0, 0, w, h}, data, stride, nullptr, 0, kernels);
  scratch().reduced = std::move(small);
}

}  // namespace

BlurKernels resolveBlurKernels(BlurKernels kernels) {
#if QUIBS_BLUR_VECTORS
  switch (kernels) {
    case BlurKernels::scalar:
      return BlurKernels::scalar;
    case BlurKernels::vector16:
      return BlurKernels::vector16;
    case BlurKernels::avx2:
    case BlurKernels::vector:
      return cpuHasAvx2() ? BlurKernels::avx2 : BlurKernels::vector16;
  }
  return BlurKernels::vector16;
#else
  (void)kernels;
  return BlurKernels::scalar;
#endif
}

void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX, double sigmaY,
                  TileMode tile, BlurKernels kernels) {
  if (!data || width <= 0 || height <= 0) return;
  if (channels == 4) {
    blurScaled<4>(data, width, height, stride, sigmaX, sigmaY, tile, kernels);
  } else {
    blurScaled<1>(data, width, height, stride, sigmaX, sigmaY, tile, kernels);
  }
  releaseLargeScratch();
}

int blurMargin(double sigma) { return sigma <= 0 ? 0 : int(std::ceil(3 * sigma)); }

namespace {

// Whether an axis blurred by `sigma` can run on a copy reduced by `factor`:
// the sigma reached, in full-size pixels (the boxes' variances (w² − 1)/12
// at the reduced size, plus what the block averages and the enlargement
// spread, as reducedSigma counts them), is near enough to `sigma`.
bool reductionFits(double sigma, int factor) {
  if (sigma < 0.3) return true;  // the axis is not blurred
  const double reduced = reducedSigma(sigma, factor);
  if (reduced < kMinReducedSigma) return false;
  int boxes[3];
  boxSizes(reduced, boxes);
  double variance = 0;
  for (int w : boxes) variance += (double(w) * w - 1) / 12;
  const double f2 = double(factor) * factor;
  const double reached = std::sqrt(f2 * variance + (f2 - 1) / 12 + f2 / 6);
  return std::abs(reached / sigma - 1) <= kMaxSigmaError;
}

}  // namespace

int blurReduction(double sigmaX, double sigmaY, int width, int height) {
  if (sigmaX < 0.3 && sigmaY < 0.3) return 1;
  int best = 1;
  for (int f = 2; f <= kMaxReduction && width / f >= 4 && height / f >= 4; f *= 2)
    if (reductionFits(sigmaX, f) && reductionFits(sigmaY, f)) best = f;
  return best;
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

void blurBoxWidths(double sigma, int out[3]) { boxSizes(sigma, out); }

void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, TileMode tile, std::uint8_t* dst, int dstStride, BlurKernels kernels) {
  shrinkAndBlur(src, srcStride, channels, {width, height, factor, sigmaX, sigmaY}, tile, dst, dstStride, kernels);
}

void shrinkAndBlur(const std::uint8_t* src, int srcStride, int channels, const ReducedBlur& box, TileMode tile,
                   std::uint8_t* dst, int dstStride, BlurKernels kernels) {
  if (!src || box.width <= 0 || box.height <= 0) return;
  const int f = box.factor, sw = box.reducedWidth(), sh = box.reducedHeight();
  const double rx = reducedSigma(box.sigmaX, f), ry = reducedSigma(box.sigmaY, f);
  if (channels == 4) {
    shrink<4>(src, box.width, box.height, srcStride, f, dst, sw, sh, dstStride, kernels, box.lead);
    blur<4>(dst, sw, sh, dstStride, rx, ry, tile, kernels);
  } else {
    shrink<1>(src, box.width, box.height, srcStride, f, dst, sw, sh, dstStride, kernels, box.lead);
    blur<1>(dst, sw, sh, dstStride, rx, ry, tile, kernels);
  }
  releaseLargeScratch();
}

void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width, int height,
             int dstStride, BlurKernels kernels) {
  enlargeInto(src, srcStride, channels, factor, width, height, {0, 0, width, height}, dst, dstStride, nullptr, 0,
              kernels);
}

void enlargeInto(const std::uint8_t* src, int srcStride, int channels, int factor, int width, int height,
                 BlurWindow window, std::uint8_t* dst, int dstStride, const std::uint8_t* coverage, int coverageStride,
                 BlurKernels kernels) {
  if (!src || !dst || width <= 0 || height <= 0) return;
  window.x0 = std::max(window.x0, 0);
  window.y0 = std::max(window.y0, 0);
  window.x1 = std::min(window.x1, width);
  window.y1 = std::min(window.y1, height);
  int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
  if (channels == 4) {
    enlargeWindow<4>(src, sw, sh, srcStride, factor, window, dst, dstStride, coverage, coverageStride, kernels);
  } else {
    enlargeWindow<1>(src, sw, sh, srcStride, factor, window, dst, dstStride, coverage, coverageStride, kernels);
  }
}

}  // namespace engine
