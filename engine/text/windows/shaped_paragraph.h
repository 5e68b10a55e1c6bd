// Engine-private (Windows): the DirectWrite layouts behind a Paragraph, and
// the geometry of its shown lines that every position query reads.
// Included through text/paragraph_backend.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/paragraph.h"
#include "text/windows/dwrite_fonts.h"

namespace engine {

// One cluster of a shown line (a character, or a ligature or conjunct and
// its characters) where it is drawn: [start, end) in the paragraph's UTF-8
// bytes, [left, right) in paragraph coordinates.
struct ClusterBox {
  std::size_t start = 0;
  std::size_t end = 0;
  double left = 0;
  double right = 0;
  bool rtl = false;
  bool whitespace = false;
};

// What draws: one DirectWrite layout of a piece of the text, its top-left
// corner at `origin` (paragraph coordinates), shown between `clipTop` and
// `clipBottom` (a piece whose later lines are cut shows its first ones).
struct LayoutPiece {
  dwrite::Com<IDWriteTextLayout> layout;
  double originX = 0;
  double originY = 0;
  double clipTop = 0;
  double clipBottom = 0;
  // The piece's text, and the paragraph's UTF-8 offset of each of its
  // UTF-16 units and of its end (an appended ellipsis stands at the end of
  // what it cuts).
  std::wstring text;
  std::vector<std::size_t> utf8Of;
};

struct ShownLine {
  LineMetrics metrics;
  std::vector<ClusterBox> clusters;  // in logical order
};

// A paragraph's content laid out at one width: immutable once made, shared
// by every equal paragraph laid out at that width (see
// paragraph_layout_cache.h). Each hard paragraph of the text is a layout of
// its own (a DirectWrite layout has one reading direction); the last shown
// line of a cut text is a layout of its own, ending in "…".
struct ShapedParagraph {
  std::vector<LayoutPiece> pieces;
  std::vector<ShownLine> lines;
  // Per shown line: its runs, and its glyphs no font had.
  std::vector<std::vector<TextRun>> runs;
  std::vector<int> unknownGlyphs;
  double height = 0;
  // Lines were cut by maxLines, or the text was ellipsized.
  bool exceeded = false;
  // The ellipsized line starts a paragraph of the text that alone is wider
  // than the width laid out at.
  bool widerThanWidth = false;
  // The end of the shown text (an ellipsis stands for what follows).
  std::size_t textEnd = 0;
  // Every hard paragraph laid out without wrapping takes its own line:
  // the widest line is the maximum intrinsic width.
  bool unwrapped = false;
  // Made when asked for: the whole text, each hard paragraph on one line
  // (for a text that wrapped or was cut), and the intrinsic widths.
  mutable std::optional<std::vector<LayoutPiece>> unwrappedText;
  mutable std::optional<double> minIntrinsic;
  mutable std::optional<double> maxIntrinsic;
};

}  // namespace engine
