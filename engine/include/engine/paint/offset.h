// engine::Offset: a point or a displacement in logical pixels.
#pragma once

namespace engine {

struct Offset {
  double x = 0;
  double y = 0;

  constexpr Offset operator+(Offset o) const { return {x + o.x, y + o.y}; }
  constexpr Offset operator-(Offset o) const { return {x - o.x, y - o.y}; }
  constexpr Offset operator-() const { return {-x, -y}; }
  constexpr Offset operator*(double s) const { return {x * s, y * s}; }
  friend constexpr bool operator==(Offset, Offset) = default;
};

}  // namespace engine
