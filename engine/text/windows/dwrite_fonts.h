// Engine-private (Windows): the DirectWrite factory and the font collection
// all paragraphs share: a font set of our own (the bundle's fonts, then the
// system's), and the fallback chain that gives each character a font that
// has it.
#pragma once

#include <dwrite_3.h>
#include <wrl/client.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace engine::dwrite {

template <class T>
using Com = Microsoft::WRL::ComPtr<T>;

// Throws engine::Error naming `what` when `hr` failed.
void check(HRESULT hr, const char* what);

IDWriteFactory5* factory();
// The bundle's fonts (registered on first use) and the system's.
IDWriteFontCollection1* collection();
// Our fallback chain (the Noto fonts for Arabic, Devanagari, CJK and Hangul,
// the colour emoji), for layouts on systems that fall back by themselves.
IDWriteFontFallback* fallback();
// Bumped whenever the fonts change; paragraphs laid out before must redo it.
unsigned generation();

// The English name of `names` (or its first), "" when it cannot be read.
std::wstring localizedName(IDWriteLocalizedStrings* names);

// `family` when the collection has it, else the bundle's default family.
std::wstring familyOrDefault(const std::string& family);

// A piece of text set in one family: [start, end) in UTF-16 code units.
struct FamilyRange {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::wstring family;
};

// Which family shows each character of `text` asked in `family`: the family
// itself where it has the glyph, else the first font of the fallback chain
// that has it. Marks, joiners and selectors stay with the character before;
// spaces and punctuation stay with the letters around them where that font
// has them, so a run of one script keeps one font.
std::vector<FamilyRange> itemizeFamilies(std::wstring_view text, const std::wstring& family, FontWeight weight,
                                         FontStyle style);

// The ascent and descent, per em, of the face `family` shows text of this
// weight and style in; none when the collection has no such family.
struct VerticalMetrics {
  double ascent = 0;
  double descent = 0;
};
std::optional<VerticalMetrics> verticalMetrics(const std::wstring& family, FontWeight weight, FontStyle style);

}  // namespace engine::dwrite
