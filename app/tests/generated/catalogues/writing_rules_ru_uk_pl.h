// Helpers of the writing-rule tests of the Russian, Ukrainian and Polish
// catalogues (writing_rules_ru_test.cpp, writing_rules_uk_test.cpp,
// writing_rules_pl_test.cpp): every text a catalogue shows, next to the
// English text of the same key and arguments; the letters and words of a
// text and where its sentences start; and rules, each a check of one text,
// that the three tables combine.
#pragma once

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

#include <gtest/gtest.h>

#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules_ru_uk_pl {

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

// Counts that reach every plural form of these languages: zero, one, few,
// many (5, 11) and other (a fraction); 21 and 22 are one and few again.
inline const std::vector<engine::Value>& pluralCounts() {
  static const std::vector<engine::Value> counts = {0, 1, 2, 5, 11, 21, 22, 1.5};
  return counts;
}

// Every text of the catalogue `code`: each constant text; each plain message
// with `word` for its text arguments (numbers where the interface passes
// numbers); each plural message for pluralCounts(); each select message for
// each of its case codes and for a code it does not list. `word` is a
// lower-case word of the language, so that the rules judge the catalogue's
// own text around it.
inline std::vector<Sample> samplesOf(std::string_view code, std::string_view word) {
  std::vector<Sample> out;
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return out;
  const MessageLookup& english = messages_en::messages();
  const std::string w(word);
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
      out.push_back({std::string(keyName(e.key)), true, "", std::string(e.text),
                     std::string(messages_en::constantText(e.key))});
      continue;
    }
    switch (e.function->kind()) {
      case intl::MessageKind::plural:
        for (const auto& count : pluralCounts()) add(e.key, {count});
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

// ---------------------------------------------------------------------------
// Code points, letters and words.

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
    if (i + extra >= text.size() && extra != 0) {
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

inline std::string utf8(std::u32string_view cps) {
  std::string s;
  for (const char32_t cp : cps) s += utf8(cp);
  return s;
}

inline std::string hex(char32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (int shift = cp > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return "U+" + s;
}

// Latin letters: ASCII, Latin-1 and Latin Extended-A/B (the Polish ones
// among them).
inline bool isLatin(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  return c >= 0x100 && c <= 0x24F;
}

inline bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x52F; }

inline bool isLetter(char32_t c) { return isLatin(c) || isCyrillic(c) || (c >= 0x370 && c <= 0x3FF); }

inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

inline bool isUpper(char32_t c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1;
  if (c == 0x178) return true;
  if (c >= 0x400 && c <= 0x42F) return true;
  if (c >= 0x460 && c <= 0x52F) return c % 2 == 0;
  return false;
}

inline char32_t lower(char32_t c) {
  if (!isUpper(c)) return c;
  if (c < 0x100) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c < 0x250) return c + 1;
  if (c <= 0x40F) return c + 0x50;
  if (c <= 0x42F) return c + 0x20;
  return c + 1;
}

inline std::string lowerText(std::string_view text) {
  std::string s;
  for (const char32_t c : codePoints(text)) s += utf8(lower(c));
  return s;
}

inline bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }

// A word of a text: a run of letters; a hyphen or an apostrophe between two
// letters belongs to it ("Wi-Fi", "з’явиться"). `sentenceStart` when no
// letter or digit stands before it in its sentence: at the start of the
// text, of a line or after ".", "!", "?" or "…" and a space.
struct Word {
  std::string text;
  std::size_t at = 0;  // in code points
  bool sentenceStart = false;
  bool textStart = false;
};

