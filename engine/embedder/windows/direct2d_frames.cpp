// The view's frames from the engine's rasterizer.
#include "embedder/windows/direct2d_frames.h"

#include <algorithm>
#include <memory>

#include "engine/error.h"
#include "engine/paint/rasterizer.h"

namespace engine {

// Each call of the returned function draws through the one Rasterizer the lambda captured, so
// every copy of this FrameRasterizer shares that rasterizer's state between frames.
FrameRasterizer direct2DFrames() {
  auto rasterizer = std::make_shared<Rasterizer>();
  return [rasterizer](const Picture& frame, Size size, double pixelRatio, Color background, FrameBuffer& buffer) {
    try {
      const RasterFrame drawn = rasterizer->renderFrame(frame, size, pixelRatio, background);
      const Image& image = drawn.image;
      buffer.width = image.width();
      buffer.height = image.height();
      // The sizes are multiplied as size_t, so a large frame's pixel count cannot overflow int
      // before the copy.
      buffer.pixels.assign(image.pixels(), image.pixels() + std::size_t(image.width()) * std::size_t(image.height()));
    } catch (const Error&) {
      // On an engine Error the frame becomes one flat background colour, sized in device pixels
      // the way the rasterizer sizes its frames.
      buffer.width = Rasterizer::devicePixels(size.width, pixelRatio);
      buffer.height = Rasterizer::devicePixels(size.height, pixelRatio);
      const std::uint32_t a = std::uint32_t(background.alpha());
      // Premultiplies a channel by alpha, rounding to the nearest value: red 200 at alpha 128
      // gives (25600 + 127) / 255 = 100.
      auto mul = [a](int v) { return (std::uint32_t(v) * a + 127) / 255; };
      // Each pixel packs alpha in the top byte, then red, green and blue.
      buffer.pixels.assign(
          std::size_t(buffer.width) * std::size_t(buffer.height),
          (a << 24) | (mul(background.red()) << 16) | (mul(background.green()) << 8) | mul(background.blue()));
    }
  };
}

}  // namespace engine
