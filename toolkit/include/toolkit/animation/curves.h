// toolkit::Curves: the named easing curves (the usual cubic Bézier values).
//
//   controller.animateTo(1, std::nullopt, Curves::easeInOut);
#pragma once

#include "toolkit/animation/curve.h"

namespace toolkit::Curves {

inline const Curve linear{};
inline const Curve ease{Cubic{0.25, 0.1, 0.25, 1.0}};
inline const Curve easeIn{Cubic{0.42, 0.0, 1.0, 1.0}};
inline const Curve easeOut{Cubic{0.0, 0.0, 0.58, 1.0}};
inline const Curve easeInOut{Cubic{0.42, 0.0, 0.58, 1.0}};
inline const Curve easeInCubic{Cubic{0.55, 0.055, 0.675, 0.19}};
inline const Curve easeOutCubic{Cubic{0.215, 0.61, 0.355, 1.0}};
inline const Curve easeInOutCubic{Cubic{0.645, 0.045, 0.355, 1.0}};
inline const Curve fastOutSlowIn{Cubic{0.4, 0.0, 0.2, 1.0}};
inline const Curve easeOutQuad{Cubic{0.25, 0.46, 0.45, 0.94}};

}  // namespace toolkit::Curves