inline std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  const auto cps = codePoints(text);
  bool start = true;
  bool first = true;
  bool afterEnd = false;
  for (std::size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (isLetter(c)) {
      Word w{"", i, start, first};
      while (i < cps.size()) {
        const bool joiner = (cps[i] == '-' || isApostrophe(cps[i])) && i + 1 < cps.size() && isLetter(cps[i + 1]);
        if (!isLetter(cps[i]) && !(joiner && i > w.at)) break;
        w.text += utf8(cps[i]);
        ++i;
      }
      words.push_back(std::move(w));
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

inline bool startsUpper(std::string_view word) {
  const auto cps = codePoints(word);
  return !cps.empty() && isUpper(cps[0]);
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

// ---------------------------------------------------------------------------
// Rules.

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

// Reports every sample that breaks `rule`.
inline void expectAllFollow(const std::vector<Sample>& samples, const Rule& rule) {
  ASSERT_GT(samples.size(), kMessageKeyCount);
  for (const auto& s : samples) {
    const std::string problem = rule.violation(s);
    if (!problem.empty()) {
      ADD_FAILURE() << s.key << (s.constant ? "" : "(" + s.args + ")") << " \"" << s.text << "\": " << problem;
    }
  }
}

// A text that breaks one rule: the rule's name, the key, the text and the
// English text it stands beside; the arguments when it is a rendered message.
struct Breach {
  const char* rule;
  const char* key;
  const char* text;
  const char* english;
  const char* args = "";
};

// What the rule of `rules` named `b.rule` says about the text of `b`; "no
// rule" when none has that name.
inline std::string verdict(const std::vector<Rule>& rules, const Breach& b) {
  const std::string args(b.args);
  for (const auto& r : rules) {
    if (r.name == b.rule) return r.violation(Sample{b.key, args.empty(), args, b.text, b.english});
  }
  return "no rule";
}

inline void PrintTo(const Breach& b, std::ostream* os) { *os << b.rule << " / " << b.key << " \"" << b.text << "\""; }

// Rule: spaces are U+0020 only (other blanks and control characters apart
// from the line feed are banned), never two in a row, none at either end of
// the text or next to a line break.
inline Rule plainSpaces(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              const bool blank = cp == 0x09 || cp == 0x0B || cp == 0x0C || cp == 0x0D || cp == 0x85 || cp == 0xA0 ||
                                 cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200D) || cp == 0x2028 || cp == 0x2029 ||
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

// Rule: as many line breaks as the English text of the same key.
inline Rule lineBreaksAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            const auto mine = count(s.text, "\n");
            const auto theirs = count(s.english, "\n");
            if (mine == theirs) return "";
            return std::to_string(mine) + " line breaks, English has " + std::to_string(theirs);
          }};
}

// Rule: the same numbers as the English text of the same key, except in the
// texts of `except` (key -> why).
inline Rule numbersAsEnglish(std::string name, std::map<std::string, std::string> except) {
  return {std::move(name), [except](const Sample& s) -> std::string {
            if (except.contains(s.key)) return "";
            if (numbers(s.text) == numbers(s.english)) return "";
            return "other numbers than English \"" + s.english + "\"";
          }};
}

// Rule: no letter right after a digit (a number and its word stand apart),
// except the words of `allowed` (key -> words), such as the "x" of a speed.
inline Rule numbersStandApart(std::string name, std::map<std::string, std::set<std::string>> allowed) {
  return {std::move(name), [allowed](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : wordsOf(s.text)) {
              if (w.at == 0 || !isDigit(cps[w.at - 1])) continue;
              const auto found = allowed.find(s.key);
              if (found != allowed.end() && found->second.contains(w.text)) continue;
              return "\"" + w.text + "\" right after a digit";
            }
            return "";
          }};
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

// Rule: every letter is one that `alphabet` accepts.
inline Rule lettersOf(std::string name, std::function<bool(char32_t)> alphabet) {
  return {std::move(name), [alphabet](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              if (isLetter(cp) && !alphabet(cp)) return "holds the letter " + utf8(cp) + " (" + hex(cp) + ")";
            }
            return "";
          }};
}

// Rule: a word that `marked` picks (say, one with a Latin letter) is one of
// `allowed`, or of the words `allowedByKey` gives its key.
inline Rule markedWordsAmong(std::string name, std::function<bool(std::string_view)> marked,
                             std::set<std::string> allowed, std::map<std::string, std::set<std::string>> allowedByKey) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              if (!marked(w.text) || allowed.contains(w.text)) continue;
              const auto found = allowedByKey.find(s.key);
              if (found != allowedByKey.end() && found->second.contains(w.text)) continue;
              return "holds the word \"" + w.text + "\"";
            }
            return "";
          }};
}

inline bool hasLatinLetter(std::string_view word) {
  const auto cps = codePoints(word);
  return std::any_of(cps.begin(), cps.end(), isLatin);
}

