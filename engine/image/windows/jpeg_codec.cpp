// JPEG on Windows: WIC's decoder (baseline and progressive), scaled while
// decoding where it can be, reduced by us.
#include "image/codecs.h"
#include "image/windows/wic_decoder.h"

namespace engine::codecs {

Image decodeJpeg(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget) {
  return wic::decode(bytes, options, budget, "JPEG");
}

}  // namespace engine::codecs
