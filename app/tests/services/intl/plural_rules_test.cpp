/*
 * Checks which plural category pluralCategory picks for a count in a locale. The first
 * parameterized suite runs each language over the same fourteen counts. It compares the results
 * with a string of category letters, one letter per count, which categoryOf turns into categories.
 * The second suite covers single edge cases: rounded fractions, whole-valued reals, signs,
 * infinity and NaN, and longer, differently cased or unknown locale names. A last test requires a
 * count that is not a number to throw engine::Error.
 */
#include "services/intl/plural_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/error.h"

namespace quibs::intl {
namespace {

// Categories by letter: Z zero, O one, T two, F few, M many, X other.
PluralCategory categoryOf(char letter) {
  // Any letter other than the five listed, 'X' included, maps to other. A mistyped letter in an
  // expected string therefore reads as other instead of failing on its own.
  switch (letter) {
    case 'Z':
      return PluralCategory::zero;
    case 'O':
      return PluralCategory::one;
    case 'T':
      return PluralCategory::two;
    case 'F':
      return PluralCategory::few;
    case 'M':
      return PluralCategory::many;
    default:
      return PluralCategory::other;
  }
}

const std::vector<engine::Value>& counts() {
  // The order here is the column order of the header comment above the instantiation. Every
  // expected string has one letter per entry. Adding, removing or reordering a count means
  // rewriting every string, and the length check in the test catches a missed one. 1.5 is the only
  // fraction, and 1000000 is the column where es, fr, it and pt give many.
  static const std::vector<engine::Value> values{0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111, 1000000, 1.5};
  return values;
}

struct LanguageCase {
  const char* locale;
  // Letter i is the category expected for counts()[i]. For example, "ar" starts with Z, so
  // pluralCategory("ar", 0) must be zero.
  const char* expected;  // one letter per count above
};

// gtest uses this to print the parameter as its locale in failure messages instead of dumping the
// struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.locale; }

class PluralCategoryTest : public testing::TestWithParam<LanguageCase> {};

// Worked row for "ru" ("MOFFMMMOFMOMMX"): 21 and 101 give one, 22 gives few, 11, 12 and 111 give
// many, and 1.5 gives other.
TEST_P(PluralCategoryTest, MatchesTheTableOfItsLanguage) {
  const auto& [locale, expected] = GetParam();
  // This uses ASSERT rather than EXPECT, so a string shorter than counts() stops the test before
  // expected[i] reads past its end.
  ASSERT_EQ(std::string(expected).size(), counts().size());
  for (std::size_t i = 0; i < counts().size(); ++i) {
    EXPECT_EQ(pluralCategory(locale, counts()[i]), categoryOf(expected[i])) << locale << " at " << counts()[i].toText();
  }
}

//                                 0 1 2 3 5 11 12 21 22 25 101 111 1e6 1.5
INSTANTIATE_TEST_SUITE_P(AllLanguages, PluralCategoryTest,
                         testing::Values(LanguageCase{"ar", "ZOTFFMMMMMXMXX"}, LanguageCase{"de", "XOXXXXXXXXXXXX"},
                                         LanguageCase{"en", "XOXXXXXXXXXXXX"}, LanguageCase{"es", "XOXXXXXXXXXXMX"},
                                         LanguageCase{"fr", "OOXXXXXXXXXXMX"}, LanguageCase{"hi", "OOXXXXXXXXXXXX"},
                                         LanguageCase{"it", "XOXXXXXXXXXXMX"}, LanguageCase{"ja", "XXXXXXXXXXXXXX"},
                                         LanguageCase{"ko", "XXXXXXXXXXXXXX"}, LanguageCase{"pl", "MOFFMMMMFMMMMX"},
                                         LanguageCase{"pt", "OOXXXXXXXXXXMX"}, LanguageCase{"ru", "MOFFMMMOFMOMMX"},
                                         LanguageCase{"tr", "XOXXXXXXXXXXXX"}, LanguageCase{"uk", "MOFFMMMOFMOMMX"},
                                         LanguageCase{"zh", "XXXXXXXXXXXXXX"}),
                         [](const auto& info) { return std::string(info.param.locale); });

// This is a single edge case: one locale, one count and the category it must produce.
struct CountCase {
  const char* locale;
  engine::Value count;
  PluralCategory expected;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.locale << " " << c.count.toText(); }

class PluralEdgeTest : public testing::TestWithParam<CountCase> {};

TEST_P(PluralEdgeTest, Category) {
  const auto& c = GetParam();
  EXPECT_EQ(pluralCategory(c.locale, c.count), c.expected) << c.locale << " " << c.count.toText();
}

// fr 0.5 rounds away from zero to 1, which is one, and pt 1.5 rounds to 2, which is other. en and
// ru give other for 0.5 even though rounding would reach 1, so these cases confine rounding to the
// languages named. Locale names are matched case-insensitively by their language part, with either
// separator. "iw" is not mapped to "he" here and gets other.
INSTANTIATE_TEST_SUITE_P(Cases, PluralEdgeTest,
                         testing::Values(
                             // Fractions round, halves away from zero, in fr and pt (to 0 or 1) and hi (to 0).
                             CountCase{"fr", 0.5, PluralCategory::one}, CountCase{"pt", 1.4, PluralCategory::one},
                             CountCase{"pt", 1.5, PluralCategory::other}, CountCase{"hi", 0.4, PluralCategory::one},
                             CountCase{"hi", 0.5, PluralCategory::other}, CountCase{"en", 0.5, PluralCategory::other},
                             CountCase{"ru", 0.5, PluralCategory::other},
                             // A whole-valued real counts as its whole number.
                             CountCase{"ar", 2.0, PluralCategory::two}, CountCase{"pl", 22.0, PluralCategory::few},
                             CountCase{"es", 2000000.0, PluralCategory::many},
                             CountCase{"ru", 1e20, PluralCategory::many},
                             // Signs are ignored.
                             CountCase{"en", -1, PluralCategory::one}, CountCase{"ru", -21, PluralCategory::one},
                             // Infinity and NaN are no whole numbers.
                             CountCase{"fr", std::numeric_limits<double>::infinity(), PluralCategory::other},
                             CountCase{"hi", std::numeric_limits<double>::quiet_NaN(), PluralCategory::other},
                             // Longer names use the rule of their language; unknown ones have none.
                             CountCase{"en_US", 1, PluralCategory::one}, CountCase{"pt_BR", 0, PluralCategory::one},
                             CountCase{"pt-br", 0, PluralCategory::one}, CountCase{"RU", 2, PluralCategory::few},
                             CountCase{"xx", 1, PluralCategory::other}, CountCase{"iw", 1, PluralCategory::other}));

// A numeric text such as "3" is not converted, and a null Value fails the same way. The result is
// discarded because only the throw is checked.
TEST(PluralRules, CountThatIsNotANumberFails) {
  EXPECT_THROW(static_cast<void>(pluralCategory("en", "3")), engine::Error);
  EXPECT_THROW(static_cast<void>(pluralCategory("en", engine::Value())), engine::Error);
}

}  // namespace
}  // namespace quibs::intl
