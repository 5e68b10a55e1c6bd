// A language as the catalogue lint knows it: its catalogue's code and name,
// the rules every text it shows follows, its checks of the catalogue as a
// whole, and the texts that break its rules (which the rules must reject);
// the registry of the languages; and the run of a language's checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/catalogue_checks.h"
#include "catalogue_lint/rules.h"
#include "catalogue_lint/samples.h"
#include "catalogue_lint/word_rules.h"

namespace quibs::catalogue_lint {

// A text that breaks the rule named `rule`, which must reject it: a rule
// that lets everything pass shows so.
struct Breach {
  // A constant text.
  Breach(std::string rule, Key key, std::string text, std::string english)
      : rule(std::move(rule)), sample{std::move(key.name), Origin::constant, "", std::move(text), std::move(english)} {}
  // A plain message rendered for `args` (written as problem reports write
  // them: "3", "xyz, 1, 2, 3").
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

// One language's catalogue and the checks it keeps to.
struct Language {
  std::string code;                    // the catalogue's code: "de"
  std::string name;                    // "German"
  SampleSource samples;                // the texts its rules judge
  std::vector<Rule> rules;             // each followed by every sample
  std::vector<CatalogueCheck> checks;  // checks of the catalogue as a whole
  std::vector<Breach> breaches;        // texts its rules must reject
};

// The languages with a catalogue besides English, by code.
const std::vector<Language>& languages();

// The language of `code`, or nullptr.
const Language* findLanguage(std::string_view code);

// A broken rule or check of a language.
struct Problem {
  std::string language;  // its code
  std::string check;     // the rule's or check's name
  Finding finding;
};

// Every problem that `language`'s rules find in its samples and its checks
// find in its catalogue, rule by rule and check by check. A language with
// rules but no more samples than keys has that problem too (every key gives
// a sample and some give more, so there is no such catalogue).
std::vector<Problem> lint(const Language& language);

// "" when the rule `b.rule` of `rules` rejects the text of `b`; else what is
// wrong: there is no such rule, or it lets the text pass.
std::string rejectionFailure(const std::vector<Rule>& rules, const Breach& b);

// The names of the rules of `rules` that no text of `breaches` breaks.
std::vector<std::string> rulesWithoutBreach(const std::vector<Rule>& rules, const std::vector<Breach>& breaches);

}  // namespace quibs::catalogue_lint
