// Checks of a whole catalogue, beside the rules that judge one text at a
// time: which keys read as in English, which keys read alike, which texts
// stand word for word. Each finds the texts that break it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/samples.h"

namespace quibs::catalogue_lint {

// What a check finds wrong with one text of a catalogue; with no key, with
// the catalogue as a whole.
struct Finding {
  std::string key;     // the key's name: "feed"
  std::string detail;  // the arguments or part of a message function's text, as Sample::detail
  std::string text;
  std::string what;
};

// A check of a whole catalogue.
struct CatalogueCheck {
  std::string name;
  std::function<std::vector<Finding>()> run;
};

// "A key reads as in English exactly when `listed` names it", judged on
// `samples`: a key every sample of which equals English and that is not
// listed; a listed key that does not read as English; a listed name that is
// no key; a key without a sample. With Judged::constantTexts only the
// constant texts are judged, and only constant keys may be listed.
CatalogueCheck readsAsEnglishOnlyWhereListed(SampleSource samples, std::vector<SameAsEnglish> listed,
                                             Judged judged = Judged::everyText);

// The texts of a group of keys that are one and the same (one word for one
// notion); `text`, when not empty, is that word.
struct SameText {
  std::vector<std::string> keys;
  std::string text;
};

// "The keys of each group read alike" in catalogue `code`.
CatalogueCheck oneWordForEachNotion(std::string_view code, std::vector<SameText> groups);

// A constant text that the language's rules give word for word.
struct FixedText {
  const char* key;
  const char* text;
};

// "Each of `fixed` reads as given" in catalogue `code`.
CatalogueCheck textsAsGiven(std::string_view code, std::vector<FixedText> fixed);

}  // namespace quibs::catalogue_lint
