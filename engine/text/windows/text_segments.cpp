// Caret stops, words and strong directions from the characters themselves:
// Windows' character types (GetStringTypeW) for letters, digits and spaces,
// and the few ranges it does not tell apart (marks, right-to-left scripts).
#include "text/windows/text_segments.h"

#include <windows.h>

namespace engine::segments {
namespace {

// Both ends are included, so inRange(c, 0x0300, 0x036F) is true for 0x036F itself.
bool inRange(char32_t c, char32_t from, char32_t to) { return c >= from && c <= to; }

// Only characters that fit in one UTF-16 unit are asked about; above 0xFFFF, or when
// GetStringTypeW fails, the answer is 0, so every flag test on it is false.
WORD charType(char32_t c, DWORD kind) {
  if (c > 0xFFFF) return 0;
  const wchar_t w = wchar_t(c);
  WORD type = 0;
  return GetStringTypeW(kind, &w, 1, &type) ? type : 0;
}

// Each of these characters is a word on its own in wordClassOf.
bool isIdeograph(char32_t c) {
  return inRange(c, 0x3040, 0x30FF) || inRange(c, 0x3400, 0x4DBF) || inRange(c, 0x4E00, 0x9FFF) ||
         inRange(c, 0xF900, 0xFAFF) || inRange(c, 0x20000, 0x3FFFF);
}

bool isRegionalIndicator(char32_t c) { return inRange(c, 0x1F1E6, 0x1F1FF); }

enum class WordClass { word, space, single };

// The order matters: isLetter would call anything in 0x20000–0x3FFFF a letter, so ideographs are
// checked first to keep them from merging into one long word.
WordClass wordClassOf(char32_t c) {
  if (isWhitespace(c)) return WordClass::space;
  if (isIdeograph(c)) return WordClass::single;
  if (isLetter(c) || extendsPrevious(c) || isDigit(c)) return WordClass::word;
  return WordClass::single;
}

}  // namespace

// The length comes from the lead byte alone; a sequence that would run past the end is taken as
// one byte and its lead returned as is. Example: "é" is C3 A9, so len is 2 and c is (0x03 << 6) |
// 0x29 = 0xE9. The offset must be inside the text.
char32_t decodeAt(std::string_view text, std::size_t offset, std::size_t* length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
  if (offset + len > text.size()) len = 1;
  char32_t c = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (byte(offset + k) & 0x3F);
  if (length) *length = len;
  return c;
}

// Steps back over continuation bytes (10xxxxxx) to the byte that starts the character; an offset
// at or past the end gives the text's size.
std::size_t charStart(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  while (offset > 0 && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --offset;
  return offset;
}

// True for characters that belong with the one before them, in one caret stop and one word; for
// other characters in the first plane it falls back to Windows' nonspacing-mark flag.
bool extendsPrevious(char32_t c) {
  if (c == 0x200C || c == 0x200D) return true;  // joiners
  if (inRange(c, 0xFE00, 0xFE0F) || inRange(c, 0xE0100, 0xE01EF) || inRange(c, 0xE0020, 0xE007F)) return true;
  if (inRange(c, 0x1F3FB, 0x1F3FF)) return true;  // skin tones
  if (inRange(c, 0x0300, 0x036F) || inRange(c, 0x1AB0, 0x1AFF) || inRange(c, 0x1DC0, 0x1DFF) ||
      inRange(c, 0x20D0, 0x20FF) || inRange(c, 0xFE20, 0xFE2F))
    return true;
  // Arabic marks; Devanagari signs, vowel signs and virama; Hangul medial
  // vowels and final consonants.
  if (inRange(c, 0x0610, 0x061A) || inRange(c, 0x064B, 0x065F) || c == 0x0670 || inRange(c, 0x06D6, 0x06DC) ||
      inRange(c, 0x06DF, 0x06E4) || inRange(c, 0x06E7, 0x06E8) || inRange(c, 0x06EA, 0x06ED))
    return true;
  if (inRange(c, 0x0900, 0x0903) || inRange(c, 0x093A, 0x093C) || inRange(c, 0x093E, 0x094F) ||
      inRange(c, 0x0951, 0x0957) || inRange(c, 0x0962, 0x0963))
    return true;
  if (inRange(c, 0x1160, 0x11FF)) return true;
  return (charType(c, CT_CTYPE3) & C3_NONSPACING) != 0;
}

// Combining marks in these blocks are excluded through extendsPrevious, so only base letters count
// as strong.
bool isRightToLeftLetter(char32_t c) {
  const bool rtlBlock = inRange(c, 0x0590, 0x08FF) || inRange(c, 0xFB1D, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF) ||
                        inRange(c, 0x10800, 0x10FFF) || inRange(c, 0x1E800, 0x1EFFF);
  if (!rtlBlock || extendsPrevious(c)) return false;
  // Digits and punctuation inside the Arabic block are not strong.
  return !(inRange(c, 0x0660, 0x066D) || inRange(c, 0x06F0, 0x06F9) || c == 0x060C || c == 0x061B || c == 0x061F ||
           c == 0x06D4);
}

// GetStringTypeW cannot be asked about characters above 0xFFFF, so those ranges count as letters
// as a whole.
bool isLetter(char32_t c) {
  if (c > 0xFFFF) return inRange(c, 0x10000, 0x1EFFF) || inRange(c, 0x20000, 0x3FFFF);
  return isRightToLeftLetter(c) || (charType(c, CT_CTYPE1) & C1_ALPHA) != 0;
}

bool isDigit(char32_t c) { return (charType(c, CT_CTYPE1) & C1_DIGIT) != 0; }

bool isWhitespace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || (charType(c, CT_CTYPE1) & C1_SPACE); }

// A stop takes in a CR LF pair, trailing extending marks, whatever follows a zero-width joiner,
// and regional indicators two at a time. Example: four indicators (flags) give a stop after the
// second, since pairedIndicator is then true and the third does not join.
std::size_t nextCaretStop(std::string_view text, std::size_t offset) {
  offset = charStart(text, offset);
  if (offset >= text.size()) return text.size();
  std::size_t len = 0;
  char32_t prev = decodeAt(text, offset, &len);
  std::size_t at = offset + len;
  if (prev == '\r' && at < text.size() && text[at] == '\n') return at + 1;
  bool pairedIndicator = false;
  while (at < text.size()) {
    const char32_t c = decodeAt(text, at, &len);
    const bool joins = extendsPrevious(c) || prev == 0x200D ||
                       (isRegionalIndicator(prev) && isRegionalIndicator(c) && !pairedIndicator);
    if (!joins) break;
    pairedIndicator = isRegionalIndicator(c) && isRegionalIndicator(prev);
    prev = c;
    at += len;
  }
  return at;
}

// Stops can only be found going forward, so this walks from the start and keeps the last stop
// before offset; an offset of 0 gives 0.
std::size_t previousCaretStop(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t stop = 0;
  for (std::size_t at = 0; at < offset;) {
    stop = at;
    at = nextCaretStop(text, at);
  }
  return stop;
}

// An offset at or past the end means the last character. Whitespace and word characters each
// extend both ways over neighbours of the same class; anything else is one caret stop.
TextRange wordAt(std::string_view text, std::size_t offset) {
  if (text.empty()) return {};
  offset = offset >= text.size() ? charStart(text, text.size() - 1) : charStart(text, offset);
  const WordClass kind = wordClassOf(decodeAt(text, offset));
  if (kind == WordClass::single) return {offset, nextCaretStop(text, offset)};
  std::size_t start = offset;
  while (start > 0) {
    const std::size_t before = charStart(text, start - 1);
    if (wordClassOf(decodeAt(text, before)) != kind) break;
    start = before;
  }
  std::size_t end = offset, len = 0;
  while (end < text.size() && wordClassOf(decodeAt(text, end, &len)) == kind) end += len;
  return {start, end};
}

// Right-to-left is tested first because isLetter also counts those letters; text with no letters,
// such as "12 !", gives nullopt.
std::optional<TextDirection> firstStrongDirection(std::string_view text) {
  std::size_t len = 0;
  for (std::size_t at = 0; at < text.size(); at += len) {
    const char32_t c = decodeAt(text, at, &len);
    if (isRightToLeftLetter(c)) return TextDirection::rtl;
    if (isLetter(c)) return TextDirection::ltr;
  }
  return std::nullopt;
}

}  // namespace engine::segments
