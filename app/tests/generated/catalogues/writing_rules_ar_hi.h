// Helpers for the writing-rule tests of the Arabic and Hindi catalogues: every
// text a catalogue can show (each constant text, and each message function
// rendered for each of its plural forms and select cases), the English text for
// the same key and arguments, and small checks on code points that the rule
// tables of writing_rules_ar_test.cpp and writing_rules_hi_test.cpp combine.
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

#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules_ar_hi {

// How a text came about.
enum class Origin { constant, plain, plural, select };

// One text a catalogue shows, with the English text of the same key and
// arguments.
struct Sample {
  std::string key;
  Origin origin = Origin::constant;
  std::string args;  // the arguments, for failure messages
  std::string text;
  std::string english;
};

// Arguments for keys whose text arguments are numbers in the interface.
inline std::map<std::string, intl::MessageArgs> numericArguments() {
  return {{"play_speed_changed", {2}}, {"max_quib_duration_reached", {2}}};
}

// Every text of `catalogue`. Text arguments are `word` (a word of the
// catalogue's own script, so that the rules judge the catalogue's text around
// it); plural messages are rendered for counts that reach every form, select
// messages for each of their case codes.
inline std::vector<Sample> samplesOf(std::string_view code, std::string_view word) {
  const MessageLookup* catalogue = findExact(code);
  const MessageLookup& english = messages_en::messages();
  std::vector<Sample> out;
  if (catalogue == nullptr) return out;
  const auto numeric = numericArguments();
  const auto add = [&](const MessageLookup::Entry& e, Origin origin, const intl::MessageArgs& args) {
    const std::string key(keyName(e.key));
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : ", ") + a.toText();
    out.push_back({key, origin, shown, catalogue->lookup(key, args, code).value_or("<none>"),
                   english.lookup(key, args, "en").value_or("<none>")});
  };
  for (const auto& e : catalogue->entries()) {
    if (e.function == nullptr) {
      out.push_back({std::string(keyName(e.key)), Origin::constant, "", std::string(e.text),
                     std::string(messages_en::constantText(e.key))});
      continue;
    }
    const intl::Message& m = *e.function;
    switch (m.kind()) {
      case intl::MessageKind::plural:
        // 0, 1 and 2 themselves; few, many and other in the languages that have them.
        for (const int count : {0, 1, 2, 3, 11, 21, 100, 103}) add(e, Origin::plural, {count});
        break;
      case intl::MessageKind::select:
        for (const auto& c : m.cases()) add(e, Origin::select, {std::string(c.code)});
        break;
      case intl::MessageKind::plain: {
        const auto found = numeric.find(std::string(keyName(e.key)));
        if (found != numeric.end()) {
          add(e, Origin::plain, found->second);
        } else if (e.key == MessageKey::station_meta) {
          add(e, Origin::plain, {std::string(word), 1, 2, 3});
        } else {
          const std::string w(word);
          add(e, Origin::plain, {w, w, w, w});
        }
        break;
      }
    }
  }
  return out;
}

inline void PrintTo(const Sample& s, std::ostream* os) {
  *os << s.key;
  if (!s.args.empty()) *os << "(" << s.args << ")";
  *os << " \"" << s.text << "\"";
}

// The code points of a UTF-8 text (the catalogues hold valid UTF-8 only; a
// stray byte is kept as its own value so that it fails every range check).
inline std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = b;
    if (b >= 0xF0) {
      extra = 3, cp = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1, cp = b & 0x1F;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut short
      out.push_back(b);
      ++i;
      continue;
    }
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

inline std::string hex(char32_t cp) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) s += digits[(cp >> shift) & 0xF];
  if (cp > 0xFFFF) s.insert(2, 1, digits[(cp >> 16) & 0xF]);
  return s;
}

struct Range {
  char32_t first;
  char32_t last;
  bool contains(char32_t cp) const { return cp >= first && cp <= last; }
};

inline bool isLatinLetter(char32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }
inline bool isAsciiDigit(char32_t cp) { return cp >= '0' && cp <= '9'; }

inline std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

inline bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

