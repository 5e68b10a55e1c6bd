/*
 * Checks the helpers that derive the forms of a locale name and pick the first form that exists.
 * The first table gives each name its canonical, language and alias forms. The second runs
 * verifiedLocale against a small set of known codes, so the chosen result shows which candidate
 * form was tried first and found.
 */
#include "services/intl/locale_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quibs::intl {
namespace {

struct NameForms {
  const char* name;
  const char* canonical;
  const char* language;
  const char* alias;
};

void PrintTo(const NameForms& c, std::ostream* os) { *os << c.name; }

class LocaleNameFormsTest : public testing::TestWithParam<NameForms> {};

TEST_P(LocaleNameFormsTest, Forms) {
  const auto& f = GetParam();
  // The canonical form swaps hyphens for underscores and upper-cases the region, as pt-br to
  // pt_BR, but leaves a language written in capitals alone.
  EXPECT_EQ(canonicalizedLocale(f.name), f.canonical) << f.name;
  // The language is the part before the first separator; EN becomes en while ENGLISH stays as
  // given.
  EXPECT_EQ(shortLocale(f.name), f.language) << f.name;
  // Only bare names have aliases, in both directions for iw and he; any other name is its own
  // alias.
  EXPECT_EQ(aliasLocale(f.name), f.alias) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleNameFormsTest,
    testing::Values(NameForms{"en", "en", "en", "en"}, NameForms{"EN", "EN", "en", "EN"},
                    NameForms{"pt_BR", "pt_BR", "pt", "pt_BR"}, NameForms{"pt-br", "pt_BR", "pt", "pt-br"},
                    NameForms{"pt-BR", "pt_BR", "pt", "pt-BR"}, NameForms{"zh_Hans", "zh_Hans", "zh", "zh_Hans"},
                    NameForms{"zh_Hans_CN", "zh_Hans_CN", "zh", "zh_Hans_CN"},
                    NameForms{"fil_PH", "fil_PH", "fil", "fil_PH"}, NameForms{"de-at", "de_AT", "de", "de-at"},
                    NameForms{"iw", "iw", "iw", "he"}, NameForms{"he", "he", "he", "iw"},
                    NameForms{"fil", "fil", "fil", "tl"}, NameForms{"in", "in", "in", "id"},
                    NameForms{"nb", "nb", "nb", "no"}, NameForms{"ENGLISH", "ENGLISH", "ENGLISH", "ENGLISH"},
                    NameForms{"x", "x", "x", "x"}));

struct Verification {
  const char* name;
  std::optional<std::string> expected;
};

void PrintTo(const Verification& c, std::ostream* os) { *os << c.name; }

class VerifiedLocaleTest : public testing::TestWithParam<Verification> {};

// Names known to the test: the catalogue codes of a few languages.
bool known(std::string_view name) {
  // Static so the set is built once; the transparent comparator allows lookup by string_view.
  static const std::set<std::string, std::less<>> names{"en", "pt", "de", "he", "zh"};
  return names.find(name) != names.end();
}

TEST_P(VerifiedLocaleTest, FirstCandidateThatExists) {
  // EN resolves through its language form, and iw or iw_IL through the alias he; a name with no
  // known form gives nullopt.
  EXPECT_EQ(verifiedLocale(GetParam().name, known), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VerifiedLocaleTest,
                         testing::Values(Verification{"en", "en"}, Verification{"EN", "en"},
                                         Verification{"en_US", "en"}, Verification{"pt_BR", "pt"},
                                         Verification{"pt-BR", "pt"}, Verification{"zh_Hans_CN", "zh"},
                                         Verification{"iw", "he"}, Verification{"iw_IL", "he"},
                                         Verification{"xx", std::nullopt}, Verification{"", std::nullopt}));

TEST(VerifiedLocale, FallbackIsTheLastCandidate) {
  const auto withFallback = [](std::string_view name) { return name == "fallback"; };
  // When no form of xx is known, a name tried after all of them is returned.
  EXPECT_EQ(verifiedLocale("xx", withFallback), "fallback");
}

}  // namespace
}  // namespace quibs::intl
