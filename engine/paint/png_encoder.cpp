// Writing and capturing PNGs: the OS's encoder (encodePng) behind them.
#include "engine/paint/png_encoder.h"

#include <fstream>

#include "engine/error.h"
#include "engine/paint/rasterizer.h"
#include "platform/path_text.h"

namespace engine {

// Encoded before the file is opened: an image that encodes to nothing throws without creating or
// truncating the file.
void writePngFile(const Image& image, const std::filesystem::path& path) {
  auto bytes = encodePng(image);
  if (bytes.empty()) throw Error("Cannot encode an empty image as PNG");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open, write or the flush in close leaves the stream failed, so the one check after
  // close covers them all.
  file.close();
  if (!file) throw Error("Cannot write " + pathText(path));
}

std::vector<std::uint8_t> capturePng(const Picture& picture, Size logicalSize, double pixelRatio) {
  return encodePng(Rasterizer::toImage(picture, logicalSize, pixelRatio));
}

}  // namespace engine
