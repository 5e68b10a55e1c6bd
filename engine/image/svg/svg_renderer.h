// Engine-private: the engine's own SVG renderer, for systems without
// librsvg (Windows). It reads a document with the XML reader of
// xml_reader.h and draws it with the scan converter of coverage.h into
// premultiplied ARGB32.
//
// What it draws: <svg> (width, height, viewBox), <g>, <path> (all of the
// path grammar, arcs included), <rect> (rx, ry), <circle>, <ellipse>,
// <line>, <polyline>, <polygon>; transform (matrix, translate, scale,
// rotate, skewX, skewY); fill and stroke as #rgb, #rrggbb, the sixteen
// basic colour names or none; fill-rule, fill-opacity, stroke-width,
// stroke-opacity (butt caps, miter joins), opacity, display="none"; and
// luminance masks (mask="url(#id)", <mask> with maskUnits, x, y, width,
// height) found anywhere in the document, <defs> included. Other elements
// and attributes are ignored, what is inside an unknown element too.
#pragma once

#include <cstdint>
#include <span>

#include "image/decode_budget.h"

namespace engine::svg {

struct DocumentSize {
  double width = 0;
  double height = 0;
};

// The document's own size in pixels: its width and height when both are
// absolute lengths, else its viewBox's size, else 0 × 0. Throws
// engine::Error (kind format) "Invalid SVG (...)" on a malformed document.
[[nodiscard]] DocumentSize documentSize(std::span<const std::uint8_t> bytes);

// Draws the document into `pixels` (`width` × `height`, premultiplied
// ARGB32, rows without padding, cleared by the caller), fitted and centred
// with its proportions kept. Layers for opacity and masks are taken from
// `budget` while they are held. Throws as documentSize() does.
void render(std::span<const std::uint8_t> bytes, int width, int height, std::uint32_t* pixels, DecodeBudget& budget);

}  // namespace engine::svg