inline std::string lowerAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The Latin words of a text: runs of Latin letters, a hyphen inside a run
// ("Wi-Fi") included.
inline std::vector<std::string> latinWords(std::string_view text) {
  std::vector<std::string> words;
  const auto cps = codePoints(text);
  std::string current;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t cp = cps[i];
    const bool hyphenInside = cp == '-' && !current.empty() && i + 1 < cps.size() && isLatinLetter(cps[i + 1]);
    if (isLatinLetter(cp) || hyphenInside) {
      current += static_cast<char>(cp);
      continue;
    }
    if (!current.empty()) words.push_back(std::move(current));
    current.clear();
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

// The numbers written in a text, in order.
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

// How the English text ends, and so how the translation must end.
enum class Ending { none, fullStop, question, exclamation, threeDots, ellipsis };

inline Ending endingOf(std::string_view english) {
  if (english.ends_with("\u2026")) return Ending::ellipsis;
  if (english.ends_with("..")) return Ending::threeDots;  // "Write a comment.." too
  if (english.ends_with(".")) return Ending::fullStop;
  if (english.ends_with("?")) return Ending::question;
  if (english.ends_with("!")) return Ending::exclamation;
  return Ending::none;
}

// The marks that end a text of a language: [Ending] -> its spelling.
using EndingMarks = std::map<Ending, std::string_view>;

// "" when `s.text` ends as `marks` say for the ending of its English text,
// else what is wrong.
inline std::string endingViolation(const Sample& s, const EndingMarks& marks) {
  const Ending wanted = endingOf(s.english);
  if (wanted == Ending::none) {
    for (const auto& [_, mark] : marks) {
      if (s.text.ends_with(mark)) return "ends with \"" + std::string(mark) + "\", English ends with no mark";
    }
    return "";
  }
  const std::string_view mark = marks.at(wanted);
  if (!s.text.ends_with(mark)) return "should end with \"" + std::string(mark) + "\" as English ends so";
  // A full stop is one, not the end of three; three dots are exactly three.
  const std::string_view before = std::string_view(s.text).substr(0, s.text.size() - mark.size());
  if ((wanted == Ending::fullStop || wanted == Ending::threeDots) && before.ends_with(".")) {
    return "too many dots at the end";
  }
  return "";
}

// A rule that every text (or every constant text) of a catalogue follows.
struct Rule {
  std::string name;
  bool constantsOnly = false;
  // "" when `s` follows the rule, else what is wrong.
  std::function<std::string(const Sample& s)> violation;
};

inline void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

// A gtest-safe name for a rule ("no space before a mark" -> "no_space_before_a_mark").
inline std::string testName(std::string_view name) {
  std::string s;
  for (const char c : name) s += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_';
  return s;
}

// Rule: none of `banned` (single code points or ranges) occurs.
inline Rule noCodePoints(std::string name, std::vector<Range> banned) {
  return {std::move(name), false, [banned](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              for (const Range& r : banned) {
                if (r.contains(cp)) return "holds " + hex(cp);
              }
            }
            return "";
          }};
}

// Rule: `needle` occurs exactly in the texts of `keys` (`times` times each when
// given), and in no other text.
inline Rule onlyIn(std::string name, std::string needle, std::set<std::string> keys, std::size_t times = 0) {
  return {std::move(name), false, [needle, keys, times](const Sample& s) -> std::string {
            const std::size_t n = count(s.text, needle);
            if (!keys.contains(s.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own keys may";
            if (n == 0) return "lacks \"" + needle + "\"";
            if (times != 0 && n != times) return "holds \"" + needle + "\" " + std::to_string(n) + " times";
            return "";
          }};
}

// Rule: the Latin words of every text are among `allowed`, or among the
// extra words of its key.
inline Rule latinWordsAmong(std::string name, std::set<std::string> allowed,
                            std::map<std::string, std::set<std::string>> extraByKey) {
  return {std::move(name), false, [allowed, extraByKey](const Sample& s) -> std::string {
            for (const auto& w : latinWords(s.text)) {
              if (allowed.contains(w)) continue;
              const auto extra = extraByKey.find(s.key);
              if (extra != extraByKey.end() && extra->second.contains(w)) continue;
              return "holds the Latin word \"" + w + "\"";
            }
            return "";
          }};
}

// Rule: no Latin letter and no digit touches a letter of `script`; a space
// stands between them.
inline Rule apartFromScript(std::string name, Range script) {
  return {std::move(name), false, [script](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
              const char32_t a = cps[i];
              const char32_t b = cps[i + 1];
              const bool aOther = isLatinLetter(a) || isAsciiDigit(a);
              const bool bOther = isLatinLetter(b) || isAsciiDigit(b);
              if ((aOther && script.contains(b)) || (script.contains(a) && bOther)) {
                return "no space between " + hex(a) + " and " + hex(b);
              }
            }
            return "";
          }};
}

// Rule: spaces. Only U+0020 between words, never two in a row, none at either
// end or around a line break; none before `noSpaceBefore` or after
// `noSpaceAfter`; after each of `spaceAfter` a space, a line break or the end
// (or another full stop, for three dots).
inline Rule spacing(std::string name, std::vector<std::string> noSpaceBefore, std::vector<std::string> noSpaceAfter,
                    std::vector<std::string> spaceAfter) {
  return {std::move(name), false, [=](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            if (t.starts_with(" ") || t.ends_with(" ")) return "space at an end";
            if (contains(t, "  ")) return "two spaces in a row";
            if (contains(t, " \n") || contains(t, "\n ")) return "space next to a line break";
            for (const auto& mark : noSpaceBefore) {
              if (contains(t, " " + mark)) return "space before \"" + mark + "\"";
            }
            for (const auto& mark : noSpaceAfter) {
              if (contains(t, mark + " ")) return "space after \"" + mark + "\"";
            }
            for (const auto& mark : spaceAfter) {
              for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
                const auto next = t.substr(at + mark.size());
                if (next.empty() || next.starts_with(" ") || next.starts_with("\n")) continue;
                if (mark == "." && next.starts_with(".")) continue;
                if (mark == "." && at > 0 && t[at - 1] == '.') continue;
                return "no space after \"" + mark + "\"";
              }
            }
            return "";
          }};
}

