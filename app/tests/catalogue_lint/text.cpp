/*
 * Decodes UTF-8 into code points and maps a template's argument and choice places to two
 * private-use markers. It also encodes code points back to UTF-8, sorts Latin, Greek and Cyrillic
 * letters into capitals and small letters, and splits text into words. Word splitting also records
 * whether each word opens a sentence or the text. `Word::at` counts code points of
 * `codePoints(text)`, so a caller that looks at the code points around a word must decode the same
 * text with `codePoints`.
 */
#include "catalogue_lint/text.h"

#include <algorithm>
#include <utility>

namespace quibs::catalogue_lint {

namespace {

struct Decoded {
  char32_t cp;
  std::size_t length;  // in bytes
};

// The code point whose UTF-8 starts at text[at]; a malformed or cut-short
// sequence reads as U+FFFD, one byte long.
Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte gives the length: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
  // is 4. Any other lead byte, such as a continuation byte, gives 0.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // A bad or cut-short sequence uses up just one byte, so decoding starts again at the next byte.
  if (length == 0 || at + length > text.size()) return {U'\uFFFD', 1};
  // The mask 0x7F >> length keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07
  // for 4. For "é" (C3 A9), C3 & 1F = 3, and (3 << 6) | 0x29 gives 0xE9.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if ((b >> 6) != 0x2) return {U'\uFFFD', 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length};
}

std::vector<Word> words(std::string_view text, bool (*letter)(char32_t)) {
  std::vector<Word> words;
  const auto cps = codePoints(text);
  // `start` marks the opening of a sentence and `first` the opening of the text. `afterEnd` is set
  // after an end mark and waits for the space that opens the next sentence.
  bool start = true;
  bool first = true;
  bool afterEnd = false;
  for (std::size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (letter(c)) {
      Word w{"", i, start, first};
      while (i < cps.size()) {
        const bool hasNext = i + 1 < cps.size();
        // A hyphen is joined only when a letter follows it. An apostrophe is joined only between
        // two Cyrillic letters, whichever letter test is in use.
        const bool hyphen = cps[i] == '-' && hasNext && letter(cps[i + 1]);
        const bool apostrophe =
            isApostrophe(cps[i]) && hasNext && i > 0 && isCyrillic(cps[i - 1]) && isCyrillic(cps[i + 1]);
        if (!letter(cps[i]) && !((hyphen || apostrophe) && i > w.at)) break;
        w.text += utf8(cps[i]);
        ++i;
      }
      words.push_back(std::move(w));
      // Any word clears all three flags. Later words open a sentence only after an end mark and a
      // space, or after a line break.
      start = first = afterEnd = false;
      continue;
    }
    if (isDigit(c)) {
      start = first = afterEnd = false;
    } else if (c == '.' || c == '!' || c == '?' || c == 0x2026) {
      afterEnd = true;
    } else if (c == '\n' || (c == ' ' && afterEnd)) {
      start = true;
      afterEnd = false;
    } else if (c != ' ') {
      afterEnd = false;
    }
    ++i;
  }
  return words;
}

}  // namespace

std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    // Only single-digit places are recognised; "{10}" is read as four ordinary characters.
    if (text[i] == '{') {
      if (i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
        out += kArgument;
        i += 3;
        continue;
      }
      // `substr` shortens its result at the end of the text, so this check also holds near the
      // end.
      if (text.substr(i, 6) == "{form}" || text.substr(i, 6) == "{case}") {
        out += kChoice;
        i += 6;
        continue;
      }
    }
    const auto [cp, length] = decodeAt(text, i);
    out += cp;
    i += length;
  }
  return out;
}

std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string utf8(std::u32string_view cps) {
  std::string s;
  // Writes the markers as "{n}" and "{c}", so the template "{0} min" shows as "{n} min" whatever
  // its argument numbers.
  for (const char32_t cp : cps) s += cp == kArgument ? "{n}" : cp == kChoice ? "{c}" : utf8(cp);
  return s;
}

