#include "services/utils/text.h"

#include <array>

#include "engine/platform/text_case.h"

namespace quibs {
namespace {

// UTF-8 encodings of the non-ASCII white space a dynamic language's trim()
// removes.
constexpr std::array<std::string_view, 20> kUnicodeSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the white space at the start (forward) or end (!forward) of `s`.
std::size_t spaceLength(std::string_view s, bool forward) {
  if (s.empty()) return 0;
  if (isAsciiSpace(forward ? s.front() : s.back())) return 1;
  for (auto space : kUnicodeSpaces) {
    if (forward ? s.starts_with(space) : s.ends_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

std::string trimWhitespace(std::string_view text) {
  while (auto n = spaceLength(text, true)) text.remove_prefix(n);
  while (auto n = spaceLength(text, false)) text.remove_suffix(n);
  return std::string(text);
}

std::string trimTrailingWhitespace(std::string_view text) {
  while (auto n = spaceLength(text, false)) text.remove_suffix(n);
  return std::string(text);
}

std::string capitalize(std::string_view text) {
  if (text.empty()) return "";
  const auto lead = static_cast<unsigned char>(text[0]);
  // Length of the first UTF-8 sequence; 4-byte sequences are outside the BMP.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 4 || length > text.size()) return std::string(text);
  return engine::toUpperCase(text.substr(0, length)) + std::string(text.substr(length));
}

std::string isolateDirection(std::string_view text) {
  if (text.empty()) return {};
  std::string out = "\u2068";
  out += text;
  out += "\u2069";
  return out;
}

}  // namespace quibs
