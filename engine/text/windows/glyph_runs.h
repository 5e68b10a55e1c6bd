// Engine-private (Windows): the glyph runs a DirectWrite layout draws, read
// through a renderer of our own: where each run's glyphs are and which
// characters they show. Carets, selections and hit tests are derived from
// them (IDWriteTextLayout's own hit tests are not there under Wine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/windows/dwrite_fonts.h"

namespace engine::dwrite {

struct GlyphRunInfo {
  // The baseline origin: the left end of a left-to-right run, the right end
  // of a right-to-left one (layout coordinates).
  double x = 0;
  double y = 0;
  bool rtl = false;
  // The characters: [textStart, textStart + clusterMap.size()) in UTF-16
  // units of the layout's text; clusterMap[i] is the first glyph of the
  // character's cluster.
  std::uint32_t textStart = 0;
  std::vector<std::uint16_t> clusterMap;
  std::vector<std::uint16_t> glyphs;
  std::vector<float> advances;
  Com<IDWriteFontFace> face;
  float emSize = 0;
};

// The runs of `layout` in the order DirectWrite draws them.
std::vector<GlyphRunInfo> glyphRunsOf(IDWriteTextLayout* layout);

// The family name of a face of our collection ("" when it is not one).
std::string familyOf(IDWriteFontFace* face);

}  // namespace engine::dwrite
