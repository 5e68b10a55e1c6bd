// engine::ImageDecoder: bytes to pixels, synchronously, on any thread.
//
// PNG (libpng), JPEG (libjpeg) and SVG (librsvg) are told apart by content,
// not by name. Scaling to the requested width uses a box filter, so a small
// thumbnail of a large photo stays smooth. ImageCache calls this on its
// worker threads; call it directly only off the UI thread or for tiny images.
#pragma once

#include <cstdint>
#include <span>

#include "engine/export.h"
#include "engine/image/decode_options.h"
#include "engine/image/image.h"

namespace engine {

class ENGINE_API ImageDecoder {
 public:
  enum class Format { unknown, png, jpeg, svg };

  static Format sniff(std::span<const std::uint8_t> bytes);
  // Throws engine::Error (kind format) for data that is not a decodable image.
  [[nodiscard]] static Image decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
  // Scales to `width` × `height` (box filter when shrinking, bilinear when
  // growing).
  [[nodiscard]] static Image resize(const Image& image, int width, int height);
  // Every pixel takes `color`, keeping its own coverage (alpha).
  [[nodiscard]] static Image tint(const Image& image, Color color);
};

}  // namespace engine
