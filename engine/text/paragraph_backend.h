// Engine-private: what stands behind a Paragraph. Each OS's text backend
// shapes a paragraph into a ShapedParagraph of its own (Pango on Linux,
// DirectWrite on Windows); what is kept between frames, and how a
// paragraph takes its layout, is the same everywhere (text/paragraph.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/text/paragraph.h"

#if defined(_WIN32)
#include "text/windows/shaped_paragraph.h"
#else
#include "text/linux/shaped_paragraph.h"
#endif

namespace engine {

struct Paragraph::Backend {
  std::shared_ptr<const ShapedParagraph> shaped;
  bool laidOut = false;
  double width = 0;
  unsigned fontGeneration = 0;
  // The hash of the paragraph's content, for the layout cache.
  std::optional<std::size_t> contentHash;
};

// Implemented by each OS's backend: `p` laid out at `width` (infinity = one
// line per hard break), and the generation of the fonts (bumped whenever
// they change; layouts made before are stale).
std::shared_ptr<const ShapedParagraph> shapeParagraph(const Paragraph& p, double width);
unsigned fontGeneration();
// The intrinsic widths of `p` laid out as `s` (Paragraph keeps them in the
// ShapedParagraph's minIntrinsic and maxIntrinsic).
double minIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s);
double maxIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s);

// The layouts taken so far; backends count their probes here.
Paragraph::LayoutCounts& layoutCountsSoFar();

}  // namespace engine
