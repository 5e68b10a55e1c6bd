// Helpers of the Spanish and Japanese writing-rule tests: every text of a
// catalogue beside the English text of the same key and part, and the text as
// code points with its argument places marked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generated/catalogues/message_key.h"
#include "generated/catalogues/message_lookup.h"
#include "generated/catalogues/messages_en.h"

namespace quibs::writing_rules_es_ja {

// One text of a catalogue: a constant text, or one part of a message
// function: its template, a plural form or a select case.
struct CatalogueText {
  MessageKey key;
  std::string part;  // empty for a constant text: "template", "form one", "case spam"
  std::string_view text;
  std::string_view english;  // the English text of the same key and part, or empty

  bool constant() const { return part.empty(); }
  std::string where() const {
    std::string w(keyName(key));
    if (!part.empty()) w += " (" + part + ")";
    return w;
  }
};

namespace detail {

inline void addForms(std::vector<CatalogueText>& out, MessageKey key, const intl::PluralForms& mine,
                     const intl::PluralForms& english) {
  const auto pick = [](const std::optional<std::string_view>& form, std::string_view other) {
    return form ? *form : other;
  };
  const std::pair<const char*, std::optional<std::string_view> intl::PluralForms::*> categories[] = {
      {"zero", &intl::PluralForms::zero}, {"one", &intl::PluralForms::one},   {"two", &intl::PluralForms::two},
      {"few", &intl::PluralForms::few},   {"many", &intl::PluralForms::many},
  };
  for (const auto& [name, member] : categories) {
    if (mine.*member)
      out.push_back({key, std::string("form ") + name, *(mine.*member), pick(english.*member, english.other)});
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

// The runs of ASCII digits written in `text`, argument places left out.
inline std::vector<std::string> digitRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (const char32_t c : codePoints(text)) {
    if (c >= U'0' && c <= U'9') {
      run += static_cast<char>(c);
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(run);
  return runs;
}

inline std::size_t lineBreaks(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A code point written as U+XXXX, for failure messages.
inline std::string spelled(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  return out;
}

}  // namespace quibs::writing_rules_es_ja
