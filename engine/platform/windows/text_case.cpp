/*
 * Case mapping and letter tests through the system's locale functions: text goes from UTF-8 to
 * UTF-16, through LCMapStringEx or GetStringTypeW, and back.
 */
#include "engine/platform/text_case.h"

#include "engine/platform/wide_text.h"

namespace engine {
namespace {

// Full Unicode case mapping with the invariant locale's linguistic rules.
std::string mapCase(std::string_view utf8, DWORD flags) {
  if (utf8.empty()) return {};
  const std::wstring text = windows::widen(utf8);
  flags |= LCMAP_LINGUISTIC_CASING;
  // The first call, with no buffer, returns the mapped length in UTF-16 units, which can differ
  // from the input's under full case mapping.
  const int size = ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr, 0);
  // On failure the text comes back unchanged rather than empty.
  if (size <= 0) return std::string(utf8);
  std::wstring mapped(static_cast<std::size_t>(size), L'\0');
  ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, text.data(), static_cast<int>(text.size()), mapped.data(), size,
                  nullptr, nullptr, 0);
  return windows::narrow(mapped);
}

}  // namespace

std::string toUpperCase(std::string_view utf8) { return mapCase(utf8, LCMAP_UPPERCASE); }

std::string toLowerCase(std::string_view utf8) { return mapCase(utf8, LCMAP_LOWERCASE); }

// The system's character types: letters (C1_ALPHA, ideographs included) and
// decimal digits; other numbers (superscripts, fractions) are not kept.
bool isLetterOrNumber(char32_t codePoint) {
  // A value beyond Unicode's range or a lone surrogate is never a letter.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
  wchar_t units[2];
  int count = 1;
  if (codePoint >= 0x10000) {
    // Split into a UTF-16 pair: U+1F600 minus 0x10000 is 0xF600, giving high 0xD800+0x3D = 0xD83D
    // and low 0xDC00+0x200 = 0xDE00.
    units[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<wchar_t>(codePoint);
  }
  WORD types[2] = {};
  if (!::GetStringTypeW(CT_CTYPE1, units, count, types)) return false;
  return (types[0] & (C1_ALPHA | C1_DIGIT)) != 0;
}

}  // namespace engine
