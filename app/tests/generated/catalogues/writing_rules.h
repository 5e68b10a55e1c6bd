// Helpers of the catalogues' writing-rule tests (writing_rules_<code>_test.cpp):
// the texts a catalogue shows, each beside the English text of the same key;
// the code points, letters and words of a text; rules, each a check of one
// text, that a language's table combines; checks of a whole catalogue; and
// the means to show that each rule rejects a text that breaks it.
//
// A language's test keeps its own tables and the rules only it has; what two
// languages check alike is written here once.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules {

// ---------------------------------------------------------------------------
// Keys.

// A key as a test's table names it: by its name ("feed") or as MessageKey.
struct Key {
  Key(const char* name) : name(name) {}        // NOLINT: tables name keys either way
  Key(MessageKey key) : name(keyName(key)) {}  // NOLINT
  std::string name;
};

// A set of keys, named or given as MessageKey.
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<Key> keys) {  // NOLINT: built from braces
    for (const Key& k : keys) names_.insert(k.name);
  }
  KeySet(const std::set<std::string>& names) : names_(names.begin(), names.end()) {}  // NOLINT

  [[nodiscard]] bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }

 private:
  std::set<std::string, std::less<>> names_;
};

// A key whose text may read exactly as in English, and the reason the
// language's rules give.
struct SameAsEnglish {
  Key key;
  const char* reason;
};

// ---------------------------------------------------------------------------
// Samples: the texts a catalogue shows.

// Where a sample comes from: a constant text; a message function rendered
// for one set of arguments; or one part of a message function as the
// catalogue writes it, its argument places unfilled.
enum class Origin {
  constant,
  plain,         // a plain message, rendered
  plural,        // a plural message, rendered for one count
  select,        // a select message, rendered for one code
  templateText,  // a function's template (a bare plural or select has none of its own)
  pluralForm,    // one of a function's plural forms
  selectCase,    // one of a function's select cases
};

// One text a catalogue shows, with the English text of the same key and
// arguments or part.
struct Sample {
  std::string key;  // the key's name: "feed"
  Origin origin = Origin::constant;
  // The arguments of a rendered message ("3", "xyz, 1, 2, 3"), or the part
  // ("template", "form one", "case spam"); empty for a constant text.
  std::string detail;
  std::string text;
  std::string english;  // empty where English has no such part

  [[nodiscard]] bool constant() const { return origin == Origin::constant; }
};

inline void PrintTo(const Sample& s, std::ostream* os) {
  *os << s.key;
  if (!s.detail.empty()) *os << "(" << s.detail << ")";
  *os << " \"" << s.text << "\"";
}

// The word that stands for a text argument where a language gives none of
// its own: lower-case, free of digits and marks and of any letter a rule
// looks for, so that the rules judge the catalogue's own text around it.
inline constexpr std::string_view kWord = "xyz";

namespace detail {

// Counts that reach every plural form of the catalogues' languages: zero,
// one and two themselves; few and many (3, 5, 11, 100, 103); one and few
// again past twenty (21, 22); a large count; and a fraction, which takes a
// form of its own in some languages.
inline const std::vector<engine::Value>& pluralCounts() {
  static const std::vector<engine::Value> counts = {0, 1, 2, 3, 5, 11, 21, 22, 100, 103, 1000000, 1.5};
  return counts;
}

// The argument lists of the plain messages whose arguments the interface
// passes as numbers (the playback speed both as a fraction and as a whole
// number); `word` stands for a text argument among them.
inline std::map<MessageKey, std::vector<intl::MessageArgs>> numericArguments(const std::string& word) {
  return {
      {MessageKey::play_speed_changed, {{1.5}, {2}}},
      {MessageKey::max_quib_duration_reached, {{2}}},
      {MessageKey::station_meta, {{word, 1, 2, 3}}},
      {MessageKey::show_more, {{4}}},
      {MessageKey::time_day, {{3}}},
      {MessageKey::time_hour, {{3}}},
      {MessageKey::time_min, {{3}}},
      {MessageKey::time_week, {{3}}},
  };
}

inline std::vector<Sample> render(std::string_view code, std::string_view word) {
  std::vector<Sample> out;
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return out;
  const MessageLookup& english = messages_en::messages();
  const std::string w(word);
  const auto numeric = numericArguments(w);
  const auto add = [&](MessageKey key, Origin origin, const intl::MessageArgs& args) {
    const std::string name(keyName(key));
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : ", ") + a.toText();
    out.push_back({name, origin, shown, catalogue->lookup(name, args, code).value_or("<none>"),
                   english.lookup(name, args, "en").value_or("<none>")});
  };
  for (const auto& e : catalogue->entries()) {
    if (e.function == nullptr) {
      out.push_back({std::string(keyName(e.key)), Origin::constant, "", std::string(e.text),
                     std::string(messages_en::constantText(e.key))});
      continue;
    }
    switch (e.function->kind()) {
      case intl::MessageKind::plural:
        for (const auto& count : pluralCounts()) add(e.key, Origin::plural, {count});
        break;
      case intl::MessageKind::select:
        for (const auto& c : e.function->cases()) add(e.key, Origin::select, {std::string(c.code)});
        add(e.key, Origin::select, {"unlisted"});
        break;
      case intl::MessageKind::plain:
        if (const auto found = numeric.find(e.key); found != numeric.end()) {
          for (const auto& args : found->second) add(e.key, Origin::plain, args);
        } else {
          add(e.key, Origin::plain, {w, w, w, w});
        }
        break;
    }
  }
  return out;
}

inline std::string_view englishCase(const intl::Message& english, std::string_view code) {
  for (const auto& c : english.cases()) {
    if (c.code == code) return c.text;
  }
  return {};
}

