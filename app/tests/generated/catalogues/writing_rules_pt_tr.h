// Helpers for the writing-rule tests of the Portuguese and Turkish catalogues
// (writing_rules_pt_test.cpp, writing_rules_tr_test.cpp): every text a
// catalogue shows, next to the English text of the same key and arguments;
// the code points and words of a text (Turkish letters included); rules, each
// a check of one text, that the two tables combine; and the means to show
// that each rule rejects a text that breaks it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules_pt_tr {

// One text a catalogue shows: a constant text, or a message function rendered
// for one set of arguments; with the English text of the same key and
// arguments.
struct Sample {
  std::string key;
  bool constant = true;
  std::string args;  // the arguments, for failure messages
  std::string text;
  std::string english;
};

inline void PrintTo(const Sample& s, std::ostream* os) {
  *os << s.key;
  if (!s.constant) *os << "(" << s.args << ")";
  *os << " \"" << s.text << "\"";
}

// A constant text and a rendered message, written out (for the rejection
// tables).
inline Sample constantSample(std::string key, std::string text, std::string english) {
  return {std::move(key), true, "", std::move(text), std::move(english)};
}
inline Sample renderedSample(std::string key, std::string text, std::string english) {
  return {std::move(key), false, "xyz", std::move(text), std::move(english)};
}

// The word that stands for a text argument: lower-case, free of digits and
// marks and of any letter a rule looks for, so that the rules judge the
// catalogue's own text around it.
inline constexpr std::string_view kWord = "xyz";

// Every text of the catalogue `code`: each constant text; each plain message
// with kWord for its text arguments (numbers where the interface passes
// numbers); each plural message for counts that reach every form; each select
// message for each of its case codes and for a code it does not list.
inline std::vector<Sample> samplesOf(std::string_view code) {
  std::vector<Sample> out;
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return out;
  const MessageLookup& english = messages_en::messages();
  const std::string w(kWord);
  const std::map<MessageKey, intl::MessageArgs> numeric = {
      {MessageKey::play_speed_changed, {1.5}},
      {MessageKey::max_quib_duration_reached, {2}},
      {MessageKey::station_meta, {w, 1, 2, 3}},
      {MessageKey::show_more, {4}},
      {MessageKey::time_day, {3}},
      {MessageKey::time_hour, {3}},
      {MessageKey::time_min, {3}},
      {MessageKey::time_week, {3}},
  };
  const auto add = [&](MessageKey key, const intl::MessageArgs& args) {
    const std::string name(keyName(key));
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : ", ") + a.toText();
    out.push_back({name, false, shown, catalogue->lookup(name, args, code).value_or("<none>"),
                   english.lookup(name, args, "en").value_or("<none>")});
  };
  for (const auto& e : catalogue->entries()) {
    if (e.function == nullptr) {
      out.push_back(
          {std::string(keyName(e.key)), true, "", std::string(e.text), std::string(messages_en::constantText(e.key))});
      continue;
    }
    switch (e.function->kind()) {
      case intl::MessageKind::plural:
        for (const int count : {0, 1, 2, 5, 21, 1000000}) add(e.key, {count});
        break;
      case intl::MessageKind::select:
        for (const auto& c : e.function->cases()) add(e.key, {std::string(c.code)});
        add(e.key, {"unlisted"});
        break;
      case intl::MessageKind::plain:
        if (const auto found = numeric.find(e.key); found != numeric.end()) {
          add(e.key, found->second);
        } else {
          add(e.key, {w, w, w, w});
        }
        break;
    }
  }
  return out;
}

// The samples of `code`, made once per test program.
inline const std::vector<Sample>& cachedSamples(std::string_view code) {
  static std::map<std::string, std::vector<Sample>, std::less<>> cache;
  auto found = cache.find(code);
  if (found == cache.end()) found = cache.emplace(std::string(code), samplesOf(code)).first;
  return found->second;
}

// The code points of a UTF-8 text (the catalogues hold valid UTF-8; a stray
// byte is kept as its own value).
inline std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t cp = b;
    if (b >= 0xF0) {
      extra = 3, cp = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1, cp = b & 0x1F;
    }
    if (i + extra >= text.size()) {
      out.push_back(b);
      ++i;
      continue;
    }
    for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

