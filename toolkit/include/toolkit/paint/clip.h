// toolkit::Clip: whether and how a box clips what it paints.
#pragma once

namespace toolkit {

enum class Clip {
  none,       // children may paint outside
  hardEdge,   // clipped, no anti-aliasing
  antiAlias,  // clipped with smooth edges
};

}  // namespace toolkit
