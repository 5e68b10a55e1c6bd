// JPEG encoding of RGB pictures (libjpeg).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quibs_service {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row after row, 3 bytes per pixel

  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3, 0) {}
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    pixels[at] = r;
    pixels[at + 1] = g;
    pixels[at + 2] = b;
  }
};

// The JPEG file bytes; quality 1…100.
[[nodiscard]] std::string encodeJpeg(const RgbImage& image, int quality = 85);

}  // namespace quibs_service
