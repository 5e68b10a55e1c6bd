// engine::ParagraphStyle: what applies to a whole paragraph.
#pragma once

#include <cstddef>

#include "engine/text/text_style.h"

namespace engine {

enum class TextAlign { left, right, center, justify, start, end };
enum class TextDirection { ltr, rtl };
enum class TextOverflow { clip, ellipsis };

struct ParagraphStyle {
  TextAlign textAlign = TextAlign::start;
  // The paragraph's base direction (where "start" is, the order of mixed
  // runs). Runs inside still go their own way (Arabic right to left).
  TextDirection textDirection = TextDirection::ltr;
  // Direction from content: each paragraph of the text (a line break ends
  // one) takes the direction of its first strong letter, as the Unicode
  // bidirectional rules P2 and P3 have it, so an English sentence keeps its
  // full stop at its end inside a right-to-left screen. A paragraph without
  // a strong letter goes with the one before it (leading ones with the
  // first that has one); `textDirection` is the direction of a text with
  // none at all. `start`, `end` and `justify` follow each paragraph's own
  // direction; `left` and `right` hold for paragraphs in the direction of
  // the first one and are mirrored in a paragraph of the other direction.
  bool directionFromContent = false;
  // 0 = no limit. Lines past the limit are neither measured nor drawn.
  std::size_t maxLines = 0;
  // ellipsis: the last shown line ends in "…" when text was cut (by
  // maxLines, or by the width when maxLines is 1 or the paragraph has no
  // line breaks).
  TextOverflow overflow = TextOverflow::clip;
  // The style of text added without a pushed style, and the line height of
  // an empty paragraph.
  TextStyle defaultStyle;

  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace engine
