// Compositing by the Porter-Duff and separable blend formulas on
// premultiplied channels, in floating point.
#include "paint/pixel_ops.h"

#include <algorithm>
#include <cmath>

#include "image/image_data.h"

namespace engine::pixels {
namespace {

struct Px {
  // Channels scaled to [0, 1], in the same alpha-first order as the packed 0xAARRGGBB word.
  float a, r, g, b;
};

Px load(std::uint32_t p) {
  constexpr float k = 1.0f / 255;
  // For example, 0x80FF0000 loads as a ≈ 0.502, r = 1, g = 0, b = 0.
  return {float(p >> 24) * k, float((p >> 16) & 0xFF) * k, float((p >> 8) & 0xFF) * k, float(p & 0xFF) * k};
}

std::uint32_t store(const Px& p) {
  auto q = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const std::uint32_t a = q(p.a);
  // Colour bytes are capped at the alpha byte, so the result stays valid premultiplied. With a =
  // 0.5 (128), r = 0.6 would give 153 but is stored as 128.
  return (a << 24) | (std::min(q(p.r), a) << 16) | (std::min(q(p.g), a) << 8) | std::min(q(p.b), a);
}

// One channel of a separable mode: the blended part plus what each side
// shows where the other is absent.
template <class F>
float separable(float sc, float sa, float dc, float da, F f) {
  // f gives the overlap term. The other two terms keep the source where the destination is absent,
  // and the destination where the source is absent.
  return f(sc, sa, dc, da) + sc * (1 - da) + dc * (1 - sa);
}

Px apply(BlendMode mode, const Px& s, const Px& d) {
  auto each = [&](auto f) { return Px{f(s.a, d.a), f(s.r, d.r), f(s.g, d.g), f(s.b, d.b)}; };
  // Separable modes all share the union alpha sa + da − sa·da, and only the colour channels use f.
  auto sep = [&](auto f) {
    return Px{s.a + d.a - s.a * d.a, separable(s.r, s.a, d.r, d.a, f), separable(s.g, s.a, d.g, d.a, f),
              separable(s.b, s.a, d.b, d.a, f)};
  };
  switch (mode) {
    case BlendMode::clear:
      return {0, 0, 0, 0};
    case BlendMode::src:
      return s;
    case BlendMode::dst:
      return d;
    case BlendMode::srcOver:
      return each([&](float sv, float dv) { return sv + dv * (1 - s.a); });
    case BlendMode::dstOver:
      return each([&](float sv, float dv) { return dv + sv * (1 - d.a); });
    case BlendMode::srcIn:
      return each([&](float sv, float) { return sv * d.a; });
    case BlendMode::dstIn:
      return each([&](float, float dv) { return dv * s.a; });
    case BlendMode::srcOut:
      return each([&](float sv, float) { return sv * (1 - d.a); });
    case BlendMode::dstOut:
      return each([&](float, float dv) { return dv * (1 - s.a); });
    case BlendMode::srcATop:
      return each([&](float sv, float dv) { return sv * d.a + dv * (1 - s.a); });
    case BlendMode::dstATop:
      return each([&](float sv, float dv) { return dv * s.a + sv * (1 - d.a); });
    case BlendMode::xorMode:
      return each([&](float sv, float dv) { return sv * (1 - d.a) + dv * (1 - s.a); });
    case BlendMode::plus:
      // Each channel is clamped at 1 independently.
      return each([](float sv, float dv) { return std::min(1.0f, sv + dv); });
    case BlendMode::multiply:
      return sep([](float sc, float, float dc, float) { return sc * dc; });
    case BlendMode::screen:
      return sep([](float sc, float sa, float dc, float da) { return sc * da + dc * sa - sc * dc; });
    case BlendMode::overlay:
      return sep([](float sc, float sa, float dc, float da) {
        // The branch depends on the destination: dark backdrops multiply and light ones screen.
        return 2 * dc <= da ? 2 * sc * dc : sa * da - 2 * (da - dc) * (sa - sc);
      });
    case BlendMode::darken:
      return sep([](float sc, float sa, float dc, float da) { return std::min(sc * da, dc * sa); });
    case BlendMode::lighten:
      return sep([](float sc, float sa, float dc, float da) { return std::max(sc * da, dc * sa); });
  }
  // Any mode value outside the switch falls back to the source.
  return s;
}

}  // namespace

void blend(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t solid, int count, BlendMode mode, int alpha,
           const std::uint8_t* coverage) {
  // When src is null the solid colour is used for every pixel. A null coverage means full
  // coverage, and alpha is a global opacity clamped to 0–255.
  const float opacity = float(std::clamp(alpha, 0, 255)) / 255;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t cover = coverage ? coverage[i] : 255;
    if (cover == 0) continue;
    const std::uint32_t sp = src ? src[i] : solid;
    if (mode == BlendMode::srcOver && cover == 255 && alpha == 255) {
      // The common case, kept exact: nothing over, or opaque over.
      if ((sp >> 24) == 0) continue;
      if ((sp >> 24) == 255) {
        dst[i] = sp;
        continue;
      }
    }
    Px s = load(sp);
    // Opacity scales all four premultiplied channels together.
    s = {s.a * opacity, s.r * opacity, s.g * opacity, s.b * opacity};
    const Px d = load(dst[i]);
    Px out = apply(mode, s, d);
    if (cover != 255) {
      // Partial coverage interpolates from the old destination toward the blended result. Cover
      // 128 lands about halfway.
      const float t = float(cover) / 255;
      out = {d.a + (out.a - d.a) * t, d.r + (out.r - d.r) * t, d.g + (out.g - d.g) * t, d.b + (out.b - d.b) * t};
    }
    dst[i] = store(out);
  }
}

