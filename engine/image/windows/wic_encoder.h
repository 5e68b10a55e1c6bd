// Engine-private (Windows): writing a picture through the Windows Imaging
// Component's encoders, shared by the PNG and JPEG encoders.
#pragma once

#include <wincodec.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/image.h"

namespace engine::codecs::wic {

// How a frame's pixels are handed to the encoder.
enum class Pixels {
  bgra,  // 8-bit BGRA, not premultiplied
  bgr,   // 8-bit BGR, alpha dropped
};

// Encodes `image` as one frame of a `container` file (GUID_ContainerFormat…).
// `options` may set the frame's encoder options (a JPEG's quality) before
// the frame starts. Returns no bytes when the encoder fails or refuses the
// pixel format.
[[nodiscard]] std::vector<std::uint8_t> encode(const GUID& container, const Image& image, Pixels pixels,
                                               const std::function<void(IPropertyBag2&)>& options = {});

}  // namespace engine::codecs::wic
