// engine::Image: shared, immutable premultiplied pixels.
#include "engine/image/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "image/image_data.h"

namespace engine {
namespace {

// Asks the system for the pages under [begin, begin + bytes) in one call.
// A large buffer's first touch otherwise takes a page fault per 4 KiB: a
// window's first frame (1280×720) paid twice as long for its buffer.
void prefaultPages([[maybe_unused]] void* begin, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kWorthIt = std::size_t(1) << 20;
  const std::uintptr_t page = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  const auto first = (start + page - 1) & ~(page - 1);
  const auto end = (start + bytes) & ~(page - 1);
  // A hint: an older kernel refuses it, and the pages come on first touch.
  if (bytes >= kWorthIt && end > first) {
    madvise(static_cast<char*>(begin) + (first - start), end - first, MADV_POPULATE_WRITE);
  }
#endif
}

}  // namespace

std::shared_ptr<Image::Data> makeImageData(int width, int height) {
  auto data = std::make_shared<Image::Data>();
  data->width = width;
  data->height = height;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  data->pixels.reserve(count);
  prefaultPages(data->pixels.data(), count * sizeof(std::uint32_t));
  data->pixels.assign(count, 0);
  return data;
}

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
