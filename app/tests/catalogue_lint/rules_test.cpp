// The catalogue lint's rules and report: each text of a language's breaches
// is rejected by the rule it names (a rule that lets everything pass would
// show); the languages that show every rule so still do; every catalogue but
// English has its language; and the report names the language, key and text
// of each broken rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/language.h"
#include "catalogue_lint/report.h"
#include "services/catalogues/messages_all.h"

namespace quibs::catalogue_lint {
namespace {

using testing::HasSubstr;

// One text of a language's breaches.
struct BreachCase {
  const Language* language;
  std::size_t index;

  [[nodiscard]] const Breach& breach() const { return language->breaches[index]; }
};

void PrintTo(const BreachCase& c, std::ostream* os) {
  *os << c.language->code << " " << c.breach().rule << " / " << describe(c.breach().sample);
}

std::vector<BreachCase> allBreaches() {
  std::vector<BreachCase> cases;
  for (const Language& language : languages()) {
    for (std::size_t i = 0; i < language.breaches.size(); ++i) cases.push_back({&language, i});
  }
  return cases;
}

class BreachTest : public testing::TestWithParam<BreachCase> {};

TEST_P(BreachTest, IsRejectedByItsRule) {
  const BreachCase& c = GetParam();
  EXPECT_EQ(rejectionFailure(c.language->rules, c.breach()), "");
}

INSTANTIATE_TEST_SUITE_P(Breaches, BreachTest, testing::ValuesIn(allBreaches()),
                         [](const testing::TestParamInfo<BreachCase>& info) {
                           return info.param.language->code + "_" + std::to_string(info.param.index);
                         });

// The languages whose breaches break every one of their rules, so that none
// of their rules can let everything pass unnoticed.
class EveryRuleBrokenTest : public testing::TestWithParam<std::string_view> {};

TEST_P(EveryRuleBrokenTest, ByABreach) {
  const Language* language = findLanguage(GetParam());
  ASSERT_NE(language, nullptr);
  EXPECT_THAT(rulesWithoutBreach(language->rules, language->breaches), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryRuleBrokenTest, testing::Values("ko", "pt", "tr", "zh"),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

TEST(LanguagesTest, EveryCatalogueButEnglishHasItsLanguage) {
  std::vector<std::string> expected;
  for (const std::string_view code : kCatalogueCodes) {
    if (code != "en") expected.emplace_back(code);
  }
  std::vector<std::string> codes;
  for (const Language& language : languages()) codes.push_back(language.code);
  EXPECT_EQ(codes, expected);
}

// ---------------------------------------------------------------------------
// The report.

// A language whose few samples break its rules; its check finds a fault of
// the catalogue as a whole.
Language brokenLanguage() {
  static const std::vector<Sample> samples = {
      {"done", Origin::constant, "", "Fertig", "Done"},
      {"cancel", Origin::constant, "", "Abbrechen ", "Cancel"},
      {"share_quib_text", Origin::plain, "xyz, xyz", "Hör dir \"xyz\"\nan: xyz", "Listen to \"xyz\": xyz"},
  };
  return {.code = "xx",
          .name = "Broken",
          .samples = []() -> const std::vector<Sample>& { return samples; },
          .rules = {plainSpaces("plain spaces"), lineBreaksAsEnglish("line breaks as in English")},
          .checks = {{"whole catalogue", [] {
                        return std::vector<Finding>{{"", "", "", "is missing a key"}};
                      }}}};
}

TEST(ReportTest, NamesLanguageKeyAndTextOfEachBrokenRule) {
  const Language language = brokenLanguage();
  std::ostringstream out;

  EXPECT_EQ(report({&language}, out), 4u);

  EXPECT_EQ(out.str(),
            "xx - \"\" [the rules' samples] only 3 samples: is there such a catalogue?\n"
            "xx cancel \"Abbrechen \" [plain spaces] a space at an end\n"
            "xx share_quib_text(xyz, xyz) \"Hör dir \\\"xyz\\\"\\nan: xyz\" [line breaks as in English] "
            "1 line breaks, English has 0\n"
            "xx - \"\" [whole catalogue] is missing a key\n"
            "4 problems (1 language, 2 rules, 1 catalogue check)\n");
}

TEST(ReportTest, CleanLanguagesReportNoProblem) {
  const Language* german = findLanguage("de");
  ASSERT_NE(german, nullptr);
  std::ostringstream out;

  EXPECT_EQ(report({german}, out), 0u);
  EXPECT_THAT(out.str(), testing::StartsWith("0 problems (1 language, "));
}

// The program's arguments and exit status.
struct UsageCase {
  std::vector<std::string_view> args;
  int status;
  std::string_view out;  // a part of what it writes to its output
  std::string_view err;  // a part of what it writes to its errors; "" when it writes none
};

class LintMainTest : public testing::TestWithParam<UsageCase> {};

TEST_P(LintMainTest, ExitsWithItsStatus) {
  const UsageCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream err;

  EXPECT_EQ(lintMain(c.args, out, err), c.status);

  EXPECT_THAT(out.str(), HasSubstr(std::string(c.out)));
  if (c.err.empty()) {
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_THAT(err.str(), HasSubstr(std::string(c.err)));
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, LintMainTest,
                         testing::Values(UsageCase{{"de", "fr", "de"}, 0, "0 problems (2 languages, ", ""},
                                         UsageCase{{"de", "xx"}, 2, "", "no language \"xx\""},
                                         UsageCase{{"--fast"}, 2, "", "usage: catalogue_lint"},
                                         UsageCase{{"--help"}, 0, "usage: catalogue_lint", ""}));

}  // namespace
}  // namespace quibs::catalogue_lint
