/*
 * Computes new editing values for caret moves, deletion and word selection from a laid-out
 * paragraph, leaving the input value untouched. The private helpers turn a unit (character, word,
 * line or all) and a direction into a target offset, using the paragraph's caret stops and its
 * word and line boundaries. moveCaret, deleteUnit and selectWord then build the resulting
 * selection or edit from that offset.
 */
#include "toolkit/text_input/text_editing.h"

#include <algorithm>
#include <cctype>

namespace toolkit::editing {

namespace {

bool isSpaceAt(const std::string& text, std::size_t offset) {
  // Only single-byte whitespace counts, and any offset at or past the end is not a space.
  return offset < text.size() && std::isspace(static_cast<unsigned char>(text[offset]));
}

// The start of the word before `offset` (spaces before it are skipped).
std::size_t wordStartBefore(const std::string& text, const engine::Paragraph& p, std::size_t offset) {
  std::size_t at = offset;
  while (at > 0 && isSpaceAt(text, p.previousCaretOffset(at))) at = p.previousCaretOffset(at);
  if (at == 0) return 0;
  // min keeps the result at or before `at`, even if the boundary reports a later start.
  return std::min(p.wordBoundary(p.previousCaretOffset(at)).start, at);
}

// The end of the word after `offset` (spaces before it are skipped).
std::size_t wordEndAfter(const std::string& text, const engine::Paragraph& p, std::size_t offset) {
  std::size_t at = offset;
  while (at < text.size() && isSpaceAt(text, at)) at = p.nextCaretOffset(at);
  if (at >= text.size()) return text.size();
  // The max makes the step advance at least one caret stop, even when the word boundary ends at
  // `at` itself.
  return std::max(p.wordBoundary(at).end, p.nextCaretOffset(at));
}

std::size_t step(const TextEditingValue& value, const engine::Paragraph& p, Unit unit, Direction direction,
                 std::size_t from) {
  const std::string& text = value.text;
  const bool forward = direction == Direction::forward;
  switch (unit) {
    case Unit::character:
      return forward ? p.nextCaretOffset(from) : p.previousCaretOffset(from);
    case Unit::word:
      return forward ? wordEndAfter(text, p, from) : wordStartBefore(text, p, from);
    case Unit::line: {
      // Line moves use the line that contains `from`, so home and end stay within the visual line.
      const TextRange line = p.lineBoundary(from);
      return forward ? line.end : line.start;
    }
    case Unit::all:
      return forward ? text.size() : 0;
  }
  // This is reached only for a unit value outside the switch, and the offset stays where it was.
  return from;
}

}  // namespace

TextEditingValue moveCaret(const TextEditingValue& value, const engine::Paragraph& p, Unit unit, Direction direction,
                           Selecting selecting) {
  TextEditingValue out = value;
  // Any caret move ends the input method's composing range.
  out.composing.reset();
  const TextSelection& s = value.selection;
  if (selecting == Selecting::extend) {
    // Extending keeps the base and moves only the extent, so a selection can shrink or cross over
    // its base.
    out.selection.extent = step(value, p, unit, direction, s.extent);
    return out;
  }
  // A selection collapses to its side first (a character step goes no further).
  if (!s.isCollapsed() && unit == Unit::character) {
    out.selection = TextSelection::collapsed(direction == Direction::forward ? s.end() : s.start());
    return out;
  }
  const std::size_t from = direction == Direction::forward ? s.end() : s.start();
  // A word, line or all step from a selection begins at its side in the move's direction. For
  // example, selection 2..5 moving a word forward steps from 5.
  out.selection = TextSelection::collapsed(step(value, p, unit, direction, s.isCollapsed() ? s.extent : from));
  return out;
}

TextEditingValue deleteUnit(const TextEditingValue& value, const engine::Paragraph& p, Unit unit, Direction direction) {
  // A non-empty selection is deleted whatever the unit or direction.
  if (!value.selection.isCollapsed()) return value.replaced("");
  const std::size_t caret = value.selection.extent;
  const std::size_t other = step(value, p, unit, direction, caret);
  TextEditingValue range = value;
  // The range is ordered either way, so a backward step from 5 to 3 deletes 3..5 and leaves the
  // caret at 3.
  range.selection = {std::min(caret, other), std::max(caret, other)};
  return range.replaced("");
}

TextEditingValue selectWord(const TextEditingValue& value, const engine::Paragraph& p, std::size_t offset) {
  TextEditingValue out = value;
  out.composing.reset();
  // An offset past the end is clamped before the word lookup.
  const TextRange word = p.wordBoundary(std::min(offset, value.text.size()));
  out.selection = {word.start, word.end};
  return out;
}

}  // namespace toolkit::editing
