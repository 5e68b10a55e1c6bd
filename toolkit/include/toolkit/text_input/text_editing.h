// The editing steps of a text field, as functions from one value to the
// next: caret moves (by character, word, line, to the ends), extending the
// selection, deleting. Characters are grapheme clusters (an emoji or a
// Devanagari cluster is one step), found in the field's laid-out paragraph.
#pragma once

#include "engine/text/paragraph.h"
#include "toolkit/text_input/text_editing_value.h"

namespace toolkit::editing {

enum class Unit { character, word, line, all };
enum class Direction { backward, forward };
// Moving collapses the selection; extending moves only its extent.
enum class Selecting { move, extend };

// The caret (or the selection's extent) one unit further.
TextEditingValue moveCaret(const TextEditingValue& value, const engine::Paragraph& paragraph, Unit unit,
                           Direction direction, Selecting selecting);
// Deletes the selection, or else one unit before or after the caret.
TextEditingValue deleteUnit(const TextEditingValue& value, const engine::Paragraph& paragraph, Unit unit,
                            Direction direction);
// Selects the word around `offset`.
TextEditingValue selectWord(const TextEditingValue& value, const engine::Paragraph& paragraph, std::size_t offset);

}  // namespace toolkit::editing
