// engine::blurImage: the rasterizer's blur on a copy of an image's pixels.
#include "engine/paint/image_blur.h"

#include <cstdint>
#include <vector>

#include "paint/blur.h"

namespace engine {

Image blurImage(const Image& image, double sigmaX, double sigmaY, TileMode tile) {
  if (image.isEmpty() || (sigmaX < 0.3 && sigmaY < 0.3)) return image;
  const int width = image.width(), height = image.height();
  std::vector<std::uint32_t> pixels(image.pixels(), image.pixels() + std::size_t(width) * std::size_t(height));
  // Premultiplied ARGB32 in native order is the layout the rasterizer's
  // surfaces have, so the same channel arithmetic applies.
  gaussianBlur(reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, width * 4, 4, sigmaX, sigmaY, tile);
  return Image::fromPixels(width, height, std::move(pixels)).withScale(image.scale());
}

}  // namespace engine