inline std::string utf8(char32_t cp) {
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

inline std::string hex(char32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (int shift = cp > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return "U+" + s;
}

// Letters of the two languages: ASCII, Latin-1 and Latin Extended-A (ğ ı ş
// and their capitals, İ).
inline bool isLetter(char32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return true;
  if (cp >= 0xC0 && cp <= 0xFF) return cp != 0xD7 && cp != 0xF7;
  return cp >= 0x100 && cp <= 0x17F;
}

inline bool isUpper(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return true;
  if (cp >= 0xC0 && cp <= 0xDE) return cp != 0xD7;
  if (cp == 0x178) return true;
  // Latin Extended-A pairs a capital with the small letter after it, the
  // pairs starting on even code points except from U+0139 to U+0148 and from
  // U+0179 to U+017E; U+0138, U+0149 and U+017F have no capital.
  if (cp == 0x138 || cp == 0x149 || cp == 0x17F) return false;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return cp % 2 == 1;
  if (cp >= 0x100 && cp <= 0x177) return cp % 2 == 0;
  return false;
}

inline bool isLower(char32_t cp) { return isLetter(cp) && !isUpper(cp); }

// A word of a text and where it starts (in code points).
struct Word {
  std::string text;
  std::size_t at = 0;
};

// The words of a text: runs of letters; a hyphen between two letters belongs
// to the word ("Wi-Fi", "e-mail"); an apostrophe ends it ("Quibs’ta" is
// "Quibs" and "ta").
inline std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  const auto cps = codePoints(text);
  Word current;
  bool inWord = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t cp = cps[i];
    const bool innerHyphen = inWord && cp == '-' && i + 1 < cps.size() && isLetter(cps[i + 1]);
    if (isLetter(cp) || innerHyphen) {
      if (!inWord) current = {"", i};
      inWord = true;
      current.text += utf8(cp);
      continue;
    }
    if (inWord) words.push_back(std::move(current));
    inWord = false;
  }
  if (inWord) words.push_back(std::move(current));
  return words;
}

inline std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

inline bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

// The numbers written in a text, sorted (a translation may reorder them).
inline std::vector<std::string> numbers(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      current += c;
    } else if (!current.empty()) {
      out.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  std::sort(out.begin(), out.end());
  return out;
}

// Whether the code point before position `at` of `cps`, skipping spaces,
// ends a sentence (or there is none: the text starts there).
inline bool opensSentence(const std::u32string& cps, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && cps[before - 1] == ' ') --before;
  if (before == 0) return true;
  const char32_t mark = cps[before - 1];
  return mark == '.' || mark == '!' || mark == '?' || mark == 0x2026 || mark == '\n';
}

// A rule that every text of a catalogue follows: "" when the sample follows
// it, else what is wrong.
struct Rule {
  std::string name;
  std::function<std::string(const Sample&)> violation;
};

inline void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

// A test name for a rule ("no two spaces" -> "no_two_spaces").
inline std::string testName(std::string_view name) {
  std::string s;
  for (const char c : name) s += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_';
  return s;
}

// Reports every sample of `code` that breaks `rule`.
inline void expectAllFollow(std::string_view code, const Rule& rule) {
  const auto& samples = cachedSamples(code);
  ASSERT_GT(samples.size(), kMessageKeyCount) << "no catalogue " << code;
  for (const auto& s : samples) {
    const std::string problem = rule.violation(s);
    if (!problem.empty()) ADD_FAILURE() << testing::PrintToString(s) << ": " << problem;
  }
}

// Rule: none of `banned` occurs; each entry is a code point and why it may not.
inline Rule noCodePoints(std::string name, std::map<char32_t, std::string> banned) {
  return {std::move(name), [banned](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              if (const auto found = banned.find(cp); found != banned.end()) {
                return "holds " + hex(cp) + " (" + found->second + ")";
              }
            }
            return "";
          }};
}

// Rule: no code point of [first, last] occurs.
inline Rule noCodePointRange(std::string name, char32_t first, char32_t last, std::string what) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              if (cp >= first && cp <= last) return "holds " + hex(cp) + " (" + what + ")";
            }
            return "";
          }};
}

// Rule: spaces are U+0020 only (other blanks and control characters apart
// from the line feed are banned), never two in a row, none at either end of
// the text or next to a line break.
inline Rule plainSpaces(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              const bool blank = cp == 0x09 || cp == 0x0B || cp == 0x0C || cp == 0x0D || cp == 0x85 || cp == 0xA0 ||
                                 cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) || cp == 0x2028 || cp == 0x2029 ||
                                 cp == 0x202F || cp == 0x205F || cp == 0x2060 || cp == 0x3000 || cp == 0xFEFF;
              if (blank) return "holds the blank " + hex(cp);
            }
            const std::string_view t = s.text;
            if (t.starts_with(" ") || t.ends_with(" ")) return "a space at an end";
            if (contains(t, "  ")) return "two spaces in a row";
            if (contains(t, " \n") || contains(t, "\n ")) return "a space next to a line break";
            return "";
          }};
}

