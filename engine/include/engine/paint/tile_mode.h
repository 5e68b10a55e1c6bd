// engine::TileMode: what a gradient or a blur sees beyond its edges.
#pragma once

namespace engine {

enum class TileMode {
  clamp,  // the edge pixels (colours) repeated outward
  decal,  // transparent
};

}  // namespace engine
