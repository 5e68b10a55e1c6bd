// engine::Size: a width and a height in logical pixels.
#pragma once

namespace engine {

struct Size {
  double width = 0;
  double height = 0;

  constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
  constexpr Size operator*(double s) const { return {width * s, height * s}; }
  friend constexpr bool operator==(Size, Size) = default;
};

}  // namespace engine