inline std::vector<Sample> readParts(std::string_view code) {
  std::vector<Sample> out;
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return out;
  const MessageLookup& english = messages_en::messages();
  using Form = std::optional<std::string_view> intl::PluralForms::*;
  const std::pair<const char*, Form> categories[] = {
      {"zero", &intl::PluralForms::zero}, {"one", &intl::PluralForms::one},   {"two", &intl::PluralForms::two},
      {"few", &intl::PluralForms::few},   {"many", &intl::PluralForms::many},
  };
  for (const auto& e : catalogue->entries()) {
    const std::string name(keyName(e.key));
    const auto& en = english.entry(e.key);
    if (e.function == nullptr) {
      out.push_back({name, Origin::constant, "", std::string(e.text), std::string(en.text)});
      continue;
    }
    const intl::Message& m = *e.function;
    if (m.text() != "{form}" && m.text() != "{case}") {
      out.push_back({name, Origin::templateText, "template", std::string(m.text()), std::string(en.function->text())});
    }
    if (m.kind() == intl::MessageKind::plural) {
      const intl::PluralForms& mine = m.forms();
      const intl::PluralForms& theirs = en.function->forms();
      for (const auto& [category, form] : categories) {
        if (!(mine.*form)) continue;
        out.push_back({name, Origin::pluralForm, std::string("form ") + category, std::string(*(mine.*form)),
                       std::string((theirs.*form).value_or(theirs.other))});
      }
      out.push_back({name, Origin::pluralForm, "form other", std::string(mine.other), std::string(theirs.other)});
    }
    for (const auto& c : m.cases()) {
      out.push_back({name, Origin::selectCase, "case " + std::string(c.code), std::string(c.text),
                     std::string(englishCase(*en.function, c.code))});
    }
  }
  return out;
}

}  // namespace detail

// Every text catalogue `code` shows, its message functions rendered: each
// constant text; each plain message with `word` for its text arguments and
// numbers where the interface passes numbers; each plural message for counts
// that reach every form; each select message for each of its case codes and
// for a code it does not list. `word` is best a lower-case word of the
// language, so that the rules judge the catalogue's own text around it.
// Made once per program run; empty when there is no such catalogue.
inline const std::vector<Sample>& renderedSamples(std::string_view code, std::string_view word = kWord) {
  static std::map<std::pair<std::string, std::string>, std::vector<Sample>> made;
  const auto key = std::make_pair(std::string(code), std::string(word));
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, detail::render(code, word)).first;
  return found->second;
}

// Every text of catalogue `code` as it writes it: each constant text, and
// each message function's template, plural forms and select cases with their
// argument places unfilled, beside the English part of the same name (an
// English form the language has and English lacks is English's "other").
// Made once per program run; empty when there is no such catalogue.
inline const std::vector<Sample>& partsOf(std::string_view code) {
  static std::map<std::string, std::vector<Sample>, std::less<>> made;
  auto found = made.find(code);
  if (found == made.end()) found = made.emplace(std::string(code), detail::readParts(code)).first;
  return found->second;
}

// ---------------------------------------------------------------------------
// Code points.

// Stand-ins for the places a message template fills: an argument ({0}..{9})
// and the chosen form or case ({form}, {case}). Private-use code points, so
// no rule takes them for a letter, a digit, a space or a mark.
inline constexpr char32_t kArgument = U'\uE000';
inline constexpr char32_t kChoice = U'\uE001';

namespace detail {

struct Decoded {
  char32_t cp;
  std::size_t length;  // in bytes
};

// The code point whose UTF-8 starts at text[at]; a malformed or cut-short
// sequence reads as U+FFFD, one byte long.
inline Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) return {U'\uFFFD', 1};
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if ((b >> 6) != 0x2) return {U'\uFFFD', 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length};
}

}  // namespace detail

// The code points of a UTF-8 text; each place a message template fills is one
// kArgument or kChoice (a constant or rendered text holds none).
inline std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      if (i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
        out += kArgument;
        i += 3;
        continue;
      }
      if (text.substr(i, 6) == "{form}" || text.substr(i, 6) == "{case}") {
        out += kChoice;
        i += 6;
        continue;
      }
    }
    const auto [cp, length] = detail::decodeAt(text, i);
    out += cp;
    i += length;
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

// Code points back to UTF-8; the places of a template written "{n}" and
// "{c}".
inline std::string utf8(std::u32string_view cps) {
  std::string s;
  for (const char32_t cp : cps) s += cp == kArgument ? "{n}" : cp == kChoice ? "{c}" : utf8(cp);
  return s;
}

// A code point written as U+XXXX, for failure messages.
inline std::string hex(char32_t cp) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = cp > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 0xF];
  return s;
}

inline std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

inline bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The runs of ASCII digits written in a text, in order; a template's
// argument places are no digits.
inline std::vector<std::string> digitRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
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

// ---------------------------------------------------------------------------
// Letters.

inline bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Latin letters: ASCII, Latin-1 and Latin Extended-A and -B.
inline bool isLatinLetter(char32_t c) {
  if (isAsciiLetter(c)) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  return c >= 0x100 && c <= 0x24F;
}

inline bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x52F; }

// The letters of the alphabetic scripts the rules read: Latin, Greek and
// Cyrillic.
inline bool isLetter(char32_t c) { return isLatinLetter(c) || isCyrillic(c) || (c >= 0x370 && c <= 0x3FF); }

inline bool isUpper(char32_t c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c == 0x178) return true;
  // Latin Extended-A pairs a capital with the small letter after it, the
  // pairs starting on even code points but from U+0139 to U+0148 and from
  // U+0179 to U+017E; U+0138, U+0149 and U+017F have no capital.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1;
  if (c >= 0x400 && c <= 0x42F) return true;
  if (c >= 0x460 && c <= 0x52F) return c % 2 == 0;
  return false;
}

inline bool isLower(char32_t c) { return isLetter(c) && !isUpper(c); }

// The small letter of a capital that isUpper knows; any other code point
// itself.
inline char32_t lower(char32_t c) {
  if (!isUpper(c)) return c;
  if (c < 0x100) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return 'i';  // Turkish İ
  if (c < 0x250) return c + 1;
  if (c <= 0x40F) return c + 0x50;
  if (c <= 0x42F) return c + 0x20;
  return c + 1;
}

