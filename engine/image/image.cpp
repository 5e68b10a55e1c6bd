// engine::Image: shared, immutable premultiplied pixels.
#include "engine/image/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "image/image_data.h"

namespace engine {

Image Image::fromPixels(int width, int height, std::vector<std::uint32_t> premultipliedArgb) {
  if (width <= 0 || height <= 0 || premultipliedArgb.size() != std::size_t(width) * std::size_t(height)) {
    throw std::invalid_argument("Image::fromPixels: size does not match the pixels");
  }
  auto data = std::make_shared<Data>();
  data->width = width;
  data->height = height;
  data->pixels = std::move(premultipliedArgb);
  return Image(std::move(data));
}

Image Image::filled(int width, int height, Color color) {
  auto data = makeImageData(width, height);
  std::fill(data->pixels.begin(), data->pixels.end(), premultiply(color));
  return Image(std::move(data));
}

Image Image::withScale(double scale) const {
  Image out = *this;
  out.scale_ = scale > 0 && std::isfinite(scale) ? scale : 1;
  return out;
}

int Image::width() const { return data_ ? data_->width : 0; }
int Image::height() const { return data_ ? data_->height : 0; }
std::size_t Image::byteSize() const { return data_ ? data_->pixels.size() * 4 : 0; }
const std::uint32_t* Image::pixels() const { return data_ ? data_->pixels.data() : nullptr; }

Color Image::pixelAt(int x, int y) const {
  if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return Color::transparent();
  return unpremultiply(data_->pixels[std::size_t(y) * std::size_t(data_->width) + std::size_t(x)]);
}

}  // namespace engine
