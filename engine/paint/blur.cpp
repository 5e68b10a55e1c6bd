// Separable three-box Gaussian approximation (sliding sums, row order).
#include "paint/blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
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

}  // namespace

void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, TileMode tile) {
  if (!data || width <= 0 || height <= 0) return;
  if (channels == 4) {
    blur<4>(data, width, height, stride, sigmaX, sigmaY, tile);
  } else {
    blur<1>(data, width, height, stride, sigmaX, sigmaY, tile);
  }
}

int blurMargin(double sigma) { return sigma <= 0 ? 0 : int(std::ceil(3 * sigma)); }

}  // namespace engine
