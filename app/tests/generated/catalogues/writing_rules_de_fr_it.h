// Helpers for the writing-rule tests of the German, French and Italian
// catalogues (writing_rules_de_test.cpp, writing_rules_fr_test.cpp,
// writing_rules_it_test.cpp): every text a catalogue shows, next to the
// English text of the same key and arguments; the words and code points of a
// text; and rules, each a check of one sample, that the three tables combine.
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

namespace quibs::writing_rules_de_fr_it {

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

// The word that stands for a text argument: lower-case and free of digits and
// marks, so that the rules judge the catalogue's own text around it.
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
      out.push_back({std::string(keyName(e.key)), true, "", std::string(e.text),
                     std::string(messages_en::constantText(e.key))});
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

// Letters of the Latin scripts these languages write (ASCII, Latin-1, Œ œ Ÿ).
inline bool isLetter(char32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return true;
  if (cp >= 0xC0 && cp <= 0xFF) return cp != 0xD7 && cp != 0xF7;
  return cp == 0x152 || cp == 0x153 || cp == 0x178;
}

inline bool isUpper(char32_t cp) {
  return (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || cp == 0x152 || cp == 0x178;
}

// A word of a text and where it starts (in code points).
struct Word {
  std::string text;
  std::size_t at = 0;
};

// The words of a text: runs of letters; a hyphen between two letters belongs
// to the word ("Wi-Fi", "E-Mail-Adresse").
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

inline bool hasWord(std::string_view text, std::string_view word) {
  const auto words = wordsOf(text);
  return std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == word; });
}

inline std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

inline bool contains(std::string_view text, std::string_view needle) { return text.find(needle) != std::string_view::npos; }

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
  const auto samples = samplesOf(code);
  ASSERT_FALSE(samples.empty()) << "no catalogue " << code;
  for (const auto& s : samples) {
    const std::string problem = rule.violation(s);
    if (!problem.empty()) {
      ADD_FAILURE() << s.key << (s.constant ? "" : "(" + s.args + ")") << " \"" << s.text << "\": " << problem;
    }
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

// Rule: the same numbers as the English text of the same key.
inline Rule numbersAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            if (numbers(s.text) == numbers(s.english)) return "";
            return "other numbers than English \"" + s.english + "\"";
          }};
}

// Rule: `needle` occurs exactly in the texts of `keys`, and when `atEnd`,
// only as their last characters.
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
            for (const auto& w : words) {
              if (hasWord(s.text, w.piece)) return "holds the word \"" + w.piece + "\"; the catalogue says " + w.instead;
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

// Rule: a text holds quotation marks exactly where its English text does
// (“ ” or straight double quotes): then `open`, the quoted part and `close`,
// once, or straight double quotes in the texts of `straightKeys`; with
// `spaceInside`, a space stands inside each mark, else none does.
inline Rule quotesAsEnglish(std::string name, std::string open, std::string close, bool spaceInside,
                            std::set<std::string> straightKeys) {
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
            const bool spaceAfterOpen = t.substr(o + open.size()).starts_with(" ");
            const bool spaceBeforeClose = c > 0 && t[c - 1] == ' ';
            if (spaceInside && !(spaceAfterOpen && spaceBeforeClose)) return "no space inside a quotation mark";
            if (!spaceInside && (spaceAfterOpen || spaceBeforeClose)) return "a space inside a quotation mark";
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
      if (*text != first) problems.push_back(name + " reads \"" + *text + "\", " + g.keys.front() + " \"" + first + "\"");
      if (!g.text.empty() && *text != g.text) problems.push_back(name + " reads \"" + *text + "\", not \"" + g.text + "\"");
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
inline std::vector<std::string> sameAsEnglishMismatches(std::string_view code, const std::vector<SameAsEnglish>& allowed) {
  std::set<std::string> listed;
  std::vector<std::string> problems;
  for (const auto& a : allowed) {
    listed.insert(a.key);
    if (!keyByName(a.key)) problems.push_back(std::string(a.key) + ": no such key");
  }
  std::map<std::string, bool> asEnglish;  // key -> every sample equals English
  std::map<std::string, std::string> shown;
  for (const auto& s : samplesOf(code)) {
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

}  // namespace quibs::writing_rules_de_fr_it