// Rule: `needle` occurs exactly in the texts of `keys`, once each, and when
// `atEnd`, as their last characters.
inline Rule onlyIn(std::string name, std::string needle, std::set<std::string> keys, bool atEnd) {
  return {std::move(name), [needle, keys, atEnd](const Sample& s) -> std::string {
            const std::size_t n = count(s.text, needle);
            if (!keys.contains(s.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own texts may";
            if (n != 1) return "holds \"" + needle + "\" " + std::to_string(n) + " times, not once";
            if (atEnd && !std::string_view(s.text).ends_with(needle)) return "\"" + needle + "\" is not at the end";
            return "";
          }};
}

// Rule: each occurrence of `mark` has a space on each side.
inline Rule spacedMark(std::string name, std::string mark) {
  return {std::move(name), [mark](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
              if (at == 0 || t[at - 1] != ' ') return "no space before \"" + mark + "\"";
              const std::size_t next = at + mark.size();
              if (next >= t.size() || t[next] != ' ') return "no space after \"" + mark + "\"";
            }
            return "";
          }};
}

// Rule: none of `pieces` occurs, except in the texts of `exceptKeys`.
inline Rule nonePieces(std::string name, std::vector<std::string> pieces, std::set<std::string> exceptKeys = {}) {
  return {std::move(name), [pieces, exceptKeys](const Sample& s) -> std::string {
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& p : pieces) {
              if (contains(s.text, p)) return "holds \"" + p + "\"";
            }
            return "";
          }};
}

// Rule: `mark` stands in a text exactly when the English text of its key
// holds `englishMark` or the key is one of `extraKeys`.
inline Rule markAsEnglish(std::string name, std::string mark, std::string englishMark,
                          std::set<std::string> extraKeys) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const bool wanted = contains(s.english, englishMark) || extraKeys.contains(s.key);
            const bool mine = contains(s.text, mark);
            if (wanted == mine) return "";
            return mine ? "holds \"" + mark + "\", English \"" + s.english + "\" has none"
                        : "lacks \"" + mark + "\" of English \"" + s.english + "\"";
          }};
}

// Every quotation mark: straight, typographic, low, angle and corner ones.
inline const std::set<char32_t>& quotationMarks() {
  static const std::set<char32_t> marks = {'"',    0x00AB, 0x00BB, 0x2018, 0x201A, 0x201B, 0x201C,
                                           0x201D, 0x201E, 0x201F, 0x2039, 0x203A, 0x300C, 0x300D};
  return marks;
}

// Rule: a text holds quotation marks exactly where its English text does
// (“ ” or straight double quotes): then `open`, the quoted part and `close`,
// once, with no space inside; or two straight double quotes in the texts of
// `straightKeys`. No other quotation mark stands anywhere.
inline Rule quotesAsEnglish(std::string name, char32_t open, char32_t close, std::set<std::string> straightKeys) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            std::size_t opens = 0, closes = 0, straight = 0;
            for (const char32_t c : cps) {
              if (c == open) {
                ++opens;
              } else if (c == close) {
                ++closes;
              } else if (c == '"') {
                ++straight;
              } else if (quotationMarks().contains(c)) {
                return "holds the quotation mark " + utf8(c) + " (" + hex(c) + ")";
              }
            }
            const bool englishQuotes = contains(s.english, "\"") || contains(s.english, "\u201C");
            if (!englishQuotes) return opens + closes + straight == 0 ? "" : "holds quotation marks, English has none";
            const bool straightPair = straightKeys.contains(s.key);
            const char32_t first = straightPair ? U'"' : open;
            const char32_t last = straightPair ? U'"' : close;
            if (straightPair && (straight != 2 || opens + closes != 0)) {
              return "should quote with two straight double quotes";
            }
            if (!straightPair && (straight != 0 || opens != 1 || closes != 1)) {
              return "should quote with " + utf8(open) + " and " + utf8(close) + " once each";
            }
            const auto o = cps.find(first);
            const auto c = cps.find(last, o + 1);
            if (c == std::u32string::npos) return "the closing mark stands before the opening one";
            if (cps[o + 1] == ' ' || cps[c - 1] == ' ') return "a space inside a quotation mark";
            return "";
          }};
}

// Rule: the time texts of `units` (key -> unit) are the count, a space and
// the unit.
inline Rule timeUnits(std::string name, std::map<std::string, std::string> units) {
  return {std::move(name), [units](const Sample& s) -> std::string {
            const auto found = units.find(s.key);
            if (found == units.end()) return "";
            const std::string wanted = s.args + " " + found->second;
            return s.text == wanted ? "" : "should read \"" + wanted + "\"";
          }};
}

