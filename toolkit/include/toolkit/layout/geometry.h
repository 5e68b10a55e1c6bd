// The engine's geometry and colour types, under the toolkit's names.
#pragma once

#include "engine/paint/color.h"
#include "engine/paint/matrix.h"
#include "engine/paint/offset.h"
#include "engine/paint/rect.h"
#include "engine/paint/rrect.h"
#include "engine/paint/size.h"

namespace toolkit {

using engine::Color;
using engine::Matrix;
using engine::Offset;
using engine::Radius;
using engine::Rect;
using engine::RRect;
using engine::Size;

enum class Axis { horizontal, vertical };

inline Axis flipAxis(Axis axis) { return axis == Axis::horizontal ? Axis::vertical : Axis::horizontal; }

}  // namespace toolkit
