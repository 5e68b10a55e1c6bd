// A user name written with exactly one leading "@", as lists and share texts
// show it, and the name shown for an author.
#pragma once

#include <string>

#include "engine/value/value.h"

namespace quibs {

// The value's text (empty for null), trimmed, every leading "@" removed and
// one put in front; the empty text when nothing is left.
std::string atUsername(const engine::Value& value);

// The author name shown for a record's `user`: display_name when present
// (even empty), else username when present, else empty.
[[nodiscard]] std::string authorNameOf(const engine::Value& user);

}  // namespace quibs
