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