// `text` with its capitals made small (every other byte kept as it is).
inline std::string lowerText(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, length] = detail::decodeAt(text, i);
    if (isUpper(cp)) {
      s += utf8(lower(cp));
    } else {
      s += text.substr(i, length);
    }
    i += length;
  }
  return s;
}

inline bool startsUpper(std::string_view word) {
  const auto cps = codePoints(word);
  return !cps.empty() && isUpper(cps[0]);
}

inline bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }

// A range of code points.
struct CodeRange {
  char32_t first;
  char32_t last;
  [[nodiscard]] bool contains(char32_t cp) const { return cp >= first && cp <= last; }
};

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

namespace detail {

inline std::vector<Word> words(std::string_view text, bool (*letter)(char32_t)) {
  std::vector<Word> words;
  const auto cps = codePoints(text);
  bool start = true;
  bool first = true;
  bool afterEnd = false;
  for (std::size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i];
    if (letter(c)) {
      Word w{"", i, start, first};
      while (i < cps.size()) {
        const bool hasNext = i + 1 < cps.size();
        const bool hyphen = cps[i] == '-' && hasNext && letter(cps[i + 1]);
        const bool apostrophe =
            isApostrophe(cps[i]) && hasNext && i > 0 && isCyrillic(cps[i - 1]) && isCyrillic(cps[i + 1]);
        if (!letter(cps[i]) && !((hyphen || apostrophe) && i > w.at)) break;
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

}  // namespace detail

// The words of a text: runs of letters. A hyphen between two letters belongs
// to the word ("Wi-Fi", "E-Mail-Adresse"), and so does an apostrophe between
// two Cyrillic letters ("з’явиться"); any other apostrophe ends it, as French
// elision and Turkish suffixes want ("l’application" is "l" and
// "application", "Quibs’ta" is "Quibs" and "ta").
inline std::vector<Word> wordsOf(std::string_view text) { return detail::words(text, isLetter); }

// The words of ASCII letters in a text, such as the Latin words of a text in
// another script ("Quibs", "Wi-Fi").
inline std::vector<Word> latinWords(std::string_view text) { return detail::words(text, isAsciiLetter); }

// Whether the code point before position `at` of `cps`, spaces skipped, ends
// a sentence (".", "!", "?", "…", a line break), or there is none.
inline bool opensSentence(const std::u32string& cps, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && cps[before - 1] == ' ') --before;
  if (before == 0) return true;
  const char32_t mark = cps[before - 1];
  return mark == '.' || mark == '!' || mark == '?' || mark == 0x2026 || mark == '\n';
}

// Whether the English `text` holds `piece` (lower case) at the start of a
// word: "tag" in "Search tags", not "cover" in "Discover".
inline bool englishSays(std::string_view text, std::string_view piece) {
  const std::string lower = lowerText(text);
  for (auto at = lower.find(piece); at != std::string::npos; at = lower.find(piece, at + 1)) {
    const char before = at == 0 ? ' ' : lower[at - 1];
    if (!(before >= 'a' && before <= 'z')) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Rules.

// A rule that every text of a catalogue follows.
struct Rule {
  std::string name;
  // "" when the sample follows the rule, else what is wrong.
  std::function<std::string(const Sample&)> violation;
};

inline void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

// A test name for a rule ("no two spaces" -> "no_two_spaces").
inline std::string testName(std::string_view name) {
  std::string s;
  for (const char c : name) s += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_';
  return s;
}

// Names the tests of a rule table after the rules.
struct RuleTestName {
  std::string operator()(const testing::TestParamInfo<Rule>& info) const { return testName(info.param.name); }
};

// Reports every sample that breaks `rule`; every key gives a sample, and some
// give more.
inline void expectAllFollow(const std::vector<Sample>& samples, const Rule& rule) {
  ASSERT_GT(samples.size(), kMessageKeyCount) << "too few samples: is there such a catalogue?";
  for (const auto& s : samples) {
    const std::string problem = rule.violation(s);
    if (!problem.empty()) ADD_FAILURE() << testing::PrintToString(s) << ": " << problem;
  }
}

// Whether a rule judges every text or only the constant ones.
enum class Judged { everyText, constantTexts };

// Code points a rule bans, one or a range, and why.
struct Banned {
  Banned(char32_t cp, std::string why = {}) : first(cp), last(cp), why(std::move(why)) {}  // NOLINT
  Banned(char32_t first, char32_t last, std::string why = {}) : first(first), last(last), why(std::move(why)) {}
  char32_t first;
  char32_t last;
  std::string why;
};

// Rule: none of `banned` occurs.
inline Rule noCodePoints(std::string name, std::vector<Banned> banned) {
  return {std::move(name), [banned](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              for (const auto& b : banned) {
                if (cp >= b.first && cp <= b.last)
                  return "holds " + hex(cp) + (b.why.empty() ? "" : " (" + b.why + ")");
              }
            }
            return "";
          }};
}

namespace detail {

// What is wrong with where the spaces of `t` stand: at an end of the text,
// two in a row, next to a line break; "" when nothing is.
inline std::string misplacedSpace(std::string_view t) {
  if (t.starts_with(" ") || t.ends_with(" ")) return "a space at an end";
  if (contains(t, "  ")) return "two spaces in a row";
  if (contains(t, " \n") || contains(t, "\n ")) return "a space next to a line break";
  return "";
}

}  // namespace detail

// Rule: spaces are U+0020 only (other blanks, invisible and direction marks
// and control characters apart from the line feed are banned), never two in
// a row, none at either end of the text or next to a line break.
inline Rule plainSpaces(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              const bool blank = cp == 0x09 || cp == 0x0B || cp == 0x0C || cp == 0x0D || cp == 0x85 || cp == 0xA0 ||
                                 cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) || cp == 0x2028 || cp == 0x2029 ||
                                 cp == 0x202F || cp == 0x205F || cp == 0x2060 || cp == 0x3000 || cp == 0xFEFF;
              if (blank) return "holds the blank " + hex(cp);
            }
            return detail::misplacedSpace(s.text);
          }};
}

