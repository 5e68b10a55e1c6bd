// An image cache for feed pictures and benchmarks with no image server:
// every cover ("media/covers/" in its address) is the same 512 × 512 PNG, a
// dusk sky over water with a moon (so a card and the blur behind a page show
// it); any other picture (avatars) fails as a 404 would, as offline.
//
//   binding.setImageCache(testing::duskCoversOnly());
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/error.h"
#include "engine/image/image.h"
#include "engine/image/image_cache.h"
#include "engine/paint/color.h"
#include "engine/paint/png_encoder.h"

namespace quibs::testing {

inline std::vector<std::uint8_t> duskCoverPng() {
  using engine::Color;
  constexpr int kSize = 512;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - 160.0;
      const double dy = y - 170.0;
      Color c;
      if (dx * dx + dy * dy < 56.0 * 56.0) {
        c = Color(0xFFFFF3C4);
      } else if (y < 320) {
        c = Color::lerp(Color(0xFF283593), Color(0xFFF06292), y / 320.0);
      } else {
        const bool glint = std::abs(x - 160) < 40 - (y - 320) / 8 && (y / 6) % 2 == 0;
        c = glint ? Color(0xFFFFE082) : Color::lerp(Color(0xFF1A237E), Color(0xFF0B1030), (y - 320) / 192.0);
      }
      pixels.push_back(c.value);
    }
  }
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

inline std::unique_ptr<engine::ImageCache> duskCoversOnly() {
  using Bytes = std::vector<std::uint8_t>;
  auto bytes = std::make_shared<const Bytes>(duskCoverPng());
  return std::make_unique<engine::ImageCache>(
      engine::ImageCache::Config{.fetch = [bytes](const std::string& url) -> engine::Future<Bytes> {
        if (url.find("media/covers/") != std::string::npos) return engine::Future<Bytes>::ready(*bytes);
        return engine::Future<Bytes>::failed(std::make_exception_ptr(
            engine::Error("HTTP request failed, statusCode: 404", engine::Error::Kind::client)));
      }});
}

}  // namespace quibs::testing