// Rule: no word is one of `words` (compared in lower case), except in the
// texts of `exceptKeys`; `why` says what the catalogue does instead.
inline Rule noWords(std::string name, std::set<std::string> words, std::set<std::string> exceptKeys, std::string why) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& w : wordsOf(s.text)) {
              if (words.contains(lowerText(w.text))) return "holds \"" + w.text + "\": " + why;
            }
            return "";
          }};
}

// Rule: the text opens with a capital exactly where its English text does
// (judged on the first letter of each), except the keys of `except`.
inline Rule opensLikeEnglish(std::string name, std::map<std::string, std::string> except) {
  return {std::move(name), [except](const Sample& s) -> std::string {
            if (except.contains(s.key)) return "";
            const auto mine = wordsOf(s.text);
            const auto theirs = wordsOf(s.english);
            if (mine.empty() || theirs.empty()) return "";
            if (!mine.front().textStart || !theirs.front().textStart) return "";
            if (startsUpper(mine.front().text) == startsUpper(theirs.front().text)) return "";
            return startsUpper(theirs.front().text) ? "opens in lower case, English with a capital"
                                                    : "opens with a capital, English in lower case";
          }};
}

// Rule: inside a sentence a capital opens only the names of `names`, or those
// that `namesByKey` gives the text's key.
inline Rule capitalsOnlyForNames(std::string name, std::set<std::string> names,
                                 std::map<std::string, std::set<std::string>> namesByKey) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              if (w.sentenceStart || !startsUpper(w.text) || names.contains(w.text)) continue;
              const auto found = namesByKey.find(s.key);
              if (found != namesByKey.end() && found->second.contains(w.text)) continue;
              return "the capital of \"" + w.text + "\" inside a sentence";
            }
            return "";
          }};
}

// Rule: each word that starts with `stem` (in any case) is one of `forms`.
inline Rule wordForms(std::string name, std::string stem, std::set<std::string> forms) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              if (lowerText(w.text).starts_with(stem) && !forms.contains(w.text)) {
                return "\"" + w.text + "\" is no form of the word";
              }
            }
            return "";
          }};
}

// Rule: a word that starts with `stem` (in any case) has a capital exactly at
// the start of a sentence; the first word of a text is left to
// opensLikeEnglish. `isName` picks the words that keep their capital inside a
// sentence (the product name), given the text before the word.
inline Rule capitalAtSentenceStart(std::string name, std::string stem,
                                   std::function<bool(std::string_view word, std::string_view before)> isName) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : wordsOf(s.text)) {
              if (w.textStart || !lowerText(w.text).starts_with(stem)) continue;
              const bool upper = startsUpper(w.text);
              if (w.sentenceStart && !upper) return "\"" + w.text + "\" opens a sentence in lower case";
              if (!w.sentenceStart && upper && !(isName && isName(w.text, utf8(cps.substr(0, w.at))))) {
                return "\"" + w.text + "\" has a capital inside a sentence";
              }
            }
            return "";
          }};
}

// Rule: the texts of `marks` (key -> mark, such as "(а)") name a user's
// gender in the one way the catalogue does: the mark once, right after a
// letter; no other text, and no other place, puts a parenthesis right after a
// letter.
inline Rule genderMarks(std::string name, std::map<std::string, std::string> marks) {
  return {std::move(name), [marks](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            const auto found = marks.find(s.key);
            std::size_t matched = 0;
            for (std::size_t i = 1; i < cps.size(); ++i) {
              if (cps[i] != '(' || !isLetter(cps[i - 1])) continue;
              const std::string rest = utf8(std::u32string_view(cps).substr(i));
              if (found == marks.end() || !rest.starts_with(found->second)) {
                return "a parenthesis right after a letter, not the mark of its text";
              }
              ++matched;
            }
            if (found != marks.end() && matched != 1) return "should hold \"" + found->second + "\" once after a verb";
            return "";
          }};
}

// One notion of the interface and the pieces that render it in a catalogue.
struct Term {
  std::vector<std::string> english;   // lower-case beginnings of English words, or phrases with a space
  std::vector<std::string> rendered;  // lower-case pieces of the translation, any one of them
  std::set<std::string> except;       // keys that say it otherwise on purpose
};

