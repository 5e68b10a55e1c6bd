// Engine-private (Windows): decoding a raster through the Windows Imaging
// Component, shared by the PNG and JPEG codecs.
#pragma once

#include <cstdint>
#include <span>

#include "engine/image/decode_options.h"
#include "engine/image/image.h"
#include "image/decode_budget.h"

namespace engine::codecs::wic {

// Decodes the first frame of `bytes` (`format` names it in messages) to
// rasterTargetSize(), reducing the rows with our own area averaging (WIC's
// scaler is nearest-neighbour under Wine). WIC decodes a frame whole before
// it hands out rows, so the picture at its full size counts against the
// budget whatever size is asked for.
[[nodiscard]] Image decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget,
                           const char* format);

}  // namespace engine::codecs::wic
