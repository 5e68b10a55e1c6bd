// Paragraphs drawn through a text renderer of ours: DirectWrite hands it the
// glyph runs and decorations of each piece, each drawn in the colour of the
// span its text comes from.
#include "text/windows/paragraph_drawing.h"

#include <algorithm>

#include "text/paragraph_backend.h"
#include "text/windows/glyph_runs.h"

namespace engine::dwrite {
namespace {

D2D1_COLOR_F colorOf(Color c) {
  return D2D1::ColorF(FLOAT(c.red() / 255.0), FLOAT(c.green() / 255.0), FLOAT(c.blue() / 255.0), FLOAT(c.opacity()));
}

class Renderer final : public StackTextRenderer {
 public:
  Renderer(ID2D1RenderTarget* target, const Paragraph& paragraph, const LayoutPiece& piece)
      : target_(target), paragraph_(paragraph), piece_(piece) {}

  // Drawn in the render target's transform.
  HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override {
    target_->GetTransform(reinterpret_cast<D2D1_MATRIX_3X2_F*>(m));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                         const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                         IUnknown*) override {
    const TextStyle& style = styleAt(description ? description->textPosition : 0);
    last_ = &style;
    target_->DrawGlyphRun(D2D1::Point2F(x, y), run, brush(style.color), mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT x, FLOAT y, const DWRITE_UNDERLINE* line, IUnknown*) override {
    decorate(x, y + line->offset, line->width, line->thickness, decorated());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT x, FLOAT y, const DWRITE_STRIKETHROUGH* line,
                                              IUnknown*) override {
    decorate(x, y + line->offset, line->width, line->thickness, decorated());
    return S_OK;
  }

 private:
  // The style of the span the piece's UTF-16 unit `position` comes from.
  const TextStyle& styleAt(UINT32 position) {
    const std::size_t at =
        piece_.utf8Of.empty() ? 0 : piece_.utf8Of[std::min<std::size_t>(position, piece_.utf8Of.size() - 1)];
    for (const Paragraph::Span& span : paragraph_.spans()) {
      if (span.start <= at && at < span.end) return span.style;
    }
    return paragraph_.style().defaultStyle;
  }
  // A decoration comes after the run it belongs to.
  const TextStyle& decorated() const { return last_ ? *last_ : paragraph_.style().defaultStyle; }

  void decorate(FLOAT x, FLOAT top, FLOAT width, FLOAT thickness, const TextStyle& style) {
    const Color color = style.decorationColor.alpha() != 0 ? style.decorationColor : style.color;
    target_->FillRectangle(D2D1::RectF(x, top, x + width, top + std::max(thickness, 0.5f)), brush(color));
  }

  ID2D1SolidColorBrush* brush(Color c) {
    if (!brush_) {
      target_->CreateSolidColorBrush(colorOf(c), &brush_);
    } else {
      brush_->SetColor(colorOf(c));
    }
    return brush_.Get();
  }

  ID2D1RenderTarget* target_;
  const Paragraph& paragraph_;
  const LayoutPiece& piece_;
  Com<ID2D1SolidColorBrush> brush_;
  const TextStyle* last_ = nullptr;
};

}  // namespace

void drawParagraph(ID2D1RenderTarget* target, const Paragraph& paragraph, Offset offset) {
  const auto& b = paragraph.backend();
  if (!b.laidOut || !b.shaped) return;
  for (const LayoutPiece& piece : b.shaped->pieces) {
    if (!piece.layout) continue;
    // A piece whose later lines are cut shows only its first ones.
    target->PushAxisAlignedClip(
        D2D1::RectF(-1e6f, FLOAT(offset.y + piece.clipTop), 1e6f, FLOAT(offset.y + piece.clipBottom)),
        D2D1_ANTIALIAS_MODE_ALIASED);
    Renderer renderer(target, paragraph, piece);
    piece.layout->Draw(nullptr, &renderer, FLOAT(offset.x + piece.originX), FLOAT(offset.y + piece.originY));
    target->PopAxisAlignedClip();
  }
}

}  // namespace engine::dwrite
