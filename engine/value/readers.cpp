/*
 * Lenient readers that turn Values and text into booleans, strings, whole numbers and doubles, and
 * return a fallback or an empty result instead of failing. The text readers share skipSpace, which
 * steps over UTF-8 code points. It stops at the first non-space or at any byte that is not
 * well-formed UTF-8, so such a byte ends the white space instead of being skipped.
 */
#include "engine/value/readers.h"

#include <cmath>
#include <limits>

#include "value/utf8.h"

namespace engine {

namespace {

// White space as the dynamic language's trim() knows it.
bool isSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
         c == 0xFEFF;
}

// `p` moved past the white space that starts at it.
const char* skipSpace(const char* p, const char* end) {
  while (p != end) {
    const auto* at = reinterpret_cast<const unsigned char*>(p);
    const int length = utf8::sequenceLength(at, reinterpret_cast<const unsigned char*>(end));
    if (length == 0 || !isSpace(utf8::decode(at, length))) break;
    p += length;
  }
  return p;
}

int digitValue(char c, int base) {
  // 99 marks a character that is not a digit at all. Both it and a digit not below the base give
  // -1, so 'a' in base 10 ends the number just as '!' does.
  int digit = 99;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

bool isTrue(const Value& v) { return v.isBool() && v.asBool(); }

bool isFalse(const Value& v) { return v.isBool() && !v.asBool(); }

std::string textOf(const Value& v) { return v.toText(); }

// Null gives an empty string without calling toText().
std::string textOrEmpty(const Value& v) { return v.isNull() ? std::string() : v.toText(); }

std::optional<std::string> optionalText(const Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toText();
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
  const char* end = text.data() + text.size();
  const char* p = skipSpace(text.data(), end);
  bool negative = false;
  // Unicode white space before and after, one sign and a 0x or 0X prefix are accepted. "-0x10"
  // gives -16, while "0x" alone fails because no digit follows.
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int base = 10;
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  const char* digits = p;
  std::uint64_t magnitude = 0;
  for (; p != end; ++p) {
    const int digit = digitValue(*p, base);
    if (digit < 0) break;
    const auto d = static_cast<std::uint64_t>(digit);
    // This check runs before the multiply, so the uint64 accumulator never wraps. In base 10 with
    // d = 7, any magnitude above (2^64 - 1 - 7) / 10 returns nullopt.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / static_cast<std::uint64_t>(base)) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + d;
  }
  if (p == digits || skipSpace(p, end) != end) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The negative side goes one further: "-9223372036854775808" gives INT64_MIN, since 0 -
  // magnitude in unsigned arithmetic converts to it.
  if (negative && magnitude <= kMax + 1) return static_cast<std::int64_t>(0 - magnitude);
  if (!negative && magnitude <= kMax) return static_cast<std::int64_t>(magnitude);
  return std::nullopt;
}

std::int64_t countOf(const Value& v) {
  // Same as parsing the text form: only integers and strings have one that
  // is a whole number (a real's always has a point, an exponent or a name).
  if (v.isInt()) return v.asInt();
  if (v.isString()) return parseWholeNumber(v.asString()).value_or(0);
  return 0;
}

std::int64_t intOr(const Value& v, std::int64_t fallback) {
  if (v.isInt()) return v.asInt();
  if (!v.isReal() || !std::isfinite(v.asReal())) return fallback;
  // Beyond the 64-bit range the result saturates rather than overflow.
  constexpr double kTwo63 = 9223372036854775808.0;
  const double real = v.asReal();
  if (real >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (real < -kTwo63) return std::numeric_limits<std::int64_t>::min();
  // The cast truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; -2^63 itself converts
  // exactly.
  return static_cast<std::int64_t>(real);
}

double numberOr(const Value& v, double fallback) { return v.isNumber() ? v.asNumber() : fallback; }

bool isBlank(std::string_view text) {
  // Empty text is blank. Text holding a byte that is not valid UTF-8 is not blank, because
  // skipSpace stops at that byte.
  return skipSpace(text.data(), text.data() + text.size()) == text.data() + text.size();
}

}  // namespace engine
