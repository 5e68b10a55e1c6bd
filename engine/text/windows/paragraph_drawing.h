// Engine-private (Windows): drawing a laid-out paragraph with Direct2D.
#pragma once

#include <d2d1.h>

#include "engine/paint/offset.h"
#include "engine/text/paragraph.h"

namespace engine::dwrite {

// Draws `paragraph` (laid out) with its top-left corner at `offset`, in the
// render target's current transform and clip: each span in its colour, its
// underline or strike-through in the decoration's colour.
void drawParagraph(ID2D1RenderTarget* target, const Paragraph& paragraph, Offset offset);

}  // namespace engine::dwrite
