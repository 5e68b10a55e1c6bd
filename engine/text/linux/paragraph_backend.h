// Engine-private (Linux): the Pango layouts behind a Paragraph, and drawing
// one with cairo.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>
#include <string>

#include "engine/paint/offset.h"
#include "engine/text/paragraph.h"

namespace engine {

struct Paragraph::Backend {
  // The whole text, wrapped at the layout width.
  PangoLayout* full = nullptr;
  // What is shown: `full`, or an ellipsized copy when maxLines cut the text.
  PangoLayout* shown = nullptr;
  bool laidOut = false;
  double width = 0;
  unsigned fontGeneration = 0;
  // Lines of `shown` that are measured and drawn.
  int shownLines = 0;
  double height = 0;
  bool exceeded = false;
  mutable std::optional<double> minIntrinsic;
  mutable std::optional<double> maxIntrinsic;

  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  ~Backend();
};

namespace pango {
// Draws `paragraph` (laid out) with its top-left corner at `offset` (user
// space of `cr`).
void drawParagraph(cairo_t* cr, const Paragraph& paragraph, Offset offset);
}  // namespace pango

}  // namespace engine