// Whether the English text names a term: a word starting with one of the
// beginnings (words split at every non-letter), or one of the phrases.
inline bool englishNames(std::string_view english, const std::vector<std::string>& pieces) {
  const std::string text = lowerText(english);
  std::vector<std::string> words;
  std::string current;
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') {
      current += c;
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(current);
  for (const auto& p : pieces) {
    if (contains(p, " ")) {
      if (contains(text, p)) return true;
      continue;
    }
    for (const auto& w : words) {
      if (w.starts_with(p)) return true;
    }
  }
  return false;
}

// Rule: where an English text names the notion of `term`, the translation
// uses one of the term's pieces.
inline Rule usesTerm(std::string name, Term term) {
  return {std::move(name), [term](const Sample& s) -> std::string {
            if (term.except.contains(s.key) || !englishNames(s.english, term.english)) return "";
            const std::string mine = lowerText(s.text);
            for (const auto& r : term.rendered) {
              if (contains(mine, r)) return "";
            }
            return "does not use the term's word; English: \"" + s.english + "\"";
          }};
}

// How a text names the product and the content word.
struct Naming {
  bool product = false;
  bool content = false;
};

// The naming of an English text: "Quibs" after "on " or "to ", or before
// " is " or " — ", is the product; every other quib or quibs is the content
// word.
inline Naming englishNaming(std::string_view english) {
  Naming n;
  const auto cps = codePoints(english);
  for (const auto& w : wordsOf(english)) {
    const std::string word = lowerText(w.text);
    if (word != "quib" && word != "quibs") continue;
    bool product = false;
    if (w.text == "Quibs") {
      const std::string before = utf8(std::u32string_view(cps).substr(0, w.at));
      const std::string after = utf8(std::u32string_view(cps).substr(w.at + w.text.size()));
      product = before.ends_with("on ") || before.ends_with("to ") || after.starts_with(" is ") ||
                after.starts_with(" \u2014 ");
    }
    (product ? n.product : n.content) = true;
  }
  return n;
}

// Rule: a text names the product exactly where its English text does, and
// the content word exactly where English speaks of quibs, except the keys of
// `except` (key -> why). `naming` reads a translation.
inline Rule namingAsEnglish(std::string name, std::function<Naming(std::string_view)> naming,
                            std::map<std::string, std::string> except) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            if (except.contains(s.key)) return "";
            const Naming mine = naming(s.text);
            const Naming theirs = englishNaming(s.english);
            if (mine.product != theirs.product) {
              return mine.product ? "names the product, English does not" : "lacks the product name of English";
            }
            if (mine.content != theirs.content) {
              return mine.content ? "holds the content word, English speaks of no quib"
                                  : "lacks the content word, English: \"" + s.english + "\"";
            }
            return "";
          }};
}

// ---------------------------------------------------------------------------
// Whole-catalogue checks.

// The texts of each group of keys are one and the same (one word for one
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
      if (*text != first) {
        problems.push_back(name + " reads \"" + *text + "\", " + g.keys.front() + " \"" + first + "\"");
      }
      if (!g.text.empty() && *text != g.text) {
        problems.push_back(name + " reads \"" + *text + "\", not \"" + g.text + "\"");
      }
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
inline std::vector<std::string> sameAsEnglishMismatches(const std::vector<Sample>& samples,
                                                        const std::vector<SameAsEnglish>& allowed) {
  std::set<std::string> listed;
  std::vector<std::string> problems;
  for (const auto& a : allowed) {
    listed.insert(a.key);
    if (!keyByName(a.key)) problems.push_back(std::string(a.key) + ": no such key");
  }
  std::map<std::string, bool> asEnglish;  // key -> every sample equals English
  std::map<std::string, std::string> shown;
  for (const auto& s : samples) {
    const auto [it, fresh] = asEnglish.try_emplace(s.key, true);
    it->second = it->second && s.text == s.english;
    if (fresh) shown[s.key] = s.text;
  }
  if (asEnglish.size() != kMessageKeyCount) problems.push_back("not every key has a text");
  for (const auto& [key, same] : asEnglish) {
    if (same && !listed.contains(key)) problems.push_back(key + ": reads as in English, \"" + shown[key] + "\"");
    if (!same && listed.contains(key)) problems.push_back(key + ": listed as English but reads \"" + shown[key] + "\"");
  }
  return problems;
}

}  // namespace quibs::writing_rules_ru_uk_pl
