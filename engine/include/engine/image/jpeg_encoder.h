// JPEG encoding of decoded pictures (a cover cropped and resized before it
// is sent).
//
//   std::vector<std::uint8_t> jpeg = engine::encodeJpeg(picture, 90);
//
// The picture's colours are written as they are without their alpha (a
// JPEG has none): a transparent pixel keeps its colour, a fully transparent
// one is black. Baseline JPEG, 4:2:0 chroma, 8 bits per channel.
//
// Linux encodes with libjpeg(-turbo), Windows with WIC's JPEG encoder.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/export.h"
#include "engine/image/image.h"

namespace engine {

// `quality` is clamped to 1 … 100. Throws engine::Error (kind format) for an
// empty picture or when the encoder fails.
[[nodiscard]] ENGINE_API std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality);

}  // namespace engine
