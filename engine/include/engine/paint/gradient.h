// engine::Gradient: a linear or radial colour gradient used as a paint's
// shader, in the local coordinates of what it fills.
#pragma once

#include <utility>
#include <vector>

#include "engine/paint/color.h"
#include "engine/paint/offset.h"
#include "engine/paint/tile_mode.h"

namespace engine {

struct Gradient {
  enum class Kind { linear, radial };

  Kind kind = Kind::linear;
  // Linear: from `from` to `to`. Radial: centred at `from`, of `radius`.
  Offset from;
  Offset to;
  double radius = 0;
  std::vector<Color> colors;
  // One stop (0..1) per colour; empty = evenly spread.
  std::vector<double> stops;
  // Beyond the ends: clamp repeats the end colours; decal is transparent.
  TileMode tileMode = TileMode::clamp;

  static Gradient linear(Offset from, Offset to, std::vector<Color> colors, std::vector<double> stops = {},
                         TileMode tile = TileMode::clamp) {
    return {Kind::linear, from, to, 0, std::move(colors), std::move(stops), tile};
  }
  static Gradient radial(Offset center, double radius, std::vector<Color> colors, std::vector<double> stops = {},
                         TileMode tile = TileMode::clamp) {
    return {Kind::radial, center, center, radius, std::move(colors), std::move(stops), tile};
  }

  friend bool operator==(const Gradient&, const Gradient&) = default;
};

}  // namespace engine
