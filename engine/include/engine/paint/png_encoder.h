// PNG encoding of rasterized frames and captured pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/picture.h"
#include "engine/paint/size.h"

namespace engine {

// The image as a PNG file's bytes (8-bit RGBA, not premultiplied). An empty
// image gives an empty vector.
[[nodiscard]] ENGINE_API std::vector<std::uint8_t> encodePng(const Image& image);

// Writes encodePng(image) to `path` (replacing it); throws engine::Error on
// an empty image or a failed write.
ENGINE_API void writePngFile(const Image& image, const std::filesystem::path& path);

// Rasterizes `picture` at `pixelRatio` (each side of `logicalSize` × ratio,
// rounded up) on a transparent ground and encodes it as PNG.
[[nodiscard]] ENGINE_API std::vector<std::uint8_t> capturePng(const Picture& picture, Size logicalSize,
                                                              double pixelRatio);

}  // namespace engine