void mix(std::uint32_t* dst, const std::uint32_t* over, const std::uint8_t* coverage, int count) {
  for (int i = 0; i < count; ++i) {
    // coverage must be non-null here.
    const std::uint32_t t = coverage[i];
    if (t == 0) continue;
    if (t == 255) {
      dst[i] = over[i];
      continue;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t a = (dst[i] >> shift) & 0xFF, b = (over[i] >> shift) & 0xFF;
      // Each of the four bytes is interpolated, and the +127 rounds to nearest. With a = 0, b =
      // 255 and t = 128, the byte is (32640 + 127) / 255 = 128.
      out |= ((a * (255 - t) + b * t + 127) / 255) << shift;
    }
    dst[i] = out;
  }
}

void applyColorMatrix(std::uint8_t* data, int width, int height, int stride, const ColorFilter& filter) {
  // m is read as four rows of five: r, g, b, a coefficients plus a constant. It applies to
  // unpremultiplied 0–255 values, and rows are stride bytes apart.
  const auto& m = filter.matrix;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      double a = p >> 24;
      // With alpha zero, colour and alpha inputs are all zero, so output alpha is just m[19]. When
      // that is zero, the result would be fully transparent anyway.
      if (a == 0 && m[19] == 0) continue;
      double r = 0, g = 0, b = 0;
      if (a > 0) {
        // Unpremultiplies: a = 128 with a red byte of 64 gives r = 127.5.
        r = ((p >> 16) & 0xFF) * 255.0 / a;
        g = ((p >> 8) & 0xFF) * 255.0 / a;
        b = (p & 0xFF) * 255.0 / a;
      }
      auto row4 = [&](int k) { return m[k] * r + m[k + 1] * g + m[k + 2] * b + m[k + 3] * a + m[k + 4]; };
      double nr = std::clamp(row4(0), 0.0, 255.0), ng = std::clamp(row4(5), 0.0, 255.0);
      double nb = std::clamp(row4(10), 0.0, 255.0), na = std::clamp(row4(15), 0.0, 255.0);
      // Re-premultiplies each colour by the new alpha.
      auto pm = [na](double v) { return std::uint32_t(std::lround(v * na / 255.0)); };
      row[x] = (std::uint32_t(std::lround(na)) << 24) | (pm(nr) << 16) | (pm(ng) << 8) | pm(nb);
    }
  }
}

void applyColorFilter(std::uint8_t* data, int width, int height, int stride, const ColorFilter& filter) {
  if (filter.kind == ColorFilter::Kind::matrix) {
    applyColorMatrix(data, width, height, stride, filter);
    return;
  }
  // The filter's colour is the source, the pixels the destination.
  const std::uint32_t solid = premultiply(filter.color);
  for (int y = 0; y < height; ++y) {
    blend(reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride)), nullptr, solid, width,
          filter.blendMode, 255, nullptr);
  }
}

}  // namespace engine::pixels
