// engine::Color: a 32-bit colour, 0xAARRGGBB, not premultiplied.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color {
  // Defaults to opaque black: alpha 0xFF, red, green and blue zero.
  std::uint32_t value = 0xFF000000;

  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t argb) : value(argb) {}

  static constexpr Color fromARGB(int a, int r, int g, int b) {
    // Each argument is masked to its low 8 bits, so out-of-range values wrap instead of clamping:
    // fromARGB(256, 300, -1, 0) gives alpha 0, red 44, green 255.
    return Color((std::uint32_t(a & 0xFF) << 24) | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) |
                 std::uint32_t(b & 0xFF));
  }
  // `opacity` in 0..1, rounded to the nearest alpha step.
  static Color fromRGBO(int r, int g, int b, double opacity) { return fromARGB(alphaOf(opacity), r, g, b); }
  static constexpr Color transparent() { return Color(0); }

  // No mask is needed: shifting the unsigned 32-bit value right by 24 leaves only the alpha byte.
  constexpr int alpha() const { return int(value >> 24); }
  constexpr int red() const { return int((value >> 16) & 0xFF); }
  constexpr int green() const { return int((value >> 8) & 0xFF); }
  constexpr int blue() const { return int(value & 0xFF); }
  constexpr double opacity() const { return alpha() / 255.0; }
  constexpr bool isOpaque() const { return alpha() == 0xFF; }

  constexpr Color withAlpha(int a) const { return fromARGB(a, red(), green(), blue()); }
  Color withOpacity(double opacity) const { return withAlpha(alphaOf(opacity)); }

  // Straight interpolation of each channel; t is not clamped beyond 0..1.
  static Color lerp(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Each channel is rounded to the nearest integer: mixing 0 and 255 at t = 0.5 gives
    // lround(127.5) = 128.
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return fromARGB(mix(a.alpha(), b.alpha()), mix(a.red(), b.red()), mix(a.green(), b.green()),
                    mix(a.blue(), b.blue()));
  }

  friend constexpr bool operator==(Color, Color) = default;

 private:
  // Opacity is clamped before scaling, so 1.5 gives 255, -0.2 gives 0, and 0.5 gives 128.
  static int alphaOf(double opacity) { return int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)); }
};

}  // namespace engine
