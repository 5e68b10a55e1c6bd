// The default length of implicit animations (when a view gives none).
#pragma once

#include <chrono>

#include "engine/async/event_loop.h"

namespace toolkit {

inline constexpr engine::Duration kImplicitAnimationDuration = std::chrono::milliseconds(200);

}  // namespace toolkit
