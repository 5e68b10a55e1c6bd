// engine::ImageDecoder: bytes to pixels, synchronously, on any thread.
//
// PNG (libpng), JPEG (libjpeg) and SVG (the engine's own renderer) are told
// apart by content, not by name. Scaling to the requested width uses a box
// filter, so a small thumbnail of a large photo stays smooth. ImageCache
// calls this on its worker threads; call it directly only off the UI thread
// or for tiny images.
//
// A decode holds at most kMaxDecodeBytes at once, whatever the picture's
// header declares: rasters are reduced to the requested size while they are
// decoded, and a picture that would need more (a large one at its full size,
// a large progressive JPEG, a large interlaced PNG) is refused before the
// memory is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/export.h"
#include "engine/image/decode_options.h"
#include "engine/image/image.h"

namespace engine {

class ENGINE_API ImageDecoder {
 public:
  enum class Format { unknown, png, jpeg, svg };

  // The most memory one decode may hold at once: the pixels at every stage
  // and the codec's own working memory (an SVG's layers count; its parsed
  // document and shapes, bounded by the renderer's own limits, do not).
  static constexpr std::size_t kMaxDecodeBytes = std::size_t(128) << 20;

  // What one decode used; for tests and benchmarks.
  struct Stats {
    // The most memory counted against kMaxDecodeBytes at once, whether the
    // decode succeeded or was refused.
    std::size_t peakBytes = 0;
  };

  static Format sniff(std::span<const std::uint8_t> bytes);
  // Throws engine::Error (kind format) for data that is not a decodable image
  // or that would need more than kMaxDecodeBytes.
  [[nodiscard]] static Image decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
  // The same, reporting what the decode used in `stats` (also when it throws).
  [[nodiscard]] static Image decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options, Stats& stats);
  // Scales to `width` × `height` (box filter when shrinking, bilinear when
  // growing).
  [[nodiscard]] static Image resize(const Image& image, int width, int height);
  // The `width` × `height` pixels whose top-left corner is (`left`, `top`).
  // Throws std::invalid_argument when that rectangle is empty or not inside
  // the image.
  [[nodiscard]] static Image crop(const Image& image, int left, int top, int width, int height);
  // Every pixel takes `color`, keeping its own coverage (alpha).
  [[nodiscard]] static Image tint(const Image& image, Color color);
};

}  // namespace engine