// Rule: the dash `dash` stands with one space on each side.
inline Rule spacedDash(std::string name, std::string dash) {
  return {std::move(name), false, [dash](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            for (auto at = t.find(dash); at != std::string_view::npos; at = t.find(dash, at + dash.size())) {
              if (at == 0 || t[at - 1] != ' ' || at + dash.size() >= t.size() || t[at + dash.size()] != ' ') {
                return "the dash lacks a space on a side";
              }
            }
            return "";
          }};
}

// Rule: the text ends with the mark that stands for how its English text ends.
inline Rule endsLikeEnglish(std::string name, EndingMarks marks) {
  return {std::move(name), false, [marks](const Sample& s) { return endingViolation(s, marks); }};
}

// Rule: a text that is not a plural form writes the same numbers as its
// English text (a plural form may say the count in words).
inline Rule sameNumbersAsEnglish(std::string name) {
  return {std::move(name), false, [](const Sample& s) -> std::string {
            if (s.origin == Origin::plural) return "";
            if (numbers(s.text) != numbers(s.english)) return "other numbers than English: \"" + s.english + "\"";
            return "";
          }};
}

// Rule: the content word stands in a text exactly when the English text
// speaks of quibs (or names the product).
inline Rule contentWordWhereEnglishHasIt(std::string name) {
  return {std::move(name), false, [](const Sample& s) -> std::string {
            const bool english = contains(lowerAscii(s.english), "quib");
            const bool mine = contains(s.text, "Quib");
            if (english == mine) return "";
            return english ? "lacks Quib, English: \"" + s.english + "\"" : "holds Quib, English has none";
          }};
}

// One notion of the interface and the forms that render it in a catalogue.
struct Term {
  std::vector<std::string> english;   // lower-case pieces of English texts
  std::vector<std::string> rendered;  // pieces of the translation, any one of them
  std::set<std::string> except;       // keys that say it otherwise on purpose
};

// Rule: where an English text names the notion of `term`, the translation
// uses one of the term's forms. `normalise` prepares a translation for the
// comparison (e.g. drops vowel marks).
inline Rule usesTerm(std::string name, Term term, std::function<std::string(std::string_view)> normalise) {
  return {std::move(name), false, [term, normalise](const Sample& s) -> std::string {
            if (term.except.contains(s.key)) return "";
            const std::string english = lowerAscii(s.english);
            const bool named = std::any_of(term.english.begin(), term.english.end(),
                                           [&](const std::string& e) { return contains(english, e); });
            if (!named) return "";
            const std::string mine = normalise(s.text);
            const bool rendered = std::any_of(term.rendered.begin(), term.rendered.end(),
                                              [&](const std::string& r) { return contains(mine, r); });
            return rendered ? "" : "does not use the term's word; English: \"" + s.english + "\"";
          }};
}

// A key whose constant text may equal its English text, and why.
struct SameAsEnglish {
  const char* key;
  const char* reason;
};

// What breaks "a constant text equals English exactly when `allowed` lists its
// key": each constant key of `code` that shows its English text unlisted, each
// listed key that does not, and each listed name that is no constant key.
inline std::vector<std::string> sameAsEnglishMismatches(std::string_view code, const std::vector<SameAsEnglish>& allowed) {
  std::set<std::string> listed;
  std::vector<std::string> problems;
  for (const auto& a : allowed) {
    listed.insert(a.key);
    const auto key = keyByName(a.key);
    if (!key || functionNumber(*key)) problems.push_back(std::string(a.key) + ": not a constant key");
  }
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {"no catalogue " + std::string(code)};
  for (const auto& e : catalogue->entries()) {
    if (e.function != nullptr) continue;
    const std::string key(keyName(e.key));
    const bool same = e.text == messages_en::constantText(e.key);
    if (same && !listed.contains(key)) problems.push_back(key + ": shows the English text \"" + std::string(e.text) + "\"");
    if (!same && listed.contains(key)) problems.push_back(key + ": listed as English but reads \"" + std::string(e.text) + "\"");
  }
  return problems;
}

}  // namespace quibs::writing_rules_ar_hi
