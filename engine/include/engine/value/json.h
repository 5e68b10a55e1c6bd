// JSON text to and from engine::Value.
//
// The parser takes untrusted input: it accepts RFC 8259 JSON only (one value,
// surrounding white space), nests at most kMaxJsonDepth deep, rejects bytes
// that are not UTF-8 and control characters in strings, turns a \u escape of
// a lone surrogate into U+FFFD, keeps integers that fit in 64 bits as
// integers and reads every other number (fractions, exponents, integers too
// big) as a real. "-0" is the real -0.0, as no integer holds its sign.
// Numbers beyond the double range are rejected; those too close to zero for
// a double read as 0.0. A duplicate key keeps its first position and its
// last value. Every fault is an engine::Error of kind format whose message
// says what and where (line and column, counted in characters from 1).
#pragma once

#include <string>
#include <string_view>

#include "engine/export.h"
#include "engine/value/value.h"

namespace engine {

// Maps and lists nested in one another: "[[1]]" is 2 deep.
inline constexpr int kMaxJsonDepth = 512;

[[nodiscard]] ENGINE_API Value parseJson(std::string_view text);

// Compact JSON. Reals are written in their text form, so they keep a
// fractional part or an exponent (2.0 stays "2.0"); strings are escaped as
// needed (non-ASCII is written as UTF-8; bytes that are not UTF-8 are
// written as U+FFFD, so the output is always valid). Fails with a format
// Error for NaN, infinities and a map or list that contains itself.
[[nodiscard]] ENGINE_API std::string toJson(const Value& value);

}  // namespace engine
