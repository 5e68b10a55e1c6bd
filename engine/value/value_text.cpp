// The text forms of values: those of the dynamic language the records come
// from, so identifiers, counts and messages read the same as the service's
// own clients show them.
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/value/value.h"

namespace engine {

namespace {

// The shortest digits that read back as the same non-negative finite double:
// the value is 0.<digits> x 10^pointPosition.
struct Decimal {
  std::string digits;
  int pointPosition = 0;
};

Decimal shortestDecimal(double magnitude) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  // "d[.ddd]e±XX"
  const char* p = buffer.data();
  Decimal decimal;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') decimal.digits.push_back(*p);
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
  decimal.pointPosition = exponent + 1;
  return decimal;
}

}  // namespace

std::string realToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = std::signbit(value) ? "-" : "";
  const Decimal d = shortestDecimal(std::fabs(value));
  const int k = static_cast<int>(d.digits.size());
  const int n = d.pointPosition;
  if (k <= n && n <= 21) {
    // Whole number: digits, zeros up to the point, and ".0".
    text += d.digits;
    text.append(static_cast<std::size_t>(n - k), '0');
    text += ".0";
  } else if (0 < n && n <= 21) {
    text.append(d.digits, 0, static_cast<std::size_t>(n));
    text += '.';
    text.append(d.digits, static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-n), '0');
    text += d.digits;
  } else {
    text += d.digits[0];
    if (k > 1) {
      text += '.';
      text.append(d.digits, 1);
    }
    text += 'e';
    text += n - 1 >= 0 ? '+' : '-';
    text += std::to_string(std::abs(n - 1));
  }
  return text;
}

namespace {

// Containers being written further up, so that a value holding itself is
// written as "{...}" or "[...]" instead of recursing forever.
using TextPath = std::vector<const void*>;

bool onPath(const TextPath& path, const void* container) {
  for (const void* p : path) {
    if (p == container) return true;
  }
  return false;
}

void appendText(std::string& out, const Value& v, TextPath& path);

// "[a, b]" or "{k: v}" with `appendItem` writing each item; a container
// already being written further up is "[...]" or "{...}".
template <typename Container, typename AppendItem>
void appendContainer(std::string& out, const Container& container, TextPath& path, const char (&brackets)[3],
                     AppendItem appendItem) {
  if (onPath(path, &container)) {
    out += brackets[0];
    out += "...";
    out += brackets[1];
    return;
  }
  path.push_back(&container);
  out += brackets[0];
  const char* separator = "";
  for (const auto& item : container) {
    out += separator;
    appendItem(item);
    separator = ", ";
  }
  out += brackets[1];
  path.pop_back();
}

void appendText(std::string& out, const Value& v, TextPath& path) {
  switch (v.type()) {
    case Value::Type::null:
      out += "null";
      return;
    case Value::Type::boolean:
      out += v.asBool() ? "true" : "false";
      return;
    case Value::Type::integer: {
      std::array<char, 24> buffer{};
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v.asInt());
      out.append(buffer.data(), result.ptr);
      return;
    }
    case Value::Type::real:
      out += realToText(v.asReal());
      return;
    case Value::Type::string:
      out += v.asString();
      return;
    case Value::Type::map:
      appendContainer(out, *v.asMap(), path, "{}", [&](const ValueMap::Entry& entry) {
        out += entry.first;
        out += ": ";
        appendText(out, entry.second, path);
      });
      return;
    case Value::Type::list:
      appendContainer(out, *v.asList(), path, "[]", [&](const Value& item) { appendText(out, item, path); });
      return;
  }
}

}  // namespace

std::string Value::toText() const {
  if (isString()) return asString();
  std::string out;
  TextPath path;
  appendText(out, *this, path);
  return out;
}

}  // namespace engine
