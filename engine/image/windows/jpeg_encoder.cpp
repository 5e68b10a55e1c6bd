// JPEG encoding on Windows: WIC's JPEG encoder at the asked quality.
#include "engine/image/jpeg_encoder.h"

#include <algorithm>
#include <string>

#include "engine/error.h"
#include "image/windows/wic_encoder.h"

namespace engine {

// Throws engine::Error (kind format) for an empty picture, and again whenever wic::encode returns
// no bytes; alpha is dropped because the pixels go as BGR.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
  if (image.isEmpty()) throw Error("Cannot encode an empty picture as JPEG", Error::Kind::format);
  // Writes one option, ImageQuality, as a float in 0..1: quality 85 gives 0.85, and 0 clamps to 1,
  // giving 0.01. Write's result is ignored.
  auto setQuality = [&](IPropertyBag2& bag) {
    std::wstring name = L"ImageQuality";
    PROPBAG2 option{};
    option.pstrName = name.data();
    VARIANT value{};
    value.vt = VT_R4;
    value.fltVal = float(std::clamp(quality, 1, 100)) / 100.0f;
    (void)bag.Write(1, &option, &value);
  };
  auto bytes = codecs::wic::encode(GUID_ContainerFormatJpeg, image, codecs::wic::Pixels::bgr, setQuality);
  if (bytes.empty()) throw Error("The picture could not be encoded as JPEG", Error::Kind::format);
  return bytes;
}

}  // namespace engine