// The spaces around punctuation marks, each mark given as its text.
struct Spacing {
  std::vector<std::string> noSpaceBefore;  // marks that no space precedes
  std::vector<std::string> noSpaceAfter;   // marks that no space follows (opening ones)
  std::vector<std::string> spaceAfter;     // marks that a space, a line break or the end follows
};

// Rule: never two spaces in a row, none at an end or next to a line break,
// and spaces around punctuation as `marks` says. A full stop next to another
// (three dots) or between two digits (a decimal point) wants no space after
// it.
inline Rule spacing(std::string name, Spacing marks) {
  return {std::move(name), [marks](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            if (auto problem = detail::misplacedSpace(t); !problem.empty()) return problem;
            for (const auto& mark : marks.noSpaceBefore) {
              if (contains(t, " " + mark)) return "a space before \"" + mark + "\"";
            }
            for (const auto& mark : marks.noSpaceAfter) {
              if (contains(t, mark + " ")) return "a space after \"" + mark + "\"";
            }
            for (const auto& mark : marks.spaceAfter) {
              for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
                const auto next = t.substr(at + mark.size());
                if (next.empty() || next.starts_with(" ") || next.starts_with("\n")) continue;
                if (mark == ".") {
                  const bool dots = next.starts_with(".") || (at > 0 && t[at - 1] == '.');
                  const bool decimal = at > 0 && isDigit(static_cast<unsigned char>(t[at - 1])) &&
                                       isDigit(static_cast<unsigned char>(next.front()));
                  if (dots || decimal) continue;
                }
                return "no space after \"" + mark + "\"";
              }
            }
            return "";
          }};
}

// Rule: as many line breaks as the English text of the same key.
inline Rule lineBreaksAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            const auto mine = count(s.text, "\n");
            const auto theirs = count(s.english, "\n");
            if (mine == theirs) return "";
            return std::to_string(mine) + " line breaks, English has " + std::to_string(theirs);
          }};
}

// How a rendered plural message shows its count: in digits, or in digits or
// words as the language likes (Arabic says one and two in words: "تعليقان",
// two comments).
enum class Count { inDigits, inDigitsOrWords };

// Rule: the numbers of the English text of the same key, in the same order.
// The keys of `spelledInEnglish` (key -> why) may write a number where
// English writes none; with Count::inDigitsOrWords a rendered plural message
// may leave out the digits of its count.
inline Rule numbersAsEnglish(std::string name, std::map<std::string, std::string> spelledInEnglish = {},
                             Count count = Count::inDigits) {
  return {std::move(name), [spelledInEnglish, count](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            const auto mine = digitRuns(s.text);
            const auto theirs = digitRuns(s.english);
            if (mine == theirs) return "";
            if (theirs.empty() && spelledInEnglish.contains(s.key)) return "";
            if (count == Count::inDigitsOrWords && s.origin == Origin::plural) {
              std::string withoutCount = s.english;
              if (const auto at = withoutCount.find(s.detail); at != std::string::npos)
                withoutCount.erase(at, s.detail.size());
              if (mine == digitRuns(withoutCount)) return "";
            }
            return "other numbers than English \"" + s.english + "\"";
          }};
}

// Where a piece stands in the texts that hold it.
enum class Place { anywhere, atEnd };

// Rule: `needle` occurs only in the texts of `keys`, and there in every
// constant text, rendered message and template (a function's forms and cases
// need not hold it); with `times`, exactly that often in each text that holds
// it; with Place::atEnd, as the text's last characters.
inline Rule onlyIn(std::string name, std::string needle, KeySet keys, std::size_t times = 0,
                   Place place = Place::anywhere) {
  return {std::move(name), [needle, keys, times, place](const Sample& s) -> std::string {
            const std::size_t n = count(s.text, needle);
            if (!keys.contains(s.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own texts may";
            if (n == 0) {
              const bool part = s.origin == Origin::pluralForm || s.origin == Origin::selectCase;
              return part ? "" : "lacks \"" + needle + "\"";
            }
            if (times != 0 && n != times) {
              return "holds \"" + needle + "\" " + std::to_string(n) + " times, not " + std::to_string(times);
            }
            if (place == Place::atEnd && !std::string_view(s.text).ends_with(needle)) {
              return "\"" + needle + "\" is not at the end";
            }
            return "";
          }};
}

// Where a mark wants a space. `after` and `beforeAndAfter` take the end of
// the text for the space after; a mark `between` two words has a space and a
// word on each side.
enum class Spaces { before, after, beforeAndAfter, between };

// Rule: each occurrence of `mark` has spaces as `spaces` says.
inline Rule spacedMark(std::string name, std::string mark, Spaces spaces) {
  return {std::move(name), [mark, spaces](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            const bool before = spaces != Spaces::after;
            const bool after = spaces != Spaces::before;
            for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
              if (before && (at == 0 || t[at - 1] != ' ')) return "no space before \"" + mark + "\"";
              const std::size_t next = at + mark.size();
              if (next >= t.size()) {
                if (spaces == Spaces::between) return "\"" + mark + "\" ends the text";
                continue;
              }
              if (after && t[next] != ' ') return "no space after \"" + mark + "\"";
            }
            return "";
          }};
}

// Rule: `mark` stands in a text as often as in the English text of the same
// key; in the texts of `extraKeys` at least once, whatever English has.
inline Rule markAsEnglish(std::string name, std::string mark, KeySet extraKeys = {}) {
  return {std::move(name), [mark, extraKeys](const Sample& s) -> std::string {
            const std::size_t mine = count(s.text, mark);
            if (extraKeys.contains(s.key)) return mine > 0 ? "" : "lacks \"" + mark + "\"";
            const std::size_t theirs = count(s.english, mark);
            if (mine == theirs) return "";
            return "holds \"" + mark + "\" " + std::to_string(mine) + " times, English \"" + s.english + "\" " +
                   std::to_string(theirs);
          }};
}

// A piece that a catalogue does not write, and what it writes instead.
struct Avoided {
  Avoided(const char* piece) : piece(piece) {}  // NOLINT: a list of bare pieces
  Avoided(std::string piece, std::string instead) : piece(std::move(piece)), instead(std::move(instead)) {}
  std::string piece;
  std::string instead;
};

namespace detail {
inline std::string avoidedFound(std::string_view found, const Avoided& a) {
  return "holds \"" + std::string(found) + "\"" + (a.instead.empty() ? "" : " (" + a.instead + ")");
}
}  // namespace detail

// Rule: none of `pieces` occurs, but in the texts of `exceptKeys`.
inline Rule avoids(std::string name, std::vector<Avoided> pieces, KeySet exceptKeys = {}) {
  return {std::move(name), [pieces, exceptKeys](const Sample& s) -> std::string {
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& p : pieces) {
              if (contains(s.text, p.piece)) return detail::avoidedFound(p.piece, p);
            }
            return "";
          }};
}

