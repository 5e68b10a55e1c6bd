// Glyph runs read through a text renderer that draws nothing and keeps
// what it is given.
#include "text/windows/glyph_runs.h"

#include "engine/platform/wide_text.h"

namespace engine::dwrite {
namespace {

// Each DrawGlyphRun call appends one entry, so runs keeps the order in which Draw issues them.
class RunCollector final : public StackTextRenderer {
 public:
  std::vector<GlyphRunInfo> runs;

  // IDWriteTextRenderer:
  HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE, const DWRITE_GLYPH_RUN* run,
                                         const DWRITE_GLYPH_RUN_DESCRIPTION* description, IUnknown*) override {
    GlyphRunInfo info;
    info.x = x;
    info.y = y;
    // Odd bidi levels are right-to-left.
    info.rtl = (run->bidiLevel & 1) != 0;
    info.glyphs.assign(run->glyphIndices, run->glyphIndices + run->glyphCount);
    if (run->glyphAdvances) info.advances.assign(run->glyphAdvances, run->glyphAdvances + run->glyphCount);
    // Advances may be absent; padding with zeros keeps advances the same length as glyphs.
    info.advances.resize(run->glyphCount, 0.0f);
    // The ComPtr takes its own reference, so the face stays usable after Draw returns.
    info.face = run->fontFace;
    info.emSize = run->fontEmSize;
    // Without a cluster map, textStart stays 0 and clusterMap stays empty, so the run maps to no
    // characters.
    if (description && description->clusterMap) {
      info.textStart = description->textPosition;
      info.clusterMap.assign(description->clusterMap, description->clusterMap + description->stringLength);
    }
    runs.push_back(std::move(info));
    return S_OK;
  }
  // Decorations are accepted and dropped; only glyph placement is kept.
  HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*, IUnknown*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*, IUnknown*) override {
    return S_OK;
  }
};

}  // namespace

std::vector<GlyphRunInfo> glyphRunsOf(IDWriteTextLayout* layout) {
  RunCollector collector;
  // Drawing at origin 0,0 leaves each run's x and y in layout coordinates; a failing Draw throws.
  check(layout->Draw(nullptr, &collector, 0, 0), "DirectWrite layout");
  return std::move(collector.runs);
}

std::string familyOf(IDWriteFontFace* face) {
  Com<IDWriteFont> font;
  Com<IDWriteFontFamily> family;
  Com<IDWriteLocalizedStrings> names;
  // A null face, or one that the shared collection cannot trace back to a family, gives "".
  if (!face || FAILED(collection()->GetFontFromFontFace(face, &font)) || FAILED(font->GetFontFamily(&family)) ||
      FAILED(family->GetFamilyNames(&names)))
    return {};
  return windows::narrow(localizedName(names.Get()));
}

}  // namespace engine::dwrite