// Rule: no space right before any of `marks`.
inline Rule noSpaceBefore(std::string name, std::vector<std::string> marks) {
  return {std::move(name), [marks](const Sample& s) -> std::string {
            for (const auto& m : marks) {
              if (contains(s.text, " " + m)) return "a space before \"" + m + "\"";
            }
            return "";
          }};
}

// Rule: as many line breaks as the English text of the same key.
inline Rule lineBreaksAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            const auto mine = count(s.text, "\n");
            const auto theirs = count(s.english, "\n");
            if (mine == theirs) return "";
            return std::to_string(mine) + " line breaks, English has " + std::to_string(theirs);
          }};
}

// Rule: the same numbers as the English text of the same key.
inline Rule numbersAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            if (numbers(s.text) == numbers(s.english)) return "";
            return "other numbers than English \"" + s.english + "\"";
          }};
}

// Rule: `needle` occurs exactly once in the texts of `keys` and in no other
// text; when `atEnd`, as their last characters.
inline Rule onlyIn(std::string name, std::string needle, std::set<std::string> keys, bool atEnd) {
  return {std::move(name), [needle, keys, atEnd](const Sample& s) -> std::string {
            const std::size_t n = count(s.text, needle);
            if (!keys.contains(s.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own texts may";
            if (n != 1) return "holds \"" + needle + "\" " + std::to_string(n) + " times, not once";
            if (atEnd && !std::string_view(s.text).ends_with(needle)) return "\"" + needle + "\" is not at the end";
            return "";
          }};
}

// Rule: each occurrence of `mark` has a space right before it (`before`) and
// after it (`after`); after it, the end of the text also does.
inline Rule spacedMark(std::string name, std::string mark, bool before, bool after) {
  return {std::move(name), [mark, before, after](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
              if (before && (at == 0 || t[at - 1] != ' ')) return "no space before \"" + mark + "\"";
              const std::size_t next = at + mark.size();
              if (after && next < t.size() && t[next] != ' ') return "no space after \"" + mark + "\"";
            }
            return "";
          }};
}

// Rule: `mark` stands exactly where the English text of the same key has it.
inline Rule whereEnglishHas(std::string name, std::string mark) {
  return {std::move(name), [mark](const Sample& s) -> std::string {
            const std::size_t mine = count(s.text, mark);
            const std::size_t theirs = count(s.english, mark);
            if (mine == theirs) return "";
            return "holds \"" + mark + "\" " + std::to_string(mine) + " times, English " + std::to_string(theirs);
          }};
}

// Rule: none of `pieces` occurs.
inline Rule nonePieces(std::string name, std::vector<std::string> pieces) {
  return {std::move(name), [pieces](const Sample& s) -> std::string {
            for (const auto& p : pieces) {
              if (contains(s.text, p)) return "holds \"" + p + "\"";
            }
            return "";
          }};
}

// Rule: the time texts of `units` (key -> unit) are the English text's number,
// a space and the unit.
inline Rule timeUnits(std::string name, std::map<std::string, std::string> units) {
  return {std::move(name), [units](const Sample& s) -> std::string {
            const auto found = units.find(s.key);
            if (found == units.end()) return "";
            const auto n = numbers(s.english);
            if (n.size() != 1) return "English \"" + s.english + "\" holds no single number";
            const std::string wanted = n.front() + " " + found->second;
            return s.text == wanted ? "" : "should read \"" + wanted + "\"";
          }};
}

// A piece that a catalogue does not write, and what it writes instead.
struct Avoided {
  std::string piece;
  std::string instead;
};

// Rule: no word of the text is one of `words` (compared exactly).
inline Rule noWords(std::string name, std::vector<Avoided> words) {
  return {std::move(name), [words](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& w : words) {
                if (word.text == w.piece) return "holds the word \"" + w.piece + "\"; the catalogue says " + w.instead;
              }
            }
            return "";
          }};
}

// Rule: no word starts with one of `stems` (compared exactly, case and all).
inline Rule noWordStems(std::string name, std::vector<Avoided> stems) {
  return {std::move(name), [stems](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& stem : stems) {
                if (word.text.starts_with(stem.piece)) {
                  return "holds \"" + word.text + "\"; the catalogue says " + stem.instead;
                }
              }
            }
            return "";
          }};
}

