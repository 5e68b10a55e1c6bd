/*
 * Turns a reply's bytes into UTF-8 text according to the charset name. UTF-8 and US-ASCII are
 * checked and returned unchanged, ISO-8859-1 is re-encoded, and any other name throws a format
 * Error. charsetNamed matches known aliases after lower-casing.
 */
#include "net/text_decoding.h"

#include <algorithm>
#include <array>

#include "engine/error.h"
#include "net/media_type.h"

namespace engine::net {

namespace {

enum class Charset { utf8, ascii, latin1, unknown };

Charset charsetNamed(std::string_view name) {
  static constexpr std::array<std::string_view, 2> utf8{"utf-8", "utf8"};
  static constexpr std::array<std::string_view, 11> ascii{
      "us-ascii",  "ascii", "ansi_x3.4-1968", "iso-ir-6", "ansi_x3.4-1986", "iso_646.irv:1991",
      "iso646-us", "us",    "ibm367",         "cp367",    "csascii"};
  static constexpr std::array<std::string_view, 9> latin1{"iso-8859-1", "iso_8859-1", "iso8859-1",  "latin1",     "l1",
                                                          "ibm819",     "cp819",      "iso-ir-100", "csisolatin1"};
  const auto lower = toLowerAscii(name);
  // The match is exact after lower-casing; surrounding spaces are not trimmed.
  auto in = [&](const auto& names) { return std::find(names.begin(), names.end(), lower) != names.end(); };
  if (in(utf8)) return Charset::utf8;
  if (in(ascii)) return Charset::ascii;
  if (in(latin1)) return Charset::latin1;
  return Charset::unknown;
}

[[noreturn]] void invalid(std::string_view charset) {
  throw Error("Invalid " + std::string(charset) + " text", Error::Kind::format);
}

std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
      continue;
    }
    // Each byte from 0x80 to 0xFF maps to the code point of the same value, which takes two bytes
    // in UTF-8: 0xE9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (b >> 6)));
    out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
  }
  return out;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) noexcept {
  std::size_t i = 0;
  const auto n = bytes.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  // The index is checked before reading, so a sequence cut off by the end fails instead of reading
  // past it.
  auto continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
  while (i < n) {
    const auto b = at(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes 0xC0 and 0xC1 could only encode overlong forms of ASCII, so they fall through to
    // false, as do stray continuation bytes and lead bytes above 0xF4.
    if (b >= 0xC2 && b <= 0xDF) {
      if (!continuation(i + 1)) return false;
      i += 2;
      continue;
    }
    if (b >= 0xE0 && b <= 0xEF) {
      if (!continuation(i + 1) || !continuation(i + 2)) return false;
      const auto b1 = at(i + 1);
      if (b == 0xE0 && b1 < 0xA0) return false;   // overlong
      if (b == 0xED && b1 >= 0xA0) return false;  // surrogate
      i += 3;
      continue;
    }
    if (b >= 0xF0 && b <= 0xF4) {
      if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return false;
      const auto b1 = at(i + 1);
      if (b == 0xF0 && b1 < 0x90) return false;   // overlong
      if (b == 0xF4 && b1 >= 0x90) return false;  // past U+10FFFF
      i += 4;
      continue;
    }
    return false;
  }
  return true;
}

std::string decodeText(std::string_view bytes, std::string_view charset) {
  switch (charsetNamed(charset)) {
    case Charset::utf8:
      if (!isValidUtf8(bytes)) invalid("UTF-8");
      // Valid UTF-8 needs no change, so it is copied as is.
      return std::string(bytes);
    case Charset::ascii:
      if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        invalid("US-ASCII");
      }
      // ASCII is a subset of UTF-8, so bytes that pass this check are already valid UTF-8.
      return std::string(bytes);
    case Charset::latin1:
      return latin1ToUtf8(bytes);
    case Charset::unknown:
      break;
  }
  // Reached only for Charset::unknown. The message quotes the name as the caller gave it, not
  // lower-cased.
  throw Error("Unsupported charset: \"" + std::string(charset) + "\"", Error::Kind::format);
}

}  // namespace engine::net