std::string hex(char32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+";
  // Writes four hex digits, or five above U+FFFF: 0x2026 gives "U+2026" and 0x1F600 gives
  // "U+1F600".
  for (int shift = cp > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return s;
}

std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  // Each search resumes after the whole match, so "aaa" holds "aa" once.
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

std::vector<std::string> digitRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  // Reading code points keeps an argument place from counting as digits, and a place also ends a
  // run: "5{0}7" gives "5" and "7".
  for (const char32_t c : codePoints(text)) {
    if (isDigit(c)) {
      run += static_cast<char>(c);
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

bool isLatinLetter(char32_t c) {
  if (isAsciiLetter(c)) return true;
  // Latin-1 letters run from U+00C0 to U+00FF, without × (U+00D7) and ÷ (U+00F7).
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  return c >= 0x100 && c <= 0x24F;
}

bool isLetter(char32_t c) { return isLatinLetter(c) || isCyrillic(c) || (c >= 0x370 && c <= 0x3FF); }

bool isUpper(char32_t c) {
  if (c >= 'A' && c <= 'Z') return true;
  // U+00DF ß falls in this range but is small, so it is excluded; U+0178 Ÿ is the capital whose
  // small letter ÿ is in Latin-1.
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c == 0x178) return true;
  // Latin Extended-A pairs a capital with the small letter after it, the
  // pairs starting on even code points but from U+0139 to U+0148 and from
  // U+0179 to U+017E; U+0138, U+0149 and U+017F have no capital.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1;
  // U+0400 to U+042F are the capitals Ѐ to Џ and А to Я; above U+0460 the Cyrillic capitals fall
  // on even code points.
  if (c >= 0x400 && c <= 0x42F) return true;
  if (c >= 0x460 && c <= 0x52F) return c % 2 == 0;
  return false;
}

char32_t lower(char32_t c) {
  if (!isUpper(c)) return c;
  // Capitals below U+0100, ASCII and Latin-1 alike, are 0x20 above their small letters: É (C9)
  // becomes é (E9).
  if (c < 0x100) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // U+0130 is even and so counts as a capital, but adding 1 would give the dotless ı (U+0131), so
  // it maps to 'i' instead.
  if (c == 0x130) return 'i';  // Turkish İ
  // Latin Extended-A pairs sit one apart: Ł (U+0141) becomes ł (U+0142).
  if (c < 0x250) return c + 1;
  // Ѐ to Џ map 0x50 up (Ё U+0401 becomes ё U+0451), А to Я map 0x20 up, and the even capitals
  // above them map to the code point after.
  if (c <= 0x40F) return c + 0x50;
  if (c <= 0x42F) return c + 0x20;
  return c + 1;
}

// Only capitals are re-encoded. Every other byte, malformed ones included, is copied as it stands,
// and template braces stay as text.
std::string lowerText(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, length] = decodeAt(text, i);
    if (isUpper(cp)) {
      s += utf8(lower(cp));
    } else {
      s += text.substr(i, length);
    }
    i += length;
  }
  return s;
}

bool startsUpper(std::string_view word) {
  const auto cps = codePoints(word);
  return !cps.empty() && isUpper(cps[0]);
}

bool hasLatinLetter(std::string_view word) {
  const auto cps = codePoints(word);
  return std::any_of(cps.begin(), cps.end(), isLatinLetter);
}

std::vector<Word> wordsOf(std::string_view text) { return words(text, isLetter); }

// Only ASCII letters form these words, so "Café" gives "Caf".
std::vector<Word> latinWords(std::string_view text) { return words(text, isAsciiLetter); }

bool opensSentence(const std::u32string& cps, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && cps[before - 1] == ' ') --before;
  if (before == 0) return true;
  const char32_t mark = cps[before - 1];
  return mark == '.' || mark == '!' || mark == '?' || mark == 0x2026 || mark == '\n';
}

// The whole text is lowered, so `piece` must be given in lower case. Only the start of a match is
// checked, so "tag" also matches "tags".
bool englishSays(std::string_view text, std::string_view piece) {
  const std::string lower = lowerText(text);
  for (auto at = lower.find(piece); at != std::string::npos; at = lower.find(piece, at + 1)) {
    const char before = at == 0 ? ' ' : lower[at - 1];
    // A byte of a non-ASCII letter is not a–z and so counts as a word boundary. The search moves
    // on by one byte, so overlapping matches are tried too.
    if (!(before >= 'a' && before <= 'z')) return true;
  }
  return false;
}

}  // namespace quibs::catalogue_lint
