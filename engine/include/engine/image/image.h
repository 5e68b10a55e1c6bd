// engine::Image: decoded, immutable pixels.
//
// Premultiplied ARGB32 in native byte order (one std::uint32_t per pixel,
// 0xAARRGGBB with the colour channels already multiplied by alpha), rows of
// `width` pixels without padding. Copies share the pixels; an Image is safe
// to pass between threads. A default-constructed Image is empty.
//
// scale() is how many image pixels make one logical pixel: 1 for pictures
// decoded to their own (or a requested) pixel size, the pixel ratio for a
// vector picture rendered for a display (DecodeOptions::pixelRatio), which is
// then shown at width() / scale() × height() / scale() logical pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/export.h"
#include "engine/paint/color.h"

namespace engine {

class ENGINE_API Image {
 public:
  Image() = default;

  // Takes `premultipliedArgb` (width × height values). Throws
  // std::invalid_argument when the sizes do not match.
  static Image fromPixels(int width, int height, std::vector<std::uint32_t> premultipliedArgb);
  // An image filled with one (un-premultiplied) colour.
  static Image filled(int width, int height, Color color);

  bool isEmpty() const { return !data_; }
  int width() const;
  int height() const;
  // Bytes held by the pixels (for the image cache's size bound).
  std::size_t byteSize() const;
  // width × height pixels; null when empty.
  const std::uint32_t* pixels() const;
  // The un-premultiplied colour at (x, y); transparent outside the image.
  Color pixelAt(int x, int y) const;

  double scale() const { return scale_; }
  // The same pixels at `scale` image pixels per logical pixel (a scale that
  // is not positive and finite reads as 1).
  [[nodiscard]] Image withScale(double scale) const;

  // True when both share the same pixels (not a pixel comparison).
  bool sharesPixelsWith(const Image& other) const { return data_ == other.data_; }

  // Engine-private: the pixel store.
  struct Data;
  explicit Image(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  const std::shared_ptr<Data>& data() const { return data_; }

 private:
  std::shared_ptr<Data> data_;
  double scale_ = 1;
};

}  // namespace engine
