// SVG: the engine's own renderer (image/svg/). A document's own size is its
// width and height when both are absolute lengths, else its viewBox's size;
// it is drawn fitted into the size asked for, its proportions kept.
#include <cstdint>
#include <string>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/image_data.h"
#include "image/svg/svg_renderer.h"

namespace engine::codecs {

void svgSize(std::span<const std::uint8_t> bytes, double& width, double& height) {
  const svg::DocumentSize size = svg::documentSize(bytes);
  width = size.width;
  height = size.height;
}

Image renderSvg(std::span<const std::uint8_t> bytes, int width, int height, DecodeBudget& budget) {
  if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) {
    throw Error("Invalid SVG size", Error::Kind::format);
  }
  budget.take(std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t));
  auto data = makeImageData(width, height);
  svg::render(bytes, width, height, data->pixels.data(), budget);
  return Image(std::move(data));
}

}  // namespace engine::codecs
