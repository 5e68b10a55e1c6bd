// A user name written with exactly one leading "@", as lists and share texts
// show it.
#pragma once

#include <string>

#include "engine/value/value.h"

namespace quibs {

// The value's text (empty for null), trimmed, every leading "@" removed and
// one put in front; the empty text when nothing is left.
std::string atUsername(const engine::Value& value);

}  // namespace quibs
