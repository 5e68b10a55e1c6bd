// The text handling of the catalogue lint: the code points of a UTF-8 text
// (with the places a message template fills), the letters of the alphabetic
// scripts the rules read, and the words of a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quibs::catalogue_lint {

// ---------------------------------------------------------------------------
// Code points.

// Stand-ins for the places a message template fills: an argument ({0}..{9})
// and the chosen form or case ({form}, {case}). Private-use code points, so
// no rule takes them for a letter, a digit, a space or a mark.
inline constexpr char32_t kArgument = U'\uE000';
inline constexpr char32_t kChoice = U'\uE001';

// The code points of a UTF-8 text; each place a message template fills is one
// kArgument or kChoice (a constant or rendered text holds none). A malformed
// or cut-short sequence reads as U+FFFD.
std::u32string codePoints(std::string_view text);

std::string utf8(char32_t cp);

// Code points back to UTF-8; the places of a template written "{n}" and
// "{c}".
std::string utf8(std::u32string_view cps);

// A code point written as U+XXXX, for problem reports.
std::string hex(char32_t cp);

// How often `needle` occurs in `text`, occurrences not overlapping.
std::size_t count(std::string_view text, std::string_view needle);

inline bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The runs of ASCII digits written in a text, in order; a template's
// argument places are no digits.
std::vector<std::string> digitRuns(std::string_view text);

// A range of code points.
struct CodeRange {
  char32_t first;
  char32_t last;
  [[nodiscard]] bool contains(char32_t cp) const { return cp >= first && cp <= last; }
};

// ---------------------------------------------------------------------------
// Letters.

inline bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Latin letters: ASCII, Latin-1 and Latin Extended-A and -B.
bool isLatinLetter(char32_t c);

inline bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x52F; }

// The letters of the alphabetic scripts the rules read: Latin, Greek and
// Cyrillic.
bool isLetter(char32_t c);

// Capitals of Latin (ASCII, Latin-1, Latin Extended-A) and Cyrillic.
bool isUpper(char32_t c);

inline bool isLower(char32_t c) { return isLetter(c) && !isUpper(c); }

// The small letter of a capital that isUpper knows; any other code point
// itself.
char32_t lower(char32_t c);

// `text` with its capitals made small (every other byte kept as it is).
std::string lowerText(std::string_view text);

bool startsUpper(std::string_view word);

inline bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }

bool hasLatinLetter(std::string_view word);

// ---------------------------------------------------------------------------
// Words.

// A word of a text.
struct Word {
  std::string text;
  std::size_t at = 0;  // where it starts, in code points (of codePoints(text))
  // No letter or digit before it in its sentence: at the start of the text
  // or of a line, or after ".", "!", "?" or "…" and a space.
  bool sentenceStart = false;
  bool textStart = false;  // no letter or digit before it in the text
};

// The words of a text: runs of letters. A hyphen between two letters belongs
// to the word ("Wi-Fi", "E-Mail-Adresse"), and so does an apostrophe between
// two Cyrillic letters ("з’явиться"); any other apostrophe ends it, as French
// elision and Turkish suffixes want ("l’application" is "l" and
// "application", "Quibs’ta" is "Quibs" and "ta").
std::vector<Word> wordsOf(std::string_view text);

// The words of ASCII letters in a text, such as the Latin words of a text in
// another script ("Quibs", "Wi-Fi").
std::vector<Word> latinWords(std::string_view text);

// Whether the code point before position `at` of `cps`, spaces skipped, ends
// a sentence (".", "!", "?", "…", a line break), or there is none.
bool opensSentence(const std::u32string& cps, std::size_t at);

// Whether the English `text` holds `piece` (lower case) at the start of a
// word: "tag" in "Search tags", not "cover" in "Discover".
bool englishSays(std::string_view text, std::string_view piece);

}  // namespace quibs::catalogue_lint
