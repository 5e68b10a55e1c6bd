// Picture decoding (PNG, JPEG, SVG by content). The first byte asks for a
// size: its low 7 bits are the width in pixels (0 = the picture's own), or
// the height when the top bit is set; the rest is the picture. Decoding
// fails with a format Error or gives pixels of a size that honours the
// request, premultiplied (no colour channel above alpha).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/error.h"
#include "engine/image/image_decoder.h"
#include "fuzz_check.h"

namespace {

bool premultiplied(const engine::Image& image) {
  const std::uint32_t* p = image.pixels();
  const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t a = p[i] >> 24;
    if (((p[i] >> 16) & 0xFF) > a || ((p[i] >> 8) & 0xFF) > a || (p[i] & 0xFF) > a) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  engine::DecodeOptions options;
  const int requested = data[0] & 0x7F;
  (data[0] & 0x80 ? options.targetHeight : options.targetWidth) = requested;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  engine::Image image;
  try {
    image = engine::ImageDecoder::decode(bytes, options);
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "undecodable data is a format error");
    return 0;
  }
  FUZZ_CHECK(!image.isEmpty() && image.width() > 0 && image.height() > 0, "a decoded picture has pixels");
  FUZZ_CHECK(image.byteSize() == std::size_t(image.width()) * std::size_t(image.height()) * 4,
             "one 32-bit word per pixel");
  FUZZ_CHECK(premultiplied(image), "pixels are premultiplied");
  if (engine::ImageDecoder::sniff(bytes) == engine::ImageDecoder::Format::svg) {
    // Rendered at the requested size.
    if (options.targetWidth > 0) FUZZ_CHECK(image.width() == options.targetWidth, "an SVG takes the width asked for");
    if (options.targetHeight > 0)
      FUZZ_CHECK(image.height() == options.targetHeight, "an SVG takes the height asked for");
  } else {
    // Scaled down to the request, never up.
    if (options.targetWidth > 0) FUZZ_CHECK(image.width() <= options.targetWidth, "a raster is no wider than asked");
    if (options.targetHeight > 0)
      FUZZ_CHECK(image.height() <= options.targetHeight, "a raster is no taller than asked");
  }
  return 0;
}
