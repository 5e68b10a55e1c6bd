/*
 * Checks languageDisplayName, which names a language code in a given display language. One test
 * walks every pair of the interface languages and requires a non-empty name that is distinct
 * within each display language. The table of cases then fixes sample names and the edge rules for
 * display names with a region, display languages outside the table and codes outside it.
 */
#include "services/intl/language_names.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace quibs::intl {
namespace {

// The distinctness check compares its set size against this count, so the list and the array size
// must match.
constexpr std::array<const char*, 15> kInterface = {"en", "ar", "de", "es", "fr", "hi", "it", "ja",
                                                    "ko", "pl", "pt", "ru", "tr", "uk", "zh"};

TEST(LanguageNamesTest, EveryInterfaceLanguageIsNamedInEveryInterfaceLanguage) {
  for (const char* display : kInterface) {
    std::set<std::string> names;
    for (const char* code : kInterface) {
      const std::string name(languageDisplayName(code, display));
      EXPECT_FALSE(name.empty()) << code << " in " << display;
      names.insert(name);
    }
    // A set drops duplicates, so a smaller size means two codes share a name.
    EXPECT_EQ(names.size(), kInterface.size()) << "two languages share a name in " << display;
  }
}

struct NameCase {
  const char* code;
  const char* display;
  const char* name;
};

// Names each case by code and display language in failure output.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.code << " in " << c.display; }

class LanguageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LanguageNameTest, NamesAsTheDisplayLanguageWritesThem) {
  EXPECT_EQ(languageDisplayName(GetParam().code, GetParam().display), GetParam().name);
}

// A code is matched as written, so EN in upper case finds no name, while the display language is
// reduced to its lower-case language code.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageNameTest,
                         ::testing::Values(NameCase{"de", "en", "German"},
                                           // Each language's own name, in its own case.
                                           NameCase{"de", "de", "Deutsch"}, NameCase{"fr", "fr", "français"},
                                           NameCase{"ru", "ru", "русский"}, NameCase{"ja", "ja", "日本語"},
                                           NameCase{"zh", "zh", "中文"}, NameCase{"en", "fr", "anglais"},
                                           NameCase{"tr", "tr", "Türkçe"},
                                           // The display language read as its language code.
                                           NameCase{"es", "pt_BR", "espanhol"}, NameCase{"es", "PT-br", "espanhol"},
                                           // A display language outside the table: English.
                                           NameCase{"ko", "sv", "Korean"}, NameCase{"ko", "", "Korean"},
                                           // A code outside the table: no name.
                                           NameCase{"nl", "en", ""}, NameCase{"id", "en", ""}, NameCase{"", "en", ""},
                                           NameCase{"EN", "en", ""}));

}  // namespace
}  // namespace quibs::intl
