// toolkit::measureText: the size a Text would take, without showing it (to
// size a box before its text is built: a column as wide as its longest
// label, a sheet as tall as its text).
//
//   TextMeasurement m = measureText(context, title, {.fontSize = 16}, 320, 2);
//   if (m.didExceedMaxLines) ...
//   measureText(context, Text{.maxLines = 2, .span = spans}, 320)   (any Text: spans, direction)
//
// The text is laid out exactly as Text{.text, .style, .maxLines} would be
// in `context` under a parent that lets it be up to `maxWidth` wide: the
// DefaultTextStyle above with `style` merged over it, the media query's
// text scale, the Directionality above, and the same paragraph engine, so
// the measured size is the Text's box. Depends on those inherited views
// the way a Text does (a change rebuilds the caller).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "toolkit/core/build_context.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct Text;

struct TextMeasurement {
  // Whole logical pixels, as a Text's box.
  Size size;
  // The lines laid out (at most maxLines).
  std::size_t lineCount = 0;
  // More lines were needed than maxLines allowed.
  bool didExceedMaxLines = false;
};

// maxWidth: infinite = one line per hard break; maxLines: none = the
// DefaultTextStyle's limit.
[[nodiscard]] TextMeasurement measureText(BuildContext& context, const std::string& text, const TextStyle& style = {},
                                          double maxWidth = kInfinity,
                                          std::optional<std::size_t> maxLines = std::nullopt);
// The same for a whole Text view: its spans, its own direction, scale
// factor and line limit (none: the DefaultTextStyle's).
[[nodiscard]] TextMeasurement measureText(BuildContext& context, const Text& text, double maxWidth = kInfinity);

}  // namespace toolkit
