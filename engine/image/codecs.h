// Engine-private: the platform's image codecs, used by ImageDecoder.
#pragma once

#include <cstdint>
#include <span>

#include "engine/image/decode_options.h"
#include "engine/image/image.h"
#include "image/decode_budget.h"

namespace engine::codecs {

// Pictures are refused past this many pixels, whatever size they are asked
// for: decoding takes time in proportion to them.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t(64) << 20;

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The size a raster of `width` × `height` comes out at for `options`: the
// requested width (or height), proportions kept, never larger than the
// picture itself. (Portable; defined in image_decoder.cpp.)
[[nodiscard]] PixelSize rasterTargetSize(int width, int height, const DecodeOptions& options);

// Each throws engine::Error (kind format) on data it cannot decode, and
// takes every buffer it makes, its library's working memory included, from
// `budget`, so a picture that needs more than the budget's limit is refused
// before that memory is allocated.
//
// Rasters come out at rasterTargetSize(): the codec scales while decoding
// (libjpeg's DCT scaling) and reduces the rows as they come, never holding
// the picture whole at its full size unless the format needs it (an
// interlaced PNG).
[[nodiscard]] Image decodePng(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget);
[[nodiscard]] Image decodeJpeg(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget);
// The document's own size in pixels (a document without one: 0 × 0).
void svgSize(std::span<const std::uint8_t> bytes, double& width, double& height);
// Renders the document to `width` × `height`, proportions kept, centred.
[[nodiscard]] Image renderSvg(std::span<const std::uint8_t> bytes, int width, int height, DecodeBudget& budget);

}  // namespace engine::codecs