// Rule: no word of the text is one of `words` (compared exactly, case and
// all).
inline Rule noWords(std::string name, std::vector<Avoided> words) {
  return {std::move(name), [words](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& w : words) {
                if (word.text == w.piece) return detail::avoidedFound(word.text, w);
              }
            }
            return "";
          }};
}

// Rule: no word is one of `words` (compared in lower case), but in the texts
// of `exceptKeys`; `instead` says what the catalogue writes.
inline Rule noWordsInAnyCase(std::string name, std::set<std::string> words, std::string instead,
                             KeySet exceptKeys = {}) {
  return {std::move(name), [words, instead, exceptKeys](const Sample& s) -> std::string {
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& w : wordsOf(s.text)) {
              if (words.contains(lowerText(w.text))) return detail::avoidedFound(w.text, {w.text, instead});
            }
            return "";
          }};
}

// Rule: no word starts with one of `stems` (compared exactly, case and all).
inline Rule noWordStems(std::string name, std::vector<Avoided> stems) {
  return {std::move(name), [stems](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& stem : stems) {
                if (word.text.starts_with(stem.piece)) return detail::avoidedFound(word.text, stem);
              }
            }
            return "";
          }};
}

// Rule: a rendered time text of `units` (key -> unit) is its count, a space
// and the unit.
inline Rule timeUnits(std::string name, std::map<std::string, std::string> units) {
  return {std::move(name), [units](const Sample& s) -> std::string {
            const auto found = units.find(s.key);
            if (found == units.end()) return "";
            const std::string wanted = s.detail + " " + found->second;
            return s.text == wanted ? "" : "should read \"" + wanted + "\"";
          }};
}

// Every quotation mark: straight, typographic, low, angle and corner ones.
inline const std::set<char32_t>& quotationMarks() {
  static const std::set<char32_t> marks = {'"',    0x00AB, 0x00BB, 0x2018, 0x201A, 0x201B, 0x201C,
                                           0x201D, 0x201E, 0x201F, 0x2039, 0x203A, 0x300C, 0x300D};
  return marks;
}

// Whether a quotation has a space inside each of its marks.
enum class Inside { noSpace, space };

// Rule: a text holds quotation marks exactly where its English text does
// (“ ” or straight double quotes): then `open`, the quoted part and `close`,
// once, with spaces inside as `inside` says; or, in the texts of
// `straightKeys`, two straight double quotes with no space inside. No other
// quotation mark stands anywhere.
inline Rule quotesAsEnglish(std::string name, char32_t open, char32_t close, KeySet straightKeys,
                            Inside inside = Inside::noSpace) {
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
            if (straightPair && (straight != 2 || opens + closes != 0)) {
              return "should quote with two straight double quotes";
            }
            if (!straightPair && (straight != 0 || opens != 1 || closes != 1)) {
              return "should quote with " + utf8(open) + " and " + utf8(close) + " once each";
            }
            const char32_t first = straightPair ? U'"' : open;
            const char32_t last = straightPair ? U'"' : close;
            const auto o = cps.find(first);
            const auto c = cps.find(last, o + 1);
            if (c == std::u32string::npos) return "the closing mark stands before the opening one";
            const bool spaceAfterOpen = cps[o + 1] == ' ';
            const bool spaceBeforeClose = cps[c - 1] == ' ';
            if (!straightPair && inside == Inside::space) {
              return spaceAfterOpen && spaceBeforeClose ? "" : "no space inside a quotation mark";
            }
            return spaceAfterOpen || spaceBeforeClose ? "a space inside a quotation mark" : "";
          }};
}

// Rule: a text opens with a capital exactly where its English text does,
// judged on the first word of each where no letter or digit precedes it (a
// text may open with a number, an argument or a mark where English has a
// word); but the keys of `except` (key -> why).
inline Rule opensLikeEnglish(std::string name, std::map<std::string, std::string> except = {},
                             Judged judged = Judged::everyText) {
  return {std::move(name), [except, judged](const Sample& s) -> std::string {
            if ((judged == Judged::constantTexts && !s.constant()) || except.contains(s.key)) return "";
            if (s.text.empty()) return "empty";
            const auto mine = wordsOf(s.text);
            const auto theirs = wordsOf(s.english);
            if (mine.empty() || theirs.empty()) return "";
            if (!mine.front().textStart || !theirs.front().textStart) return "";
            if (startsUpper(mine.front().text) == startsUpper(theirs.front().text)) return "";
            return startsUpper(theirs.front().text) ? "opens in lower case, English with a capital"
                                                    : "opens with a capital, English in lower case";
          }};
}

