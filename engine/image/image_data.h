// Engine-private: the pixel store behind engine::Image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/image.h"

namespace engine {

struct Image::Data {
  int width = 0;
  int height = 0;
  // Premultiplied ARGB32, width × height, rows without padding.
  std::vector<std::uint32_t> pixels;
};

// A new image whose pixels the caller fills before sharing it (zeroed).
std::shared_ptr<Image::Data> makeImageData(int width, int height);

// Premultiplies an un-premultiplied colour.
inline std::uint32_t premultiply(Color c) {
  std::uint32_t a = std::uint32_t(c.alpha());
  auto mul = [a](int v) { return (std::uint32_t(v) * a + 127) / 255; };
  return (a << 24) | (mul(c.red()) << 16) | (mul(c.green()) << 8) | mul(c.blue());
}

// Premultiplies a row of ARGB32 pixels in place.
inline void premultiplyRow(std::uint32_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t& p = row[x];
    const std::uint32_t a = p >> 24;
    if (a == 255) continue;
    auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
  }
}

// Un-premultiplies one pixel.
inline Color unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 0) return Color::transparent();
  auto div = [a](std::uint32_t v) { return int(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a)); };
  return Color::fromARGB(int(a), div((p >> 16) & 0xFF), div((p >> 8) & 0xFF), div(p & 0xFF));
}

}  // namespace engine
