// The texts a catalogue shows, as the catalogue lint judges them: each beside
// the English text of the same key, and the keys that name them.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/catalogues/message_key.h"

namespace quibs::catalogue_lint {

// ---------------------------------------------------------------------------
// Keys.

// A key as a language's table names it: by its name ("feed") or as
// MessageKey.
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
// Samples.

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

// Whether a rule or check judges every text or only the constant ones.
enum class Judged { everyText, constantTexts };

// A sample as problem reports show it: `key(detail) "text"`.
std::string describe(const Sample& s);

// The texts a language's rules judge (made once, kept for the run).
using SampleSource = std::function<const std::vector<Sample>&()>;

// The word that stands for a text argument where a language gives none of
// its own: lower-case, free of digits and marks and of any letter a rule
// looks for, so that the rules judge the catalogue's own text around it.
inline constexpr std::string_view kWord = "xyz";

// Every text catalogue `code` shows, its message functions rendered: each
// constant text; each plain message with `word` for its text arguments and
// numbers where the interface passes numbers; each plural message for counts
// that reach every form; each select message for each of its case codes and
// for a code it does not list. `word` is best a lower-case word of the
// language, so that the rules judge the catalogue's own text around it.
// Made once per program run; empty when there is no such catalogue.
const std::vector<Sample>& renderedSamples(std::string_view code, std::string_view word = kWord);

// Every text of catalogue `code` as it writes it: each constant text, and
// each message function's template, plural forms and select cases with their
// argument places unfilled, beside the English part of the same name (an
// English form the language has and English lacks is English's "other").
// Made once per program run; empty when there is no such catalogue.
const std::vector<Sample>& partsOf(std::string_view code);

}  // namespace quibs::catalogue_lint
