// engine::TextRun: a piece of a laid-out line set in one font and one
// direction (for tests and diagnostics: which font shaped what).
#pragma once

#include <cstddef>
#include <string>

#include "engine/text/paragraph_style.h"

namespace engine {

struct TextRun {
  std::size_t lineNumber = 0;
  // [startOffset, endOffset) in UTF-8 bytes.
  std::size_t startOffset = 0;
  std::size_t endOffset = 0;
  TextDirection direction = TextDirection::ltr;
  // The family of the font that was used (after fallback).
  std::string fontFamily;
  std::size_t glyphCount = 0;
};

}  // namespace engine