// Rule: a letter that opens a sentence (after ". ", "! ", "? ", "… " or a
// line break) is a capital.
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

// Rule: a word with a capital is one of `names` or of the names `namesByKey`
// gives the text's key, or opens a sentence with its first letter alone.
inline Rule capitalsOnlyForNames(std::string name, std::set<std::string> names,
                                 std::map<std::string, std::set<std::string>> namesByKey = {}) {
  return {std::move(name), [names, namesByKey](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& word : wordsOf(s.text)) {
              const auto letters = codePoints(word.text);
              if (!std::any_of(letters.begin(), letters.end(), isUpper) || names.contains(word.text)) continue;
              const auto own = namesByKey.find(s.key);
              if (own != namesByKey.end() && own->second.contains(word.text)) continue;
              const bool opens = word.sentenceStart && opensSentence(cps, word.at);
              if (opens && !std::any_of(letters.begin() + 1, letters.end(), isUpper)) continue;
              return "\"" + word.text + "\" carries a capital inside a sentence but is no name";
            }
            return "";
          }};
}

// Rule: no letter right after a digit (a number and its word stand apart),
// but the words of `allowed` (key -> words), such as the "x" of a speed.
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

// Rule: every letter is one that `alphabet` accepts.
inline Rule lettersOf(std::string name, std::function<bool(char32_t)> alphabet) {
  return {std::move(name), [alphabet](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              if (isLetter(cp) && !alphabet(cp)) return "holds the letter " + utf8(cp) + " (" + hex(cp) + ")";
            }
            return "";
          }};
}

inline bool hasLatinLetter(std::string_view word) {
  const auto cps = codePoints(word);
  return std::any_of(cps.begin(), cps.end(), isLatinLetter);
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

// Rule: the Latin words of a text in another script are among `allowed`; a
// word that `afterNumberByKey` gives the text's key may also stand right
// after a number or an argument place (the "x" of a speed).
inline Rule latinWordsAmong(std::string name, std::set<std::string> allowed,
                            std::map<std::string, std::set<std::string>> afterNumberByKey) {
  return {std::move(name), [allowed, afterNumberByKey](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : latinWords(s.text)) {
              if (allowed.contains(w.text)) continue;
              const auto found = afterNumberByKey.find(s.key);
              const bool afterNumber = w.at > 0 && (isDigit(cps[w.at - 1]) || cps[w.at - 1] == kArgument);
              if (found != afterNumberByKey.end() && found->second.contains(w.text) && afterNumber) continue;
              return "holds the Latin word \"" + w.text + "\"";
            }
            return "";
          }};
}

// Rule: every constant text that `asEnglish` does not list holds a letter of
// `script`.
inline Rule writtenIn(std::string name, CodeRange script, std::vector<SameAsEnglish> asEnglish) {
  return {std::move(name), [script, asEnglish](const Sample& s) -> std::string {
            if (!s.constant()) return "";
            for (const auto& a : asEnglish) {
              if (a.key.name == s.key) return "";
            }
            for (const char32_t cp : codePoints(s.text)) {
              if (script.contains(cp)) return "";
            }
            return "holds no letter of its script (" + hex(script.first) + ".." + hex(script.last) + ")";
          }};
}

