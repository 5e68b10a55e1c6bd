// engine::Paragraph: shaped, laid-out text (Pango on Linux, DirectWrite on
// Windows).
//
// Made by ParagraphBuilder; layout(width) breaks it into lines no wider than
// `width` (logical pixels) and must come before measuring or drawing. The
// engine keeps recently made layouts: a paragraph equal to one laid out
// before (same style, text, spans and width) takes the same layout without
// shaping its text again. All
// measures are logical pixels, independent of the pixel ratio it is drawn at
// (glyph positions are not hinted). Offsets are UTF-8 byte offsets into
// text(). UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/export.h"
#include "engine/paint/offset.h"
#include "engine/paint/rect.h"
#include "engine/text/line_metrics.h"
#include "engine/text/paragraph_style.h"
#include "engine/text/text_position.h"
#include "engine/text/text_run.h"
#include "engine/text/text_style.h"

namespace engine {

class ENGINE_API Paragraph {
 public:
  // A styled piece of the text: [start, end) in bytes.
  struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
    TextStyle style;
    friend bool operator==(const Span&, const Span&) = default;
  };

  Paragraph(ParagraphStyle style, std::string text, std::vector<Span> spans);
  ~Paragraph();
  Paragraph(const Paragraph&) = delete;
  Paragraph& operator=(const Paragraph&) = delete;

  const std::string& text() const { return text_; }
  const ParagraphStyle& style() const { return style_; }
  const std::vector<Span>& spans() const { return spans_; }

  // Lays out for `width` (infinity = one line per hard break). Does nothing
  // when already laid out for this width.
  void layout(double width);
  bool isLaidOut() const;
  // Both are laid out and show the very same layout (equal paragraphs laid
  // out at the same width, while the engine kept it).
  [[nodiscard]] bool sharesLayoutWith(const Paragraph& other) const;

  // Layouts taken by layout() since the process started: made (the text
  // shaped and broken into lines) or found kept. A layout() that had
  // nothing to do counts neither. What tests and benchmarks count layouts
  // by. `probes` counts the further layouts of texts already laid out,
  // made to measure them (intrinsic widths) or to read the whole text
  // behind a cut copy (word and caret stops): each shapes the text again.
  struct LayoutCounts {
    std::uint64_t made = 0;
    std::uint64_t kept = 0;
    std::uint64_t probes = 0;
    [[nodiscard]] std::uint64_t taken() const { return made + kept; }
  };
  [[nodiscard]] static LayoutCounts layoutCounts();

  // --- measures (after layout) ------------------------------------------
  // The width given to layout().
  double width() const;
  // Height of the shown lines (up to maxLines).
  double height() const;
  // The widest shown line.
  double longestLine() const;
  // The narrowest width that does not break words (the widest word).
  double minIntrinsicWidth() const;
  // The width needed to lay out without wrapping (the widest hard line).
  double maxIntrinsicWidth() const;
  // The smaller of maxIntrinsicWidth() and `limit`, what a box no wider
  // than `limit` needs. When `limit` is at most width() and a line that
  // starts a paragraph was ellipsized (the text is wider than width()),
  // this is `limit` without laying the text out again.
  double maxIntrinsicWidthWithin(double limit) const;
  // Distance from the top to the first line's baseline.
  double alphabeticBaseline() const;
  // Lines were cut by maxLines, or the text was ellipsized.
  bool didExceedMaxLines() const;
  std::size_t lineCount() const;
  std::vector<LineMetrics> lineMetrics() const;
  std::vector<TextRun> runs() const;
  // Characters no font could show (drawn as boxes); 0 when all is covered.
  int unknownGlyphCount() const;

  // --- positions ----------------------------------------------------------
  // The text position nearest to `point` (paragraph coordinates).
  TextPosition positionForOffset(Offset point) const;
  // The caret for `position`: a zero-width rectangle, line high.
  Rect caretRect(TextPosition position) const;
  // Boxes covering [range.start, range.end): one or more per line.
  std::vector<TextBox> boxesForRange(TextRange range) const;
  // The word (or run of spaces/punctuation) around `offset`.
  TextRange wordBoundary(std::size_t offset) const;
  // The line containing `offset`, as [start, end) without its newline.
  TextRange lineBoundary(std::size_t offset) const;
  // The next and previous caret stops (whole grapheme clusters: an emoji or
  // a Devanagari cluster is one step); clamped to [0, text().size()].
  std::size_t nextCaretOffset(std::size_t offset) const;
  std::size_t previousCaretOffset(std::size_t offset) const;

  // Engine-private: the backend's layout object.
  struct Backend;
  Backend& backend() const { return *backend_; }

 private:
  ParagraphStyle style_;
  std::string text_;
  std::vector<Span> spans_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace engine
