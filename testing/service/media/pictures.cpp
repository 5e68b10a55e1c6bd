/*
 * Paints square RGB images pixel by pixel. Every random choice comes from an Rng built from the
 * given seed. Each painter draws its colours and shapes before the pixel loop, then walks every
 * pixel in coordinates normalized to the image size, blending colours with mix and writing through
 * put, which clamps each channel. Colours are picked in HSV and converted with fromHsv, so hues
 * can be offset and wrapped while saturation and value stay controlled. The default artwork takes
 * no seed and depends only on the shade.
 */
#include "media/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "util/rng.h"

namespace quibs_service {

namespace {

struct Rgb {
  double r, g, b;
};

// Converts a hue in cycles, plus saturation and value, to RGB by picking one of six sextants; fmod
// wraps hues above 1, so callers can add offsets to a hue. Example: h 0.5, s 1, v 1 gives h 3, i
// 3, f 0, p 0, q 1, hence {0, 1, 1}.
Rgb fromHsv(double h, double s, double v) {
  h = std::fmod(h, 1.0) * 6.0;
  const int i = static_cast<int>(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Linear blend without clamping: t 0 gives a, t 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void put(RgbImage& image, int x, int y, Rgb c) {
  // Each channel is clamped to [0, 1] before scaling to 0..255, so the stripe and ring offsets the
  // painters add saturate instead of wrapping around a byte.
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  image.set(x, y, byte(c.r), byte(c.g), byte(c.b));
}

// A soft disc in unit coordinates, blended over the cover's gradient.
struct Blob {
  double x, y, radius, strength;
  Rgb colour;
};

}  // namespace

RgbImage paintCover(uint64_t seed, int size) {
  Rng rng(seed);
  const double hue = rng.unit();
  const Rgb from = fromHsv(hue, 0.55 + rng.unit() * 0.3, 0.85);
  const Rgb to = fromHsv(hue + 0.25 + rng.unit() * 0.3, 0.6, 0.35 + rng.unit() * 0.3);
  // The blob count, the stripe count and all colours are drawn before the pixel loop, so the
  // random sequence does not depend on size.
  std::vector<Blob> blobs(static_cast<size_t>(rng.range(3, 6)));
  for (auto& blob : blobs) {
    blob = {rng.unit(), rng.unit(), 0.08 + rng.unit() * 0.25, 0.4 + rng.unit() * 0.5,
            fromHsv(hue + rng.unit() * 0.5, 0.5, 0.95)};
  }
  const double stripes = 6 + rng.below(20);
  RgbImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      // Diagonal gradient: (u + v) / 2 runs from 0 at the top-left toward 1 at the bottom-right.
      Rgb c = mix(from, to, (u + v) / 2);
      for (const auto& blob : blobs) {
        // Distance in units of the blob's radius. The weight strength·(1 − d²) is full at the
        // centre and zero at the rim; e.g. d 0.5 with strength 0.8 blends in 0.6 of the blob
        // colour. Later blobs paint over earlier ones.
        double d = std::hypot(u - blob.x, v - blob.y) / blob.radius;
        if (d < 1) c = mix(c, blob.colour, blob.strength * (1 - d * d));
      }
      // Diagonal stripes of ±0.04 brightness; stripes sets how many cycles fit per unit of 0.7u +
      // v.
      double wave = 0.04 * std::sin((u * 0.7 + v) * stripes * 6.2831853);
      put(image, x, y, {c.r + wave, c.g + wave, c.b + wave});
    }
  }
  return image;
}

RgbImage paintAvatar(uint64_t seed, int size) {
  Rng rng(seed);
  const double hue = rng.unit();
  const Rgb background = fromHsv(hue, 0.25, 0.95);
  const Rgb ink = fromHsv(hue, 0.7, 0.55);
  std::array<bool, 15> cells{};  // 5 rows of 3 columns, mirrored
  for (bool& cell : cells) cell = rng.chance(0.5);
  RgbImage image(size, size);
  // Seven cells across. With size 256, grid is 36, so gx is −1 for x below 36, 0 to 4 from 36 to
  // 215, and 5 or 6 beyond. That leaves one empty cell at the left and top and the rest at the
  // right and bottom.
  const int grid = size / 7;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int gx = x / grid - 1, gy = y / grid - 1;
      bool on = false;
      // Columns 3 and 4 read columns 1 and 0, which makes the pattern left–right symmetric from
      // only 15 random cells.
      if (gx >= 0 && gx < 5 && gy >= 0 && gy < 5) on = cells[gy * 3 + (gx < 3 ? gx : 4 - gx)];
      put(image, x, y, on ? ink : background);
    }
  }
  return image;
}

RgbImage paintPlaceholder(uint64_t seed, int size) {
  Rng rng(seed);
  const double hue = rng.unit();
  const Rgb from = fromHsv(hue, 0.35, 0.9), to = fromHsv(hue + 0.1, 0.45, 0.6);
  RgbImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Coordinates centred on the middle of the image.
      double u = static_cast<double>(x) / size - 0.5, v = static_cast<double>(y) / size - 0.5;
      double d = std::hypot(u, v);
      double ring = 0.05 * std::cos(d * 60);
      // Radial gradient reaching the outer colour at distance 0.625 (1/1.6) and held there out to
      // the corners; the cosine adds faint concentric rings.
      Rgb c = mix(from, to, std::min(1.0, d * 1.6));
      put(image, x, y, {c.r + ring, c.g + ring, c.b + ring});
    }
  }
  return image;
}

// Unseeded: the two shades differ only in the colours picked here.
RgbImage paintDefaultArtwork(Shade shade, int size) {
  const bool dark = shade == Shade::dark;
  const Rgb ground = dark ? Rgb{0.09, 0.09, 0.11} : Rgb{0.93, 0.93, 0.95};
  const Rgb groove = dark ? Rgb{0.22, 0.22, 0.26} : Rgb{0.78, 0.78, 0.82};
  const Rgb centre = dark ? Rgb{0.85, 0.85, 0.9} : Rgb{0.2, 0.2, 0.25};
  RgbImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double u = static_cast<double>(x) / size - 0.5, v = static_cast<double>(y) / size - 0.5;
      double d = std::hypot(u, v);
      Rgb c = ground;
      // Each later test overrides the earlier ones, so their order matters: grooves out to 0.42, a
      // solid centre within 0.12, and the ground colour again inside 0.02.
      if (d < 0.42) c = mix(ground, groove, 0.5 + 0.5 * std::sin(d * 180));
      if (d < 0.12) c = centre;
      if (d < 0.02) c = ground;
      put(image, x, y, c);
    }
  }
  return image;
}

}  // namespace quibs_service
