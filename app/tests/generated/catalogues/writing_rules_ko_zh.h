// Helpers of the Korean and Chinese writing-rule tests
// (writing_rules_ko_test.cpp, writing_rules_zh_test.cpp): every text of a
// catalogue beside the English text of the same key and part, the text as code
// points with its argument places marked, and rules, each a check of one text,
// that the two rule tables combine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "generated/catalogues/message_key.h"
#include "generated/catalogues/message_lookup.h"
#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules_ko_zh {

// One text of a catalogue: a constant text, or one part of a message
// function: its template, a plural form or a select case.
struct CatalogueText {
  MessageKey key;
  std::string part;  // empty for a constant text: "template", "form zero", "case spam"
  std::string_view text;
  std::string_view english;  // the English text of the same key and part, or empty

  bool constant() const { return part.empty(); }
  std::string where() const {
    std::string w(keyName(key));
    if (!part.empty()) w += " (" + part + ")";
    return w;
  }
};

inline void PrintTo(const CatalogueText& t, std::ostream* os) { *os << t.where() << " \"" << t.text << "\""; }

namespace detail {

inline void addForms(std::vector<CatalogueText>& out, MessageKey key, const intl::PluralForms& mine,
                     const intl::PluralForms& english) {
  const std::pair<const char*, std::optional<std::string_view> intl::PluralForms::*> categories[] = {
      {"zero", &intl::PluralForms::zero}, {"one", &intl::PluralForms::one},   {"two", &intl::PluralForms::two},
      {"few", &intl::PluralForms::few},   {"many", &intl::PluralForms::many},
  };
  for (const auto& [name, member] : categories) {
    if (!(mine.*member)) continue;
    const auto& theirs = english.*member;
    out.push_back({key, std::string("form ") + name, *(mine.*member), theirs ? *theirs : english.other});
  }
  out.push_back({key, "form other", mine.other, english.other});
}

inline std::string_view englishCase(const intl::Message& english, std::string_view code) {
  for (const auto& c : english.cases()) {
    if (c.code == code) return c.text;
  }
  return {};
}

}  // namespace detail

// Every text of `catalogue`, in catalogue order: its constant texts and the
// parts of its message functions (a bare plural or select has no template of
// its own).
inline std::vector<CatalogueText> textsOf(const MessageLookup& catalogue) {
  const MessageLookup& english = messages_en::messages();
  std::vector<CatalogueText> out;
  for (const auto& e : catalogue.entries()) {
    const auto& en = english.entry(e.key);
    if (e.function == nullptr) {
      out.push_back({e.key, "", e.text, en.text});
      continue;
    }
    const intl::Message& m = *e.function;
    if (m.text() != "{form}" && m.text() != "{case}") out.push_back({e.key, "template", m.text(), en.function->text()});
    if (m.kind() == intl::MessageKind::plural) detail::addForms(out, e.key, m.forms(), en.function->forms());
    for (const auto& c : m.cases()) {
      out.push_back({e.key, "case " + std::string(c.code), c.text, detail::englishCase(*en.function, c.code)});
    }
  }
  return out;
}

// Stand-ins for the places a template fills: an argument ({0}..{9}) and the
// chosen form or case ({form}, {case}).
inline constexpr char32_t kArgument = U'\uE000';
inline constexpr char32_t kChoice = U'\uE001';

// `text` decoded from UTF-8, each argument place one kArgument and each
// choice place one kChoice. A malformed byte decodes to U+FFFD.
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
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += cp;
    i += length;
  }
  return out;
}

