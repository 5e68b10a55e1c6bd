// The display lists the rasterizers are compared on (parity_test.cpp):
// shapes, gradients, clips, blurs, images and text in five scripts, each
// small, with how far the Windows rasterizer may stray from cairo's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/size.h"

namespace engine::parity {

struct Tolerance {
  // A pixel differs when a channel is further than this (of 255)…
  int channel = 0;
  // …and at most this share of the pixels may differ,
  double differing = 0;
  // and the mean difference over every channel of every pixel stays below.
  double mean = 0;
};

struct Scene {
  std::string name;
  Size size;
  std::function<void(Canvas&)> draw;
  Tolerance tolerance;
};

const std::vector<Scene>& scenes();

}  // namespace engine::parity
