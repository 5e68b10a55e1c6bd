/*
 * Implements the text operations of an editing value over UTF-8: replacing the selection, clamping
 * offsets onto code point boundaries, repairing invalid sequences, and counting or cutting by
 * user-visible characters. sanitizeUtf8 and utf8Boundary work on byte patterns alone.
 * characterCount and firstCharacters lay the text out in an engine paragraph and use its caret
 * stops as character boundaries.
 */
#include "toolkit/text_input/text_editing_value.h"

#include <memory>

#include "engine/text/paragraph.h"
#include "engine/text/paragraph_builder.h"

namespace toolkit {

namespace {

// Continuation bytes have 10 as their top two bits.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The caret stops of `text` (grapheme cluster boundaries), from a laid-out
// paragraph.
std::shared_ptr<engine::Paragraph> clustersOf(const std::string& text) {
  engine::ParagraphBuilder builder(engine::ParagraphStyle{});
  builder.addText(text);
  auto paragraph = builder.build();
  // A very wide layout keeps all the text on one line; only its caret stops are read.
  paragraph->layout(1e9);
  return paragraph;
}

}  // namespace

TextEditingValue TextEditingValue::replaced(const std::string& insert) const {
  TextEditingValue out;
  const std::size_t start = selection.start();
  // Text "hello" with selection 1..3 and insert "XY" gives "hXYlo" with the caret at 3. `out`
  // starts fresh, so no composing range is carried over.
  out.text = text.substr(0, start) + insert + text.substr(selection.end());
  out.selection = TextSelection::collapsed(start + insert.size());
  return out;
}

TextEditingValue TextEditingValue::clamped() const {
  TextEditingValue out = *this;
  // An offset past the end goes to the end, and one inside a code point moves back to that code
  // point's first byte.
  auto fix = [&](std::size_t offset) { return utf8Boundary(out.text, std::min(offset, out.text.size())); };
  out.selection = {fix(selection.base), fix(selection.extent)};
  if (composing) {
    const std::size_t start = fix(composing->start);
    const std::size_t end = fix(composing->end);
    // A composing range that becomes empty after clamping is dropped.
    out.composing = start < end ? std::optional<TextRange>(TextRange{start, end}) : std::nullopt;
  }
  return out;
}

std::string sanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (c < 0x80) {
      length = 1;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      min = 0x10000;
    }
    // A lead byte that matches no pattern, such as a stray continuation byte or 0xF8 and above,
    // keeps length 0 and is invalid.
    bool valid = length > 0 && i + length <= text.size();
    // The lead byte keeps only its payload bits: 0x7F >> length masks 5, 4 or 3 bits for lengths
    // 2, 3 and 4.
    std::uint32_t code = length == 1 ? c : (c & (0x7F >> length));
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = isContinuation(next);
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are invalid too.
    if (valid && length > 1) valid = code >= min && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // An invalid sequence becomes one fixed three-byte sequence. The scan then skips the lead
      // byte and every continuation byte after it.
      out.append("\xEF\xBF\xBD");
      ++i;
      while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
    }
  }
  return out;
}

std::size_t utf8Boundary(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  while (offset > 0 && offset < text.size() && isContinuation(static_cast<unsigned char>(text[offset]))) --offset;
  return offset;
}

std::size_t characterCount(const std::string& text) {
  if (text.empty()) return 0;
  const auto paragraph = clustersOf(text);
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = paragraph->nextCaretOffset(at);
    // Stopping when the paragraph reports no progress keeps the loop from spinning.
    if (next <= at) break;
    at = next;
    ++count;
  }
  return count;
}

std::string firstCharacters(const std::string& text, std::size_t count) {
  if (count == 0 || text.empty()) return {};
  const auto paragraph = clustersOf(text);
  std::size_t at = 0;
  for (std::size_t i = 0; i < count && at < text.size(); ++i) {
    const std::size_t next = paragraph->nextCaretOffset(at);
    if (next <= at) break;
    at = next;
  }
  // The cut falls at the byte offset after `count` caret stops, and a count beyond the text
  // returns the whole text.
  return text.substr(0, at);
}

}  // namespace toolkit
