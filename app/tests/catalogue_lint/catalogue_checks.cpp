/*
 * Implements the three whole-catalogue checks. Each public function returns a name and a closure
 * that holds its arguments by value and calls the matching helper only when run. The helpers that
 * read one catalogue find it by exact code; when it is absent they return a single finding with
 * only what set.
 */
#include "catalogue_lint/catalogue_checks.h"

#include <map>
#include <set>
#include <utility>

#include "services/catalogues/messages_all.h"

namespace quibs::catalogue_lint {

namespace {

// Empty key, detail and text mark a finding about the catalogue as a whole.
Finding noCatalogue(const std::string& code) { return {"", "", "", "no catalogue " + code}; }

std::vector<Finding> sameAsEnglishMismatches(const std::vector<Sample>& samples,
                                             const std::vector<SameAsEnglish>& listed, Judged judged) {
  std::vector<Finding> found;
  std::set<std::string> names;
  // The listed names are checked before any sample: an unknown name is reported, and so is a
  // function key when only constant texts are judged.
  for (const auto& a : listed) {
    names.insert(a.key.name);
    const auto key = keyByName(a.key.name);
    if (!key) {
      found.push_back({a.key.name, "", "", "listed, but no such key"});
    } else if (judged == Judged::constantTexts && functionNumber(*key)) {
      found.push_back({a.key.name, "", "", "listed, but not a constant key"});
    }
  }
  std::set<std::string> seen;
  std::map<std::string, bool> asEnglish;  // key -> every judged sample equals English
  std::map<std::string, std::string> shown;
  // seen takes every sample's key before the filter below, so key coverage counts function samples
  // too.
  for (const auto& s : samples) {
    seen.insert(s.key);
    if (judged == Judged::constantTexts && !s.constant()) continue;
    const auto [it, fresh] = asEnglish.try_emplace(s.key, true);
    // A key reads as English only if all its judged samples do; one differing sample turns it
    // false for good.
    it->second = it->second && s.text == s.english;
    // shown keeps the first judged text of each key for the report.
    if (fresh) shown[s.key] = s.text;
  }
  // A key with no sample leaves seen short. With 200 keys of which 198 are sampled, the finding
  // reads "198 of the 200 keys have a text".
  if (seen.size() != kMessageKeyCount) {
    found.push_back(
        {"", "", "",
         std::to_string(seen.size()) + " of the " + std::to_string(kMessageKeyCount) + " keys have a text"});
  }
  // std::map iterates in key order, so these findings come sorted by key name.
  for (const auto& [key, same] : asEnglish) {
    if (same && !names.contains(key)) found.push_back({key, "", shown[key], "reads as in English, but is not listed"});
    if (!same && names.contains(key)) found.push_back({key, "", shown[key], "listed as English, but reads otherwise"});
  }
  return found;
}

std::vector<Finding> sameTextMismatches(const std::string& code, const std::vector<SameText>& groups) {
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {noCatalogue(code)};
  std::vector<Finding> found;
  for (const auto& g : groups) {
    std::string first;
    for (const auto& name : g.keys) {
      // Each key is rendered with no arguments; a missing key is reported and does not become the
      // group's reference text.
      const auto text = catalogue->lookup(name, {}, code);
      if (!text) {
        found.push_back({name, "", "", "no such key"});
        continue;
      }
      // The first text found sets the reference that the rest of the group is compared with.
      if (first.empty()) first = *text;
      if (*text != first) found.push_back({name, "", *text, g.keys.front() + " reads \"" + first + "\""});
      if (!g.text.empty() && *text != g.text) found.push_back({name, "", *text, "should read \"" + g.text + "\""});
    }
  }
  return found;
}

std::vector<Finding> fixedTextMismatches(const std::string& code, const std::vector<FixedText>& fixed) {
  const MessageLookup* catalogue = findExact(code);
  if (catalogue == nullptr) return {noCatalogue(code)};
  std::vector<Finding> found;
  for (const auto& f : fixed) {
    const auto key = keyByName(f.key);
    // Only constant keys can be fixed, so a function key is reported as if absent.
    if (!key || functionNumber(*key)) {
      found.push_back({f.key, "", "", "no constant key"});
      continue;
    }
    // The entry's stored text is compared, not a rendering.
    const std::string_view text = catalogue->entry(*key).text;
    if (text != f.text) found.push_back({f.key, "", std::string(text), "should read \"" + std::string(f.text) + "\""});
  }
  return found;
}

}  // namespace

CatalogueCheck readsAsEnglishOnlyWhereListed(SampleSource samples, std::vector<SameAsEnglish> listed, Judged judged) {
  std::string name = listed.empty()                    ? "no key reads as in English"
                     : judged == Judged::constantTexts ? "only the listed constant texts read as in English"
                                                       : "only the listed keys read as in English";
  return {std::move(name), [samples = std::move(samples), listed = std::move(listed), judged] {
            return sameAsEnglishMismatches(samples(), listed, judged);
          }};
}

CatalogueCheck oneWordForEachNotion(std::string_view code, std::vector<SameText> groups) {
  return {"one word for each notion",
          [code = std::string(code), groups = std::move(groups)] { return sameTextMismatches(code, groups); }};
}

CatalogueCheck textsAsGiven(std::string_view code, std::vector<FixedText> fixed) {
  return {"the given texts stand as given",
          [code = std::string(code), fixed = std::move(fixed)] { return fixedTextMismatches(code, fixed); }};
}

}  // namespace quibs::catalogue_lint
