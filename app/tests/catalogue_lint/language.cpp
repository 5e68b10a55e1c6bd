/*
 * Builds the registry of languages once, sorted by code. lint runs a language's rules over its
 * samples and its checks over its catalogue. Two helpers let tests confirm that each rule rejects
 * the breaches written for it and that every rule has one.
 */
#include "catalogue_lint/language.h"

#include <algorithm>

#include "catalogue_lint/languages/languages.h"
#include "services/catalogues/message_key.h"

namespace quibs::catalogue_lint {

const std::vector<Language>& languages() {
  // A function-local static, built on the first call and shared by later ones, so findLanguage's
  // pointers stay valid.
  static const std::vector<Language> all = [] {
    std::vector<Language> made = {arabic(), chinese(), french(),     german(),  hindi(),   italian(), japanese(),
                                  korean(), polish(),  portuguese(), russian(), spanish(), turkish(), ukrainian()};
    std::sort(made.begin(), made.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    return made;
  }();
  return all;
}

const Language* findLanguage(std::string_view code) {
  const auto& all = languages();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Language& l) { return l.code == code; });
  return found == all.end() ? nullptr : &*found;
}

std::vector<Problem> lint(const Language& language) {
  std::vector<Problem> problems;
  // Without rules the samples are not rendered at all; the catalogue checks still run.
  if (!language.rules.empty()) {
    const std::vector<Sample>& samples = language.samples();
    // The count problem is recorded, but the rules still run over whatever samples there are.
    if (samples.size() <= kMessageKeyCount) {
      problems.push_back(
          {language.code,
           "the rules' samples",
           {"", "", "", "only " + std::to_string(samples.size()) + " samples: is there such a catalogue?"}});
    }
    for (const Rule& rule : language.rules) {
      for (const Sample& s : samples) {
        std::string what = rule.violation(s);
        // A rule passes a sample by returning an empty string; anything else is its complaint.
        if (!what.empty()) problems.push_back({language.code, rule.name, {s.key, s.detail, s.text, std::move(what)}});
      }
    }
  }
  for (const CatalogueCheck& check : language.checks) {
    for (Finding& f : check.run()) problems.push_back({language.code, check.name, std::move(f)});
  }
  return problems;
}

std::string rejectionFailure(const std::vector<Rule>& rules, const Breach& b) {
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.name == b.rule; });
  if (rule == rules.end()) return "no rule \"" + b.rule + "\"";
  // Empty means the rule rejected the breach, which is the success case.
  if (!rule->violation(b.sample).empty()) return "";
  return "\"" + b.rule + "\" lets " + describe(b.sample) + " pass";
}

std::vector<std::string> rulesWithoutBreach(const std::vector<Rule>& rules, const std::vector<Breach>& breaches) {
  std::vector<std::string> missing;
  for (const Rule& r : rules) {
    const bool shown = std::any_of(breaches.begin(), breaches.end(), [&](const Breach& b) { return b.rule == r.name; });
    if (!shown) missing.push_back(r.name);
  }
  return missing;
}

}  // namespace quibs::catalogue_lint
