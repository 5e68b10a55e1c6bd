// The texts the seeded data is made of.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quibs_service::seed_words {

struct Person {
  std::string_view username, displayName, description, website, lang;
};
struct LanguageTexts {
  std::string_view lang;
  std::array<std::string_view, 3> titles;
  std::array<std::string_view, 3> lines;  // transcript lines
};
// A station the seeded data starts with.
struct StationSeed {
  std::string_view name;
  int owner;  // index into people()
  bool isPublic;
  std::string_view lang;  // empty: every language
};

const std::vector<Person>& people();  // people()[0] is the demo account
const std::vector<std::string_view>& tagTitles();
const std::vector<std::string_view>& adjectives();
const std::vector<std::string_view>& nouns();
const std::vector<std::string_view>& descriptions();
const std::vector<std::string_view>& englishLines();
const std::vector<LanguageTexts>& otherLanguages();
const std::vector<std::string_view>& comments();
const std::vector<StationSeed>& stations();
const std::vector<std::string_view>& cities();

}  // namespace quibs_service::seed_words
