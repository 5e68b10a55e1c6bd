// Engine-private: the platform's image codecs, used by ImageDecoder.
#pragma once

#include <cstdint>
#include <span>

#include "engine/image/image.h"

namespace engine::codecs {

// Each throws engine::Error (kind format) on data it cannot decode.
Image decodePng(std::span<const std::uint8_t> bytes);
// `minWidth`: the decoder may scale down while decoding (DCT scaling) but
// keeps at least this width; 0 = full size.
Image decodeJpeg(std::span<const std::uint8_t> bytes, int minWidth);
// The document's own size in pixels (a document without one: 0 × 0).
void svgSize(std::span<const std::uint8_t> bytes, double& width, double& height);
// Renders the document to `width` × `height`, proportions kept, centred.
Image renderSvg(std::span<const std::uint8_t> bytes, int width, int height);

}  // namespace engine::codecs