// Rule: no Latin letter and no digit touches a letter of `script`; a space
// stands between them.
inline Rule apartFromScript(std::string name, CodeRange script) {
  return {std::move(name), [script](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
              const char32_t a = cps[i];
              const char32_t b = cps[i + 1];
              const bool aOther = isAsciiLetter(a) || isDigit(a);
              const bool bOther = isAsciiLetter(b) || isDigit(b);
              if ((aOther && script.contains(b)) || (script.contains(a) && bOther)) {
                return "no space between " + hex(a) + " and " + hex(b);
              }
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
              if (!w.sentenceStart && upper &&
                  !(isName && isName(w.text, utf8(std::u32string_view(cps).substr(0, w.at))))) {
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
// the content word exactly where English speaks of quibs, but the keys of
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

// Rule: the content word "Quib" stands in a text exactly where its English
// text speaks of quibs or names the product.
inline Rule contentWordWhereEnglishHasIt(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            const bool english = contains(lowerText(s.english), "quib");
            const bool mine = contains(s.text, "Quib");
            if (english == mine) return "";
            return english ? "lacks Quib, English: \"" + s.english + "\"" : "holds Quib, English has none";
          }};
}

// Rule: "Quibs" names only the product, in the texts where English names it
// and the titles that read "Quibs"; a quib, one or many, is "Quib" (in a
// language that keeps the content word in Latin letters, unchanged).
inline Rule quibsNamesOnlyTheProduct(std::string name) {
  static const KeySet kProductName = {
      MessageKey::listen_on_quibs,
      MessageKey::quibs,
      MessageKey::quibs_label,
      MessageKey::seo_description,
      MessageKey::seo_title,
      MessageKey::share_quib_text,
      MessageKey::share_profile_subject,
      MessageKey::share_profile_text,
      MessageKey::share_station_subject,
      MessageKey::share_station_text,
      MessageKey::station_tracks_title,
      MessageKey::welcome,
      MessageKey::welcome_new_user,
  };
  return {std::move(name), [](const Sample& s) -> std::string {
            if (kProductName.contains(s.key)) return "";
            for (const auto& w : latinWords(s.text)) {
              if (w.text == "Quibs") return "\"Quibs\" where the content word \"Quib\" belongs";
            }
            return "";
          }};
}

// One notion of the interface and the pieces that render it in a catalogue.
struct Term {
  std::vector<std::string> english;   // lower-case beginnings of English words, or phrases
  std::vector<std::string> rendered;  // lower-case pieces of the translation, any one of them
  KeySet except;                      // keys that say it otherwise on purpose
};

// Rule: where an English text names the notion of `term` (a word starts with
// one of its pieces), the translation, in lower case and made comparable by
// `normalise` when given, holds one of the term's pieces.
inline Rule usesTerm(std::string name, Term term, std::function<std::string(std::string_view)> normalise = {}) {
  return {std::move(name), [term, normalise](const Sample& s) -> std::string {
            if (s.english.empty() || term.except.contains(s.key)) return "";
            const bool named = std::any_of(term.english.begin(), term.english.end(),
                                           [&](const std::string& e) { return englishSays(s.english, e); });
            if (!named) return "";
            const std::string lower = lowerText(s.text);
            const std::string mine = normalise ? normalise(lower) : lower;
            for (const auto& r : term.rendered) {
              if (contains(mine, r)) return "";
            }
            return "does not use the term's word \"" + term.rendered.front() + "\"; English: \"" + s.english + "\"";
          }};
}

// The marks that end a text for each ending of its English text.
struct Endings {
  std::string fullStop;     // English "."
  std::string question;     // English "?"
  std::string exclamation;  // English "!"
  std::string dots;         // English ".." or "..."
  std::string ellipsis;     // English "…"
};

// Rule: the text ends with the mark that stands for how its English text
// ends, and with none of those marks where English ends without one; a full
// stop is one and three dots are three.
inline Rule endsLikeEnglish(std::string name, Endings e) {
  return {std::move(name), [e](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            const std::string_view en = s.english;
            const std::string_view t = s.text;
            std::string wanted;
            bool stops = false;  // English ends with full stops
            if (en.ends_with("\u2026")) {
              wanted = e.ellipsis;
            } else if (en.ends_with(".")) {
              wanted = en.ends_with("..") ? e.dots : e.fullStop;
              stops = true;
            } else if (en.ends_with("?")) {
              wanted = e.question;
            } else if (en.ends_with("!")) {
              wanted = e.exclamation;
            }
            if (wanted.empty()) {
              for (const auto& mark : {e.fullStop, e.question, e.exclamation, e.dots, e.ellipsis}) {
                if (t.ends_with(mark)) return "ends with \"" + mark + "\" where English ends with no mark";
              }
              return "";
            }
            if (!t.ends_with(wanted)) return "should end with \"" + wanted + "\" as English ends so";
            const std::string_view before = t.substr(0, t.size() - wanted.size());
            if (stops && (before.ends_with(".") || before.ends_with(e.fullStop)))
              return "too many full stops at the end";
            return "";
          }};
}

// ---------------------------------------------------------------------------
// Rules that several catalogues check alike. A language's table still names
// each rule (its tests are called after the name); these make the check.

namespace detail {

// The input hints, which English ends with full stops.
inline KeySet inputHints() { return {"search_hint", "write_a_comment"}; }

}  // namespace detail

// Rule: the ellipsis character stands once in each text of an update under
// way (update_downloading, update_verifying: English ends them with it) and
// in no other text; with Place::atEnd, it ends them.
inline Rule ellipsisOnlyInUpdateTexts(std::string name, Place place = Place::anywhere) {
  return onlyIn(std::move(name), "\u2026", {"update_downloading", "update_verifying"}, 1, place);
}

// Rule: three full stops stand once in each input hint (search_hint,
// write_a_comment) and in no other text; with Place::atEnd, they end them.
inline Rule threeFullStopsOnlyInInputHints(std::string name, Place place = Place::anywhere) {
  return onlyIn(std::move(name), "...", detail::inputHints(), 1, place);
}

// Rule: no run of full stops but the one of each input hint; with
// Place::atEnd, that one ends the hint.
inline Rule noOtherRunOfFullStops(std::string name, Place place = Place::anywhere) {
  return onlyIn(std::move(name), "..", detail::inputHints(), 1, place);
}

// Two marks that some languages ban where an apostrophe belongs, besides
// those noApostropheMarks always bans.
inline Banned typographicApostrophe() { return {0x2019, "typographic apostrophe"}; }
inline Banned leftSingleQuotationMark() { return {0x2018, "left single quotation mark"}; }

// Rule: none of the marks typed where an apostrophe belongs stands: the
// straight apostrophe, the modifier letter apostrophe, the grave and the
// acute accent, nor any of `also`.
inline Rule noApostropheMarks(std::string name, std::vector<Banned> also = {}) {
  std::vector<Banned> banned = {{0x0027, "straight apostrophe"},
                                {0x02BC, "modifier letter apostrophe"},
                                {0x0060, "grave accent"},
                                {0x00B4, "acute accent"}};
  banned.insert(banned.end(), also.begin(), also.end());
  return noCodePoints(std::move(name), std::move(banned));
}

// Rule: none of the quotation marks of `marks` stands; a failure names the
// mark by itself.
inline Rule noQuotationMarks(std::string name, std::u32string_view marks) {
  std::vector<Banned> banned;
  for (const char32_t mark : marks) banned.emplace_back(mark, utf8(mark));
  return noCodePoints(std::move(name), std::move(banned));
}

// Rule: no dash stands in for the em dash: no figure dash, en dash,
// horizontal bar or minus sign.
inline Rule noStandInDashes(std::string name) {
  return noCodePoints(
      std::move(name),
      {{0x2012, "figure dash"}, {0x2013, "en dash"}, {0x2015, "horizontal bar"}, {0x2212, "minus sign"}});
}

// Rule: no blank but U+0020 and the line feed: no tab, carriage return,
// no-break, typographic or ideographic space, no invisible or direction
// mark, nor any of `also`.
inline Rule noInvisibleBlanks(std::string name, std::vector<Banned> also = {}) {
  std::vector<Banned> banned = {{'\t', '\t'},     {'\r', '\r'},     {0x00A0, 0x00A0},
                                {0x1680, 0x1680}, {0x2000, 0x200F}, {0x2028, 0x202F},
                                {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
  banned.insert(banned.end(), also.begin(), also.end());
  return noCodePoints(std::move(name), std::move(banned));
}

// Rule: no apostrophe-like mark (straight, modifier letter, grave, acute) and
// no quotation mark but the guillemets and straight double quotes: no single
// or double typographic quotes, angle quotes or corner brackets.
inline Rule onlyGuillemetsAndStraightQuotes(std::string name) {
  return noCodePoints(std::move(name), {{'\'', '\''},
                                        {'`', '`'},
                                        {0x00B4, 0x00B4},
                                        {0x02BC, 0x02BC},
                                        {0x2018, 0x201F},
                                        {0x2039, 0x203A},
                                        {0x300C, 0x300F}});
}

// The texts whose English quotes a name or a label and that a catalogue may
// quote with guillemets: all but share_quib_text, which keeps straight
// quotes.
inline KeySet guillemetTexts() { return {"ai_generated_toggle_hint", "share_station_text", "station_delete_confirm"}; }

// The naming of a translation that keeps "Quibs" for the product alone and
// forms the content word from `stem` (lower case): any word that starts with
// it, in any case.
inline std::function<Naming(std::string_view)> productAndContentStem(std::string stem) {
  return [stem = std::move(stem)](std::string_view text) {
    Naming n;
    for (const auto& w : wordsOf(text)) {
      if (w.text == "Quibs") n.product = true;
      if (lowerText(w.text).starts_with(stem)) n.content = true;
    }
    return n;
  };
}

// ---------------------------------------------------------------------------
// Checks of a whole catalogue.

// Reports each of `problems`, what a check of a whole catalogue found.
inline void expectNoProblems(const std::vector<std::string>& problems) {
  for (const auto& problem : problems) ADD_FAILURE() << problem;
}

// The texts of a group of keys that are one and the same (one word for one
// notion); `text`, when not empty, is that word.
struct SameText {
  std::vector<std::string> keys;
  std::string text;
};

// What breaks "the keys of each group read alike".
inline std::vector<std::string> sameTextMismatches(std::string_view code, const std::vector<SameText>& groups) {
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {"no catalogue " + std::string(code)};
  std::vector<std::string> problems;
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

// What breaks "a key reads as in English exactly when `allowed` lists it",
// judged on `samples`: a key every sample of which equals English and that
// is not listed; a listed key that does not read as English; a listed name
// that is no key; a key without a sample. With Judged::constantTexts only
// the constant texts are judged, and only constant keys may be listed.
inline std::vector<std::string> sameAsEnglishMismatches(const std::vector<Sample>& samples,
                                                        const std::vector<SameAsEnglish>& allowed,
                                                        Judged judged = Judged::everyText) {
  std::vector<std::string> problems;
  std::set<std::string> listed;
  for (const auto& a : allowed) {
    listed.insert(a.key.name);
    const auto key = keyByName(a.key.name);
    if (!key) {
      problems.push_back(a.key.name + ": no such key");
    } else if (judged == Judged::constantTexts && functionNumber(*key)) {
      problems.push_back(a.key.name + ": not a constant key");
    }
  }
  std::set<std::string> seen;
  std::map<std::string, bool> asEnglish;  // key -> every judged sample equals English
  std::map<std::string, std::string> shown;
  for (const auto& s : samples) {
    seen.insert(s.key);
    if (judged == Judged::constantTexts && !s.constant()) continue;
    const auto [it, fresh] = asEnglish.try_emplace(s.key, true);
    it->second = it->second && s.text == s.english;
    if (fresh) shown[s.key] = s.text;
  }
  if (seen.size() != kMessageKeyCount) {
    problems.push_back(std::to_string(seen.size()) + " of the " + std::to_string(kMessageKeyCount) +
                       " keys have a text");
  }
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

// What differs between catalogue `code` and `fixed`.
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
    if (text != f.text) {
      problems.push_back(std::string(f.key) + " reads \"" + std::string(text) + "\", not \"" + f.text + "\"");
    }
  }
  return problems;
}

// ---------------------------------------------------------------------------
// Rules shown to reject what breaks them.

// A text that breaks the rule named `rule`, which must reject it: a rule
// that lets everything pass shows so.
struct Breach {
  // A constant text.
  Breach(std::string rule, Key key, std::string text, std::string english)
      : rule(std::move(rule)), sample{std::move(key.name), Origin::constant, "", std::move(text), std::move(english)} {}
  // A plain message rendered for `args` (written as in failure messages:
  // "3", "xyz, 1, 2, 3").
  Breach(std::string rule, Key key, std::string text, std::string english, std::string args)
      : rule(std::move(rule)),
        sample{std::move(key.name), Origin::plain, std::move(args), std::move(text), std::move(english)} {}
  // A part of a message function as the catalogue writes it.
  Breach(std::string rule, Key key, std::string text, std::string english, Origin part)
      : rule(std::move(rule)),
        sample{std::move(key.name), part, part == Origin::templateText ? "template" : "part", std::move(text),
               std::move(english)} {}

  std::string rule;
  Sample sample;
};

inline void PrintTo(const Breach& b, std::ostream* os) {
  *os << b.rule << " / ";
  PrintTo(b.sample, os);
}

// Expects the rule of `rules` named `b.rule` to reject the text of `b`.
inline void expectRejected(const std::vector<Rule>& rules, const Breach& b) {
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.name == b.rule; });
  ASSERT_NE(rule, rules.end()) << "no rule \"" << b.rule << "\"";
  EXPECT_FALSE(rule->violation(b.sample).empty())
      << "\"" << b.rule << "\" lets " << testing::PrintToString(b.sample) << " pass";
}

// A problem for each rule of `rules` that no text of `breaches` breaks.
inline std::vector<std::string> rulesWithoutBreach(const std::vector<Rule>& rules,
                                                   const std::vector<Breach>& breaches) {
  std::vector<std::string> missing;
  for (const Rule& r : rules) {
    const bool shown = std::any_of(breaches.begin(), breaches.end(), [&](const Breach& b) { return b.rule == r.name; });
    if (!shown) missing.push_back("no text breaks \"" + r.name + "\"");
  }
  return missing;
}

}  // namespace quibs::writing_rules