// `word` with its ASCII capitals made small.
inline std::string asciiLower(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// Rule: no two neighbouring words of the text, ASCII capitals ignored, are
// one of `pairs` ("a feed": the pair "a", "feed").
inline Rule noWordPairs(std::string name, std::vector<std::pair<std::string, std::string>> pairs, std::string instead) {
  return {std::move(name), [pairs, instead](const Sample& s) -> std::string {
            const auto words = wordsOf(s.text);
            for (std::size_t i = 0; i + 1 < words.size(); ++i) {
              const auto first = asciiLower(words[i].text);
              const auto second = asciiLower(words[i + 1].text);
              for (const auto& [a, b] : pairs) {
                if (first == a && second == b) return "holds \"" + a + " " + b + "\"; " + instead;
              }
            }
            return "";
          }};
}

// Rule: a text holds quotation marks exactly where its English text does
// (“ ” or straight double quotes): then `open`, the quoted part and `close`,
// once, with no space inside; or straight double quotes in the texts of
// `straightKeys`.
inline Rule quotesAsEnglish(std::string name, std::string open, std::string close, std::set<std::string> straightKeys) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            const bool englishQuotes = contains(s.english, "\"") || contains(s.english, "\u201C");
            const std::size_t opens = count(t, open);
            const std::size_t closes = count(t, close);
            const std::size_t straight = count(t, "\"");
            if (!englishQuotes) {
              if (opens + closes + straight != 0) return "holds quotation marks, English has none";
              return "";
            }
            if (straightKeys.contains(s.key)) {
              if (straight != 2 || opens + closes != 0) return "should quote with two straight double quotes only";
              const auto first = t.find('"');
              const auto second = t.find('"', first + 1);
              if (t[first + 1] == ' ' || t[second - 1] == ' ') return "a space inside the straight quotes";
              return "";
            }
            if (straight != 0) return "holds straight double quotes";
            if (opens != 1 || closes != 1) return "should hold \"" + open + "\" and \"" + close + "\" once each";
            const auto o = t.find(open);
            const auto c = t.find(close);
            if (c < o) return "the closing mark stands before the opening one";
            if (t.substr(o + open.size()).starts_with(" ") || (c > 0 && t[c - 1] == ' ')) {
              return "a space inside a quotation mark";
            }
            return "";
          }};
}

// Rule: a text that opens with a letter, like its English text, opens with a
// capital exactly where the English text does (a text may open with a number
// or a mark where English has a word); with `constantsOnly`, message texts
// are not judged.
inline Rule opensLikeEnglish(std::string name, bool constantsOnly) {
  return {std::move(name), [constantsOnly](const Sample& s) -> std::string {
            if (constantsOnly && !s.constant) return "";
            const auto mine = codePoints(s.text);
            const auto theirs = codePoints(s.english);
            if (mine.empty()) return "empty";
            if (theirs.empty() || !isLetter(theirs[0])) return "";
            if (isLetter(mine[0]) && isUpper(mine[0]) != isUpper(theirs[0])) {
              return isUpper(theirs[0]) ? "opens small, English with a capital"
                                        : "opens with a capital, English does not";
            }
            return "";
          }};
}

// Rule: a letter that follows the end of a sentence (". ", "! ", "? ", a line
// break) is a capital.
inline Rule sentencesOpenWithCapital(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& word : wordsOf(s.text)) {
              if (word.at == 0 || !opensSentence(cps, word.at)) continue;
              if (isLower(cps[word.at])) return "the sentence opening \"" + word.text + "\" is small";
            }
            return "";
          }};
}

// Rule: inside a sentence only `names` (whole words) carry a capital.
inline Rule capitalsOnlyForNames(std::string name, std::set<std::string> names) {
  return {std::move(name), [names](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& word : wordsOf(s.text)) {
              const auto letters = codePoints(word.text);
              if (!std::any_of(letters.begin(), letters.end(), isUpper)) continue;
              if (opensSentence(cps, word.at) && !std::any_of(letters.begin() + 1, letters.end(), isUpper)) continue;
              if (names.contains(word.text)) continue;
              return "\"" + word.text + "\" carries a capital but is no name";
            }
            return "";
          }};
}

// Rule: the texts of each group of keys are one and the same (one word for one
// notion); `text`, when not empty, is that word.
struct SameText {
  std::vector<std::string> keys;
  std::string text;
};

