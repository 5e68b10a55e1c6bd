// Positions and ranges in a paragraph's text.
//
// Offsets are UTF-8 byte offsets into the paragraph's text (see
// engine/text/utf_offsets.h to convert from and to UTF-16 code units).
#pragma once

#include <cstddef>

#include "engine/paint/rect.h"
#include "engine/text/paragraph_style.h"

namespace engine {

// At a line break or a direction change, one offset has two places: the end
// of the line before (upstream) or the start of the one after (downstream).
enum class TextAffinity { upstream, downstream };

struct TextPosition {
  std::size_t offset = 0;
  TextAffinity affinity = TextAffinity::downstream;
  friend constexpr bool operator==(const TextPosition&, const TextPosition&) = default;
};

// [start, end) in byte offsets.
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  constexpr bool isCollapsed() const { return start == end; }
  friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

// A box around part of a line of text, with that part's direction.
struct TextBox {
  Rect rect;
  TextDirection direction = TextDirection::ltr;
  friend constexpr bool operator==(const TextBox&, const TextBox&) = default;
};

}  // namespace engine
