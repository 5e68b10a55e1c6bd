// PNG encoding with WIC's encoder: 8-bit RGBA, not premultiplied, as Linux's
// encoder writes.
#include "engine/paint/png_encoder.h"

#include "image/windows/wic_encoder.h"

namespace engine {

std::vector<std::uint8_t> encodePng(const Image& image) {
  return codecs::wic::encode(GUID_ContainerFormatPng, image, codecs::wic::Pixels::bgra);
}

}  // namespace engine
