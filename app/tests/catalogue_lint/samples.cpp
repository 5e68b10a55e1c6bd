/*
 * Builds two lists of samples for each catalogue code, each text set beside the English text of
 * the same key. `render` runs every message function for chosen arguments, and `readParts` lists
 * the constant texts and each function's template, plural forms and select cases as written. The
 * public `renderedSamples` and `partsOf` store each list in a function-local static map, so a list
 * is built once and the returned reference stays valid for the rest of the run. An unknown code
 * gives an empty list, and that empty list is stored too.
 */
#include "catalogue_lint/samples.h"

#include <map>
#include <optional>
#include <utility>

#include "services/catalogues/messages_all.h"
#include "services/catalogues/messages_en.h"

namespace quibs::catalogue_lint {

namespace {

// Counts that reach every plural form of the catalogues' languages: zero,
// one and two themselves; few and many (3, 5, 11, 100, 103); one and few
// again past twenty (21, 22); a large count; and a fraction, which takes a
// form of its own in some languages.
const std::vector<engine::Value>& pluralCounts() {
  // Twelve counts in all, so each plural message gives twelve samples; the static vector is built
  // on the first call only.
  static const std::vector<engine::Value> counts = {0, 1, 2, 3, 5, 11, 21, 22, 100, 103, 1000000, 1.5};
  return counts;
}

// The argument lists of the plain messages whose arguments the interface
// passes as numbers (the playback speed both as a fraction and as a whole
// number); `word` stands for a text argument among them.
std::map<MessageKey, std::vector<intl::MessageArgs>> numericArguments(const std::string& word) {
  // The map is rebuilt on each call because `word` is copied into the `station_meta` argument
  // list. Any plain key missing from the map is rendered with four copies of the word.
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

std::vector<Sample> render(std::string_view code, std::string_view word) {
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
    // An entry without a function is a constant text, and its English comes from `constantText`,
    // not from a lookup.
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
        // Each listed case code is rendered, and then "unlisted" is rendered to reach the path
        // taken for a code the message does not list.
        for (const auto& c : e.function->cases()) add(e.key, Origin::select, {std::string(c.code)});
        add(e.key, Origin::select, {"unlisted"});
        break;
      case intl::MessageKind::plain:
        if (const auto found = numeric.find(e.key); found != numeric.end()) {
          for (const auto& args : found->second) add(e.key, Origin::plain, args);
        } else {
          // The same word fills argument places {0} to {3}.
          add(e.key, Origin::plain, {w, w, w, w});
        }
        break;
    }
  }
  return out;
}

// Returns an empty view when English has no case with this code, which leaves `Sample::english`
// empty.
std::string_view englishCase(const intl::Message& english, std::string_view code) {
  for (const auto& c : english.cases()) {
    if (c.code == code) return c.text;
  }
  return {};
}

std::vector<Sample> readParts(std::string_view code) {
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
    // A template that is only "{form}" or "{case}" has no text of its own, so no template sample
    // is made for it.
    if (m.text() != "{form}" && m.text() != "{case}") {
      out.push_back({name, Origin::templateText, "template", std::string(m.text()), std::string(en.function->text())});
    }
    if (m.kind() == intl::MessageKind::plural) {
      const intl::PluralForms& mine = m.forms();
      const intl::PluralForms& theirs = en.function->forms();
      for (const auto& [category, form] : categories) {
        if (!(mine.*form)) continue;
        // When English lacks a category the language has (for example "few"), the English side of
        // the sample is English's "other".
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

}  // namespace

// For key "feed", detail "form one" and text "x", the result is feed(form one) "x"; a constant
// text, whose detail is empty, drops the parentheses.
std::string describe(const Sample& s) {
  std::string out = s.key;
  if (!s.detail.empty()) out += "(" + s.detail + ")";
  return out + " \"" + s.text + "\"";
}

const std::vector<Sample>& renderedSamples(std::string_view code, std::string_view word) {
  // The key is the pair (code, word), so the same catalogue rendered with another word is stored
  // as a separate list.
  static std::map<std::pair<std::string, std::string>, std::vector<Sample>> made;
  const auto key = std::make_pair(std::string(code), std::string(word));
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, render(code, word)).first;
  return found->second;
}

const std::vector<Sample>& partsOf(std::string_view code) {
  // `std::less<>` lets `find` take the string_view directly; a std::string is built only when a
  // new entry is stored.
  static std::map<std::string, std::vector<Sample>, std::less<>> made;
  auto found = made.find(code);
  if (found == made.end()) found = made.emplace(std::string(code), readParts(code)).first;
  return found->second;
}

}  // namespace quibs::catalogue_lint
