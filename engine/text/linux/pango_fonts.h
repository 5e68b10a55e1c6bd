// Engine-private (Linux): the font map and Pango context all paragraphs
// share, built on a fontconfig configuration of our own (system fonts plus
// the bundle's application fonts).
#pragma once

#include <pango/pango.h>

#include <string>

#include "engine/text/paragraph_style.h"

namespace engine::pango {

// The shared context for a base direction (font map made on first use,
// bundle fonts registered). One per direction: a layout re-reads its
// context's direction whenever the context changes. Layout is pixel-ratio
// independent: metrics are not hinted.
PangoContext* context(TextDirection direction);

// "Inter" → "Inter,Noto Sans,Noto Sans Arabic,…": the family list Pango
// falls back through, per character.
std::string familyWithFallbacks(const std::string& family);

// Bumped whenever the fonts change; paragraphs laid out before must redo it.
unsigned generation();

}  // namespace engine::pango
