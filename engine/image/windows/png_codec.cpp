// PNG on Windows: WIC's decoder, reduced by us.
#include "image/codecs.h"
#include "image/windows/wic_decoder.h"

namespace engine::codecs {

Image decodePng(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget) {
  return wic::decode(bytes, options, budget, "PNG");
}

}  // namespace engine::codecs
