// PNG encoding with libpng's simplified write API.
#include "engine/paint/png_encoder.h"

#include <png.h>

namespace engine {

std::vector<std::uint8_t> encodePng(const Image& image) {
  // An empty image gives an empty result.
  if (image.isEmpty()) return {};
  const int w = image.width(), h = image.height();
  std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
  // Pixels are read one by one in row order into tightly packed RGBA bytes, one `Color` channel
  // per byte.
  for (std::size_t i = 0, n = std::size_t(w) * std::size_t(h); i < n; ++i) {
    Color c = image.pixelAt(int(i % std::size_t(w)), int(i / std::size_t(w)));
    rgba[i * 4 + 0] = std::uint8_t(c.red());
    rgba[i * 4 + 1] = std::uint8_t(c.green());
    rgba[i * 4 + 2] = std::uint8_t(c.blue());
    rgba[i * 4 + 3] = std::uint8_t(c.alpha());
  }
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = png_uint_32(w);
  out.height = png_uint_32(h);
  out.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer, libpng only reports the needed size. A row stride of 0 means rows are
  // packed.
  if (!png_image_write_to_memory(&out, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    png_image_free(&out);
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&out, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    png_image_free(&out);
    return {};
  }
  // Trimmed to the byte count the second write reports.
  bytes.resize(size);
  return bytes;
}

}  // namespace engine
