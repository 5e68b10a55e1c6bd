// toolkit::elevationShadows: the shadow a surface casts at an elevation
// (logical pixels above the page); none at 0.
#pragma once

#include <vector>

#include "toolkit/paint/box_decoration.h"

namespace toolkit {

inline std::vector<BoxShadow> elevationShadows(double elevation) {
  if (elevation <= 0) return {};
  return {BoxShadow{.color = Color(0x33000000), .offset = {0, elevation / 2}, .blurRadius = elevation * 1.5}};
}

}  // namespace toolkit