// What breaks "the keys of each group read alike".
inline std::vector<std::string> sameTextMismatches(std::string_view code, const std::vector<SameText>& groups) {
  std::vector<std::string> problems;
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {"no catalogue " + std::string(code)};
  for (const auto& g : groups) {
    std::string first;
    for (const auto& name : g.keys) {
      const auto text = catalogue->lookup(name, {}, code);
      if (!text) {
        problems.push_back(name + ": no such key");
        continue;
      }
      if (first.empty()) first = *text;
      if (*text != first)
        problems.push_back(name + " reads \"" + *text + "\", " + g.keys.front() + " \"" + first + "\"");
      if (!g.text.empty() && *text != g.text)
        problems.push_back(name + " reads \"" + *text + "\", not \"" + g.text + "\"");
    }
  }
  return problems;
}

// A key whose text may read exactly as in English, and the reason the
// language's rules give.
struct SameAsEnglish {
  const char* key;
  const char* reason;
};

// What breaks "a key reads as in English exactly when `allowed` lists it": a
// key every text of which equals English (a constant text, or every rendering
// of a message function) and that is not listed; a listed key that does not
// read as English; a listed name that is no key.
inline std::vector<std::string> sameAsEnglishMismatches(std::string_view code,
                                                        const std::vector<SameAsEnglish>& allowed) {
  std::set<std::string> listed;
  std::vector<std::string> problems;
  for (const auto& a : allowed) {
    listed.insert(a.key);
    if (!keyByName(a.key)) problems.push_back(std::string(a.key) + ": no such key");
  }
  std::map<std::string, bool> asEnglish;  // key -> every sample equals English
  std::map<std::string, std::string> shown;
  for (const auto& s : cachedSamples(code)) {
    const auto [it, fresh] = asEnglish.try_emplace(s.key, true);
    it->second = it->second && s.text == s.english;
    if (fresh) shown[s.key] = s.text;
  }
  if (asEnglish.empty()) return {"no catalogue " + std::string(code)};
  for (const auto& [key, same] : asEnglish) {
    if (same && !listed.contains(key)) problems.push_back(key + ": reads as in English, \"" + shown[key] + "\"");
    if (!same && listed.contains(key)) problems.push_back(key + ": listed as English but reads \"" + shown[key] + "\"");
  }
  return problems;
}

// A constant text that the language's rules give word for word.
struct FixedText {
  const char* key;
  const char* text;
};

inline void PrintTo(const FixedText& f, std::ostream* os) { *os << f.key; }

// What differs between the catalogue `code` and `fixed`.
inline std::vector<std::string> fixedTextMismatches(std::string_view code, const std::vector<FixedText>& fixed) {
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {"no catalogue " + std::string(code)};
  std::vector<std::string> problems;
  for (const auto& f : fixed) {
    const auto key = keyByName(f.key);
    if (!key || functionNumber(*key)) {
      problems.push_back(std::string(f.key) + ": no constant key");
      continue;
    }
    const std::string_view text = catalogue->entry(*key).text;
    if (text != f.text)
      problems.push_back(std::string(f.key) + " reads \"" + std::string(text) + "\", not \"" + f.text + "\"");
  }
  return problems;
}

// A text that breaks the rule named `rule`, which must reject it.
struct Broken {
  std::string rule;
  Sample sample;
};

inline void PrintTo(const Broken& b, std::ostream* os) { *os << b.rule << " / " << b.sample.text; }

// What keeps `rules` from rejecting `b`: no rule of that name, or the rule
// passes the text.
inline std::string rejectionProblem(const std::vector<Rule>& rules, const Broken& b) {
  for (const Rule& r : rules) {
    if (r.name != b.rule) continue;
    if (r.violation(b.sample).empty()) return "\"" + b.rule + "\" lets \"" + b.sample.text + "\" pass";
    return "";
  }
  return "no rule \"" + b.rule + "\"";
}

// The rules of `rules` that no text of `broken` is meant to break.
inline std::vector<std::string> rulesWithoutBrokenText(const std::vector<Rule>& rules,
                                                       const std::vector<Broken>& broken) {
  std::vector<std::string> missing;
  for (const Rule& r : rules) {
    const bool shown = std::any_of(broken.begin(), broken.end(), [&](const Broken& b) { return b.rule == r.name; });
    if (!shown) missing.push_back(r.name);
  }
  return missing;
}

}  // namespace quibs::writing_rules_pt_tr
