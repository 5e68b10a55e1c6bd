// The reading rules every reader of service records follows, written once.
// Screens never re-implement them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/export.h"
#include "engine/value/value.h"

namespace engine {

// A flag is set only when it is exactly JSON true ("true", 1, null: not set).
ENGINE_API bool isTrue(const Value& v);
// Exactly JSON false (the notification read flag: only false is unread).
ENGINE_API bool isFalse(const Value& v);

// The value's text form (Value::toText): a missing id gives "null".
ENGINE_API std::string textOf(const Value& v);
// The text form, or the empty text for null or a missing member.
ENGINE_API std::string textOrEmpty(const Value& v);
// The text form, or nothing for null or a missing member.
ENGINE_API std::optional<std::string> optionalText(const Value& v);

// Parses a whole number the way the service's counts are read: optional
// white space around (Unicode white space, as trim() knows it), an optional
// sign, decimal digits (or 0x / 0X and hex digits); nothing else. Nothing on
// failure or when the number does not fit in 64 bits.
[[nodiscard]] ENGINE_API std::optional<std::int64_t> parseWholeNumber(std::string_view text);
// A count that may arrive as a number or a numeric text: the text form of
// the value parsed as a whole number; 0 when it does not parse ("12.0",
// "abc", missing).
ENGINE_API std::int64_t countOf(const Value& v);
// A whole number read as such: an integer as it is, a finite real truncated
// toward zero (saturated beyond the 64-bit range), anything else `fallback`.
ENGINE_API std::int64_t intOr(const Value& v, std::int64_t fallback = 0);
// A number (integer or real) as double, anything else `fallback`.
ENGINE_API double numberOr(const Value& v, double fallback = 0);

// True when `text` is empty or white space only (as parseWholeNumber).
ENGINE_API bool isBlank(std::string_view text);

}  // namespace engine
