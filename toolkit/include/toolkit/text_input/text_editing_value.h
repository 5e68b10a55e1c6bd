// toolkit::TextSelection and toolkit::TextEditingValue: the text of a field,
// its selection and the part the input method is still composing.
//
// Offsets are UTF-8 byte offsets into the text (the engine's text API
// counts the same way; engine/text/utf_offsets.h converts from and to UTF-16
// code units when something outside needs those), always on character
// boundaries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/text/text_position.h"

namespace toolkit {

using engine::TextRange;

struct TextSelection {
  // Where the selection started and where it ends now (the caret); equal
  // when nothing is selected.
  std::size_t base = 0;
  std::size_t extent = 0;

  static constexpr TextSelection collapsed(std::size_t offset) { return {offset, offset}; }
  constexpr std::size_t start() const { return std::min(base, extent); }
  constexpr std::size_t end() const { return std::max(base, extent); }
  constexpr bool isCollapsed() const { return base == extent; }
  constexpr TextRange range() const { return {start(), end()}; }
  friend constexpr bool operator==(const TextSelection&, const TextSelection&) = default;
};

struct TextEditingValue {
  std::string text;
  TextSelection selection;
  // The part the input method is composing (shown underlined); none when
  // it is not composing.
  std::optional<TextRange> composing;

  // The selected text.
  std::string selectedText() const { return text.substr(selection.start(), selection.end() - selection.start()); }
  // Replaces the selection with `insert`; the caret goes after it.
  [[nodiscard]] TextEditingValue replaced(const std::string& insert) const;
  // The same value with the selection and composing range within the text
  // and on character boundaries.
  [[nodiscard]] TextEditingValue clamped() const;
  friend bool operator==(const TextEditingValue&, const TextEditingValue&) = default;
};

// `text` with invalid UTF-8 replaced by U+FFFD (input from outside: the
// clipboard, the input method).
std::string sanitizeUtf8(std::string_view text);
// The offset at or before `offset` that starts a UTF-8 character.
std::size_t utf8Boundary(const std::string& text, std::size_t offset);
// The number of user-perceived characters (grapheme clusters) in `text`.
std::size_t characterCount(const std::string& text);
// The first `count` characters (grapheme clusters) of `text`.
std::string firstCharacters(const std::string& text, std::size_t count);

}  // namespace toolkit
