#include "toolkit/paint/content_direction.h"

#include <iterator>
#include <optional>

namespace toolkit {
namespace {

enum class Strength { none, ltr, rtl };

struct Range {
  char32_t first;
  char32_t last;
};

bool within(char32_t c, const Range* begin, const Range* end) {
  for (const Range* r = begin; r != end; ++r) {
    if (c >= r->first && c <= r->last) return true;
  }
  return false;
}

// Blocks of the scripts written right to left (Hebrew to Samaritan and
// Mandaic, Arabic Extended, the presentation forms; the supplementary
// ranges of the old Semitic scripts and Adlam).
constexpr Range kRightToLeft[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};

// What is neither: combining marks, the Arabic-Indic digits, punctuation, symbols, arrows, box
// drawing, dingbats, CJK punctuation, variation selectors, half and full
// width signs, the byte-order mark, specials, emoji and other pictographs.
constexpr Range kNeutral[] = {{0x0300, 0x036F},   {0x0660, 0x0669},  {0x06F0, 0x06F9}, {0x2000, 0x2BFF},
                              {0x2E00, 0x2E7F},   {0x3000, 0x303F},  {0xFE00, 0xFE6F}, {0xFEFF, 0xFEFF},
                              {0xFF00, 0xFF20},   {0xFF3B, 0xFF40},  {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF},
                              {0x1F000, 0x1FAFF}, {0xE0000, 0xE007F}};

Strength strengthOf(char32_t c) {
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Strength::ltr : Strength::none;
  // Latin-1: letters but for the multiplication and division signs.
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return c == 0xAA || c == 0xB5 || c == 0xBA ? Strength::ltr : Strength::none;
  if (within(c, std::begin(kNeutral), std::end(kNeutral))) return Strength::none;
  if (within(c, std::begin(kRightToLeft), std::end(kRightToLeft))) return Strength::rtl;
  return Strength::ltr;
}

// The code point at `i` (moving `i` past it); none for a malformed byte.
std::optional<char32_t> next(std::string_view s, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(s[i++]);
  if (byte < 0x80) return byte;
  int extra = 0;
  char32_t c = 0;
  if ((byte & 0xE0) == 0xC0) {
    extra = 1;
    c = byte & 0x1F;
  } else if ((byte & 0xF0) == 0xE0) {
    extra = 2;
    c = byte & 0x0F;
  } else if ((byte & 0xF8) == 0xF0) {
    extra = 3;
    c = byte & 0x07;
  } else {
    return std::nullopt;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

std::optional<engine::TextDirection> contentDirection(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = next(utf8, i);
    if (!c) continue;
    switch (strengthOf(*c)) {
      case Strength::ltr:
        return engine::TextDirection::ltr;
      case Strength::rtl:
        return engine::TextDirection::rtl;
      case Strength::none:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace toolkit