// Code points back to UTF-8 (argument places as "{n}", choices as "{c}"), for
// failure messages and comparisons.
inline std::string utf8(std::u32string_view cps) {
  std::string s;
  for (const char32_t cp : cps) {
    if (cp == kArgument) {
      s += "{n}";
    } else if (cp == kChoice) {
      s += "{c}";
    } else if (cp < 0x80) {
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
  }
  return s;
}

// A code point written as U+XXXX, for failure messages.
inline std::string spelled(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  return out;
}

inline bool isLatin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
inline bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Precomposed Hangul syllables (the letters Korean texts are written in).
inline bool isHangul(char32_t c) { return c >= U'\uAC00' && c <= U'\uD7A3'; }
// Han characters of the unified block and its first extension.
inline bool isHan(char32_t c) { return (c >= U'\u4E00' && c <= U'\u9FFF') || (c >= U'\u3400' && c <= U'\u4DBF'); }

inline bool keyIn(std::span<const MessageKey> keys, MessageKey key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline std::size_t count(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

inline bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

// The words of Latin letters in `cps`, a hyphen joining two parts ("Wi-Fi"),
// each with its position.
struct LatinWord {
  std::size_t at;
  std::u32string word;
};

inline std::vector<LatinWord> latinWords(const std::u32string& cps) {
  std::vector<LatinWord> words;
  for (std::size_t i = 0; i < cps.size();) {
    if (!isLatin(cps[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < cps.size() &&
           (isLatin(cps[end]) || (cps[end] == U'-' && end + 1 < cps.size() && isLatin(cps[end + 1]))))
      ++end;
    words.push_back({i, cps.substr(i, end - i)});
    i = end;
  }
  return words;
}

// The runs of ASCII digits written in `text`, argument places left out, in
// order.
inline std::vector<std::string> digitRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (const char32_t c : codePoints(text)) {
    if (isDigit(c)) {
      run += static_cast<char>(c);
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(run);
  return runs;
}

inline std::string lowerAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Whether the English `text` holds `piece` (lower case) at the start of a word:
// "tag" in "Search tags", not "cover" in "Discover" or "code" in "timecoded".
inline bool englishSays(std::string_view text, std::string_view piece) {
  const std::string lower = lowerAscii(text);
  for (auto at = lower.find(piece); at != std::string::npos; at = lower.find(piece, at + 1)) {
    const char before = at == 0 ? ' ' : lower[at - 1];
    if (!(before >= 'a' && before <= 'z')) return true;
  }
  return false;
}

// A rule that every text of a catalogue follows: "" when the text follows it,
// else what is wrong.
struct Rule {
  std::string name;
  std::function<std::string(const CatalogueText&)> problem;
};

inline void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

// A test name for a rule ("the em dash, spaced" -> "the_em_dash__spaced").
inline std::string testName(std::string_view name) {
  std::string s;
  for (const char c : name) s += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_';
  return s;
}

// Reports every text of the catalogue `code` that breaks `rule`.
inline void expectEveryTextFollows(std::string_view code, const Rule& rule) {
  const MessageLookup* catalogue = findExact(code);
  ASSERT_NE(catalogue, nullptr) << "no catalogue " << code;
  const auto texts = textsOf(*catalogue);
  ASSERT_GT(texts.size(), kMessageKeyCount);
  for (const auto& t : texts) {
    const std::string problem = rule.problem(t);
    EXPECT_TRUE(problem.empty()) << t.where() << ": " << problem << "\n  text: " << t.text;
  }
}

// A text that breaks the rule named `rule`.
struct Breach {
  const char* rule;
  MessageKey key;
  const char* text;
  const char* english;
  const char* part = "";  // "" for a constant text, else "template", "form other", ...
};

inline void PrintTo(const Breach& b, std::ostream* os) { *os << b.rule << " / " << keyName(b.key) << " / " << b.text; }

// What the rule named `b.rule` of `rules` says about the breach's text, or a
// note that no rule has that name.
inline std::string verdict(std::span<const Rule> rules, const Breach& b, bool& found) {
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.name == b.rule; });
  found = rule != rules.end();
  if (!found) return {};
  return rule->problem(CatalogueText{b.key, b.part, b.text, b.english});
}

// ---------------------------------------------------------------------------
// Rules both languages use.

// Rule: none of the code points of `banned` (single ones or ranges) occurs.
struct Banned {
  char32_t first;
  char32_t last;
  const char* why;
};

inline Rule noCodePoints(std::string name, std::vector<Banned> banned) {
  return {std::move(name), [banned](const CatalogueText& t) -> std::string {
            for (const char32_t c : codePoints(t.text)) {
              for (const auto& b : banned) {
                if (c >= b.first && c <= b.last) return "holds " + spelled(c) + " (" + b.why + ")";
              }
            }
            return {};
          }};
}

// Rule: `needle` occurs only in the texts of `keys`, and there in each constant
// text and template (a function's forms and cases need not hold it); with
// `times`, exactly that often in each text that holds it.
inline Rule onlyIn(std::string name, std::string needle, std::vector<MessageKey> keys, std::size_t times = 0) {
  return {std::move(name), [needle, keys, times](const CatalogueText& t) -> std::string {
            const std::size_t n = count(t.text, needle);
            if (!keyIn(keys, t.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own texts may";
            if (n == 0) {
              // A function's template holds the mark; its forms and cases need not.
              if (t.constant() || t.part == "template") return "lacks \"" + needle + "\"";
              return {};
            }
            if (times != 0 && n != times) return "holds \"" + needle + "\" " + std::to_string(n) + " times";
            return {};
          }};
}

// Rule: only the ordinary space (U+0020), never two in a row, none at either
// end of a text or next to a line break.
inline Rule ordinarySpaces(std::string name) {
  return {std::move(name), [](const CatalogueText& t) -> std::string {
            for (const char32_t c : codePoints(t.text)) {
              const bool blank = c == 0x09 || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0xA0 ||
                                 c == 0x1680 || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 ||
                                 c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
              if (blank) return "holds the blank " + spelled(c);
            }
            const std::string_view s = t.text;
            if (s.starts_with(" ") || s.ends_with(" ")) return "a space at an end";
            if (contains(s, "  ")) return "two spaces in a row";
            if (contains(s, " \n") || contains(s, "\n ")) return "a space next to a line break";
            return {};
          }};
}

// How a text ends: the mark that stands for each ending of its English text.
struct Endings {
  std::string fullStop;     // English "."
  std::string question;     // English "?"
  std::string exclamation;  // English "!"
  std::string dots;         // English ".." or "..."
  std::string ellipsis;     // English "…"
};

// Rule: the text ends with the mark that stands for how its English text ends,
// and with none of those marks where English ends without one.
inline Rule endsAsEnglishEnds(std::string name, Endings e) {
  return {std::move(name), [e](const CatalogueText& t) -> std::string {
            if (t.english.empty()) return {};
            const std::string_view en = t.english;
            std::string wanted;
            if (en.ends_with("\u2026")) {
              wanted = e.ellipsis;
            } else if (en.ends_with("..")) {
              wanted = e.dots;
            } else if (en.ends_with(".")) {
              wanted = e.fullStop;
            } else if (en.ends_with("?")) {
              wanted = e.question;
            } else if (en.ends_with("!")) {
              wanted = e.exclamation;
            }
            const std::string_view s = t.text;
            if (!wanted.empty()) {
              if (!s.ends_with(wanted)) return "should end with \"" + wanted + "\" as English ends so";
              // One full stop is not the end of three dots.
              if (wanted == e.fullStop && s.substr(0, s.size() - wanted.size()).ends_with(e.fullStop)) {
                return "ends with more than one full stop";
              }
              return {};
            }
            for (const auto& mark : {e.fullStop, e.question, e.exclamation, e.dots, e.ellipsis}) {
              if (s.ends_with(mark)) return "ends with \"" + mark + "\" where English ends without a mark";
            }
            return {};
          }};
}

// Rule: as many line breaks as the English text of the same key and part.
inline Rule lineBreaksAsEnglish(std::string name) {
  return {std::move(name), [](const CatalogueText& t) -> std::string {
            if (t.english.empty()) return {};
            const auto mine = count(t.text, "\n");
            const auto theirs = count(t.english, "\n");
            if (mine == theirs) return {};
            return std::to_string(mine) + " line breaks, English has " + std::to_string(theirs);
          }};
}

// Rule: the numbers of the English text, in the same order; the keys of
// `spelledInEnglish` may write a number that English spells as a word.
inline Rule numbersAsEnglish(std::string name, std::vector<MessageKey> spelledInEnglish = {}) {
  return {std::move(name), [spelledInEnglish](const CatalogueText& t) -> std::string {
            if (t.english.empty()) return {};
            const auto mine = digitRuns(t.text);
            const auto theirs = digitRuns(t.english);
            if (mine == theirs) return {};
            if (theirs.empty() && keyIn(spelledInEnglish, t.key)) return {};
            return "not the numbers of the English text \"" + std::string(t.english) + "\"";
          }};
}

// Rule: the Latin words are among `kept`; "x" may follow an argument (the
// playback speed, "1.5x").
inline Rule latinWordsAreKept(std::string name, std::vector<std::u32string> kept) {
  return {std::move(name), [kept](const CatalogueText& t) -> std::string {
            const auto cps = codePoints(t.text);
            for (const auto& w : latinWords(cps)) {
              if (std::find(kept.begin(), kept.end(), w.word) != kept.end()) continue;
              if (w.word == U"x" && w.at > 0 && cps[w.at - 1] == kArgument) continue;
              return "the Latin word \"" + utf8(w.word) + "\"";
            }
            return {};
          }};
}

// Rule: "Quibs" names the product and the three titles of `productKeys`; a
// quib, one or many, is "Quib".
inline Rule quibsNamesTheProduct(std::string name, std::vector<MessageKey> productKeys) {
  return {std::move(name), [productKeys](const CatalogueText& t) -> std::string {
            if (keyIn(productKeys, t.key)) return {};
            for (const auto& w : latinWords(codePoints(t.text))) {
              if (w.word == U"Quibs") return "\"Quibs\" where the content word \"Quib\" belongs";
            }
            return {};
          }};
}

// Rule: the content word stands exactly where the English text speaks of
// quibs or names the product.
inline Rule contentWordWhereEnglishHasIt(std::string name) {
  return {std::move(name), [](const CatalogueText& t) -> std::string {
            if (t.english.empty()) return {};
            const bool english = contains(lowerAscii(t.english), "quib");
            const bool mine = contains(t.text, "Quib");
            if (english == mine) return {};
            return english ? "lacks Quib, English \"" + std::string(t.english) + "\"" : "holds Quib, English has none";
          }};
}

// One notion of the interface and the words that render it.
struct Term {
  std::vector<std::string> english;   // lower-case pieces that start an English word
  std::vector<std::string> rendered;  // pieces of the translation, any one of them
  std::vector<MessageKey> except;     // keys that say it otherwise on purpose
};

// Rule: where the English text names the notion, the text uses one of the
// term's words.
inline Rule usesTerm(std::string name, Term term) {
  return {std::move(name), [term](const CatalogueText& t) -> std::string {
            if (t.english.empty() || keyIn(term.except, t.key)) return {};
            const bool named = std::any_of(term.english.begin(), term.english.end(),
                                           [&](const std::string& e) { return englishSays(t.english, e); });
            if (!named) return {};
            const bool rendered = std::any_of(term.rendered.begin(), term.rendered.end(),
                                              [&](const std::string& r) { return contains(t.text, r); });
            return rendered
                       ? ""
                       : "does not say \"" + term.rendered.front() + "\"; English \"" + std::string(t.english) + "\"";
          }};
}

// A piece a catalogue does not write, why, and the keys that may.
struct Avoided {
  std::string piece;
  std::string why;
  std::vector<MessageKey> except = {};
};

// Rule: none of the avoided pieces occurs.
inline Rule avoids(std::string name, std::vector<Avoided> pieces) {
  return {std::move(name), [pieces](const CatalogueText& t) -> std::string {
            for (const auto& a : pieces) {
              if (contains(t.text, a.piece) && !keyIn(a.except, t.key)) return "holds \"" + a.piece + "\": " + a.why;
            }
            return {};
          }};
}

// ---------------------------------------------------------------------------
// Keys that read as in English.

// A key whose text may read exactly as in English, and why.
struct SameAsEnglish {
  MessageKey key;
  const char* reason;
};

// What breaks "a key reads as in English exactly when `allowed` lists it": a
// key whose every text (its constant text, or every part of its function)
// equals the English one and that is not listed, and a listed key that does
// not read as English.
inline std::vector<std::string> sameAsEnglishMismatches(std::string_view code, std::span<const SameAsEnglish> allowed) {
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {"no catalogue " + std::string(code)};
  std::map<MessageKey, bool> asEnglish;  // key -> every text equals English
  std::map<MessageKey, std::string> shown;
  for (const auto& t : textsOf(*catalogue)) {
    const auto [it, fresh] = asEnglish.try_emplace(t.key, true);
    it->second = it->second && t.text == t.english;
    if (fresh) shown[t.key] = std::string(t.text);
  }
  std::vector<std::string> problems;
  const auto listed = [&](MessageKey key) {
    return std::any_of(allowed.begin(), allowed.end(), [key](const SameAsEnglish& a) { return a.key == key; });
  };
  for (const auto& [key, same] : asEnglish) {
    const std::string name(keyName(key));
    if (same && !listed(key)) problems.push_back(name + " still reads as in English: \"" + shown[key] + "\"");
    if (!same && listed(key)) problems.push_back(name + " is listed as English but reads \"" + shown[key] + "\"");
  }
  for (const auto& a : allowed) {
    if (!asEnglish.contains(a.key)) problems.push_back(std::string(keyName(a.key)) + " has no text");
  }
  return problems;
}

}  // namespace quibs::writing_rules_ko_zh
