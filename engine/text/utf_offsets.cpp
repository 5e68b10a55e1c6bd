// UTF-8 ⇄ UTF-16 offset conversions.
#include "engine/text/utf_offsets.h"

#include <algorithm>

namespace engine {
namespace {

// Bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
std::size_t sequenceLength(unsigned char lead) {
  // ASCII and continuation bytes (0x80–0xBF) both count as one byte, so a stray continuation byte
  // advances the scan by one.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::size_t utf16OffsetOf(std::string_view text, std::size_t utf8Offset) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence that straddles utf8Offset is not counted: for "é" (two bytes) and offset 1, 0 + 2
    // > 1, so the result is 0.
    if (i + len > utf8Offset) break;
    // A four-byte sequence lies outside the BMP and takes a surrogate pair in UTF-16.
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::size_t utf8OffsetOf(std::string_view text, std::size_t utf16Offset) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(text[i]));
    std::size_t w = len == 4 ? 2 : 1;
    // A surrogate pair is never split: offset 1 inside a four-byte character yields that
    // character's starting byte.
    if (units + w > utf16Offset) break;
    units += w;
    i += len;
  }
  // A truncated final sequence can push i past the end, so it is clamped.
  return std::min(i, text.size());
}

std::size_t utf16Length(std::string_view text) { return utf16OffsetOf(text, text.size()); }

}  // namespace engine
