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

// A text renderer that lives on the stack for one IDWriteTextLayout::Draw
// (no reference counting), in logical units, unsnapped, with no transform of
// its own; what it does with the runs is the subclass's.
class StackTextRenderer : public IDWriteTextRenderer {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == __uuidof(IUnknown) || id == __uuidof(IDWritePixelSnapping) || id == __uuidof(IDWriteTextRenderer)) {
      *out = static_cast<IDWriteTextRenderer*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, WINBOOL* disabled) override {
    *disabled = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override {
    *m = DWRITE_MATRIX{1, 0, 0, 1, 0, 0};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* ratio) override {
    *ratio = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*, WINBOOL, WINBOOL,
                                             IUnknown*) override {
    return S_OK;
  }
};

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
