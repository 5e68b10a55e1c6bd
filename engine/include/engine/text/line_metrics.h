// engine::LineMetrics: the measures of one laid-out line, logical pixels.
#pragma once

#include <cstddef>

#include "engine/text/paragraph_style.h"

namespace engine {

struct LineMetrics {
  std::size_t lineNumber = 0;
  // The line's text: [startOffset, endOffset) in UTF-8 bytes, without the
  // line's trailing newline.
  std::size_t startOffset = 0;
  std::size_t endOffset = 0;
  // The line ends with a newline in the text (not a wrap).
  bool hardBreak = false;
  double ascent = 0;
  double descent = 0;
  // Top of the line box from the paragraph's top, and its height (with the
  // style's line height applied).
  double top = 0;
  double height = 0;
  // The baseline from the paragraph's top.
  double baseline = 0;
  // Left edge of the ink-less logical extent and its width (alignment
  // applied).
  double left = 0;
  double width = 0;
  // The direction of the line's paragraph (the style's, or its content's
  // with ParagraphStyle::directionFromContent).
  TextDirection direction = TextDirection::ltr;
};

}  // namespace engine
