/*
 * Turns typed text into tags. addTypedTags walks the input one code point at a time with decodeAt,
 * splits it at white space, cleans each piece with sanitizeTag, measures it with textLength and
 * appends the new ones. decodeAt turns any malformed byte into a one-byte U+FFFD, so every loop
 * over the text moves forward by at least one byte and ends.
 */
#include "create/quib_tags.h"

#include <algorithm>

#include "engine/platform/text_case.h"
#include "services/utils/text.h"

namespace quibs {
namespace {

// The code point starting at `at` and its byte count; a bad byte reads as
// U+FFFD of one byte.
std::pair<char32_t, std::size_t> decodeAt(std::string_view utf8, std::size_t at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  // The lead byte's top bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
  // and 11110xxx is 4. A continuation byte or any other lead gives 0.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // A sequence cut off at the end of the text, or a stray byte, reads as one byte, so the caller
  // steps past it alone.
  if (length == 0 || at + length > utf8.size()) return {U'\uFFFD', 1};
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if ((next & 0xC0) != 0x80) return {U'\uFFFD', 1};
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length};
}

bool isWhitespace(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
         c == 0xFEFF;
}

// Runs of `mark` longer than one made one.
std::string collapseRuns(const std::string& text, char mark) {
  std::string out;
  for (const char c : text) {
    if (c == mark && !out.empty() && out.back() == mark) continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string sanitizeTag(std::string_view text) {
  const std::string lowered = trimWhitespace(engine::toLowerCase(text));
  std::string kept;
  for (std::size_t at = 0; at < lowered.size();) {
    const auto [c, length] = decodeAt(lowered, at);
    // U+FFFD is excluded by name, so malformed bytes are dropped rather than kept as if they were
    // a letter.
    if (c == '_' || c == '-' || (c != U'\uFFFD' && engine::isLetterOrNumber(c))) kept.append(lowered, at, length);
    at += length;
  }
  // Dashes are merged first, then underscores, each pass merging only its own mark; a mixed run
  // such as "-_-" stays as it is.
  return collapseRuns(collapseRuns(kept, '-'), '_');
}

std::size_t textLength(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [c, length] = decodeAt(utf8, at);
    // Code points from U+10000 take a surrogate pair in UTF-16, so a 4-byte emoji counts 2 while a
    // 2-byte "é" counts 1.
    units += c >= 0x10000 ? 2 : 1;
    at += length;
  }
  return units;
}

bool addTypedTags(std::vector<std::string>& tags, std::string_view submitted) {
  bool added = false;
  std::size_t at = 0;
  while (at < submitted.size()) {
    std::size_t end = at;
    while (end < submitted.size()) {
      const auto [c, length] = decodeAt(submitted, end);
      if (isWhitespace(c)) break;
      end += length;
    }
    const std::string tag = sanitizeTag(submitted.substr(at, end - at));
    if (textLength(tag) >= kMinTagLength) {
      if (tags.size() >= kMaxTags) break;
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        tags.push_back(tag);
        added = true;
      }
    }
    at = end;
    while (at < submitted.size()) {
      const auto [c, length] = decodeAt(submitted, at);
      if (!isWhitespace(c)) break;
      at += length;
    }
  }
  return added;
}

}  // namespace quibs
