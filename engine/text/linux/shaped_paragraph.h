// Engine-private (Linux): the Pango layout behind a Paragraph, and drawing
// one with cairo. Included through text/paragraph_backend.h.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <optional>

#include "engine/paint/offset.h"
#include "engine/text/paragraph.h"

namespace engine {

// A paragraph's content laid out at one width: immutable once made, shared
// by every equal paragraph laid out at that width (see
// paragraph_layout_cache.h).
struct ShapedParagraph {
  // What is shown. With maxLines and ellipsis it is cut and ellipsized by
  // Pango itself; a text whose line breaks come before the cut is shown
  // from a cut copy of the text (see Paragraph::layout).
  PangoLayout* layout = nullptr;
  // The layout holds the whole text; otherwise it holds the first
  // `textEnd` bytes (plus an ellipsis).
  bool wholeText = true;
  std::size_t textEnd = 0;
  // Lines of `layout` that are measured and drawn.
  int shownLines = 0;
  double height = 0;
  // Lines were cut by maxLines, or the text was ellipsized.
  bool exceeded = false;
  // `layout` holds the whole text and Pango ellipsized a line that starts
  // a paragraph: that paragraph alone is wider than the width laid out at.
  bool widerThanWidth = false;
  // Made when asked for: the whole text unwrapped, when `layout` is a cut
  // copy (it also gives the copy's maximum intrinsic width); and the
  // intrinsic widths.
  mutable PangoLayout* whole = nullptr;
  mutable std::optional<double> minIntrinsic;
  mutable std::optional<double> maxIntrinsic;

  ShapedParagraph() = default;
  ShapedParagraph(const ShapedParagraph&) = delete;
  ShapedParagraph& operator=(const ShapedParagraph&) = delete;
  ~ShapedParagraph();
};

namespace pango {
// Draws `paragraph` (laid out) with its top-left corner at `offset` (user
// space of `cr`).
void drawParagraph(cairo_t* cr, const Paragraph& paragraph, Offset offset);
}  // namespace pango

}  // namespace engine
