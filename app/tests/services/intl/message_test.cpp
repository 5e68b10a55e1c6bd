/*
 * Tests the message building blocks: choosing a select case, choosing a plural form, filling
 * numbered placeholders and formatting the message kinds. Select cases are matched exactly, then
 * by the text after the last dot, then by other. Plural forms are matched first by an exact 0, 1
 * or 2 and then by the locale's category, with fallbacks for missing forms. The last test combines
 * these through Message::format, where templates refer to the chosen text as {case} or {form}.
 */
#include "services/intl/message.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/error.h"

namespace quibs::intl {
namespace {

// Keys with a dot and a digit show that the exact text is tried before the last dotted part.
constexpr SelectCase kCases[] = {
    {"bug", "Broken"}, {"idea", "Idea"}, {"a.b", "Dotted"}, {"5", "Five"}, {"other", "Else"},
};

struct SelectCaseRow {
  engine::Value choice;
  const char* expected;
};

// Prints the choice through its text form, which is also what the selection compares.
void PrintTo(const SelectCaseRow& c, std::ostream* os) { *os << c.choice.toText(); }

class SelectChoiceTest : public testing::TestWithParam<SelectCaseRow> {};

TEST_P(SelectChoiceTest, PicksExactThenLastPartThenOther) {
  EXPECT_EQ(chooseSelect(GetParam().choice, kCases), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectChoiceTest,
                         testing::Values(SelectCaseRow{"bug", "Broken"},      // exact
                                         SelectCaseRow{"a.b", "Dotted"},      // exact, dots and all
                                         SelectCaseRow{"Kind.idea", "Idea"},  // after the last "."
                                         SelectCaseRow{"x.y.bug", "Broken"},
                                         SelectCaseRow{"idea.", "Else"},                       // empty last part
                                         SelectCaseRow{"Bug", "Else"},                         // case matters
                                         SelectCaseRow{"", "Else"}, SelectCaseRow{5, "Five"},  // a value by its text
                                         SelectCaseRow{engine::Value(), "Else"},               // missing
                                         SelectCaseRow{"unknown", "Else"}));

TEST(SelectChoice, WithoutOtherAndWithoutMatchFails) {
  constexpr SelectCase noOther[] = {{"bug", "Broken"}};
  // With neither a match nor an other case, chooseSelect throws engine::Error instead of returning
  // an empty text.
  try {
    // The result is discarded; only the throw matters.
    static_cast<void>(chooseSelect("idea", noOther));
    FAIL() << "expected a failure";
  } catch (const engine::Error& e) {
    EXPECT_EQ(e.message(), "The 'other' case must be specified");
  }
}

struct PluralRow {
  const char* locale;
  engine::Value count;
  const char* expected;
};

// Names each case by locale and count; the forms pointer is left out.
void PrintTo(const std::pair<PluralRow, const PluralForms*>& c, std::ostream* os) {
  *os << c.first.locale << " " << c.first.count.toText();
}

// Every form present, so the choice shows which category won.
constexpr PluralForms kAllForms{
    .zero = "zero", .one = "one", .two = "two", .few = "few", .many = "many", .other = "other"};
// Forms missing, so the fall-backs show.
constexpr PluralForms kFewAndOther{.few = "few", .other = "other"};
// Lacks two and few, so a count of 2 in Arabic skips straight to other.
constexpr PluralForms kOneAndOther{.one = "one", .other = "other"};

class PluralChoiceTest : public testing::TestWithParam<std::pair<PluralRow, const PluralForms*>> {};

TEST_P(PluralChoiceTest, Form) {
  const auto& [row, forms] = GetParam();
  EXPECT_EQ(choosePlural(row.count, *forms, row.locale), row.expected) << row.locale << " " << row.count.toText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluralChoiceTest,
    testing::Values(
        // Exactly 0, 1 and 2 take their own form whatever the language says.
        std::pair{PluralRow{"en", 0, "zero"}, &kAllForms}, std::pair{PluralRow{"ja", 1, "one"}, &kAllForms},
        std::pair{PluralRow{"en", 2, "two"}, &kAllForms}, std::pair{PluralRow{"en", 2.0, "two"}, &kAllForms},
        std::pair{PluralRow{"ru", 0.0, "zero"}, &kAllForms},
        // Otherwise the category decides.
        std::pair{PluralRow{"ru", 21, "one"}, &kAllForms}, std::pair{PluralRow{"ar", 102, "other"}, &kAllForms},
        // A missing two falls back to few, then other; the rest to other.
        std::pair{PluralRow{"ar", 2, "few"}, &kFewAndOther}, std::pair{PluralRow{"ar", 2, "other"}, &kOneAndOther},
        std::pair{PluralRow{"ru", 0, "other"}, &kFewAndOther}, std::pair{PluralRow{"ru", 3, "few"}, &kFewAndOther},
        std::pair{PluralRow{"ar", 0, "other"}, &kOneAndOther}, std::pair{PluralRow{"fr", 0, "one"}, &kOneAndOther},
        std::pair{PluralRow{"fr", 0.5, "one"}, &kOneAndOther},
        std::pair{PluralRow{"en", 0.5, "other"}, &kOneAndOther}));

TEST(FillTemplate, PutsEachArgumentInItsPlaceAndLeavesTheRest) {
  const struct {
    const char* text;
    std::vector<engine::Value> arguments;
    const char* expected;
  } cases[] = {
      // Each argument in its text form.
      {"{0}|{1}|{2}|{3}", {"text", 42, 1.0, 1.25}, "text|42|1.0|1.25"},
      {"{1} then {0}", {"a", "b"}, "b then a"},
      {"Replying to {0}", {""}, "Replying to "},
      // An argument's text is not read as a template.
      {"<{0}>", {"{1}{case}"}, "<{1}{case}>"},
      // Other braces stay.
      {"{x} {} {0} {", {"a"}, "{x} {} a {"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.text, c.arguments), c.expected) << c.text;
}

TEST(MessageFormat, EveryKind) {
  constexpr SelectCase status[] = {{"pending", "pending"}, {"other", "in unknown state"}};
  EXPECT_EQ(Message::plain("Play speed changed to {0}x").format({2.0}, "en"), "Play speed changed to 2.0x");
  EXPECT_EQ(Message::plural({.zero = "no quibs", .one = "{0} quib", .other = "{0} quibs"}).format({7}, "en"),
            "7 quibs");
  // Missing zero and one forms fall back to other, with {0} still filled.
  EXPECT_EQ(Message::plural({.other = "{0}y"}).format({0}, "en"), "0y");
  // The argument is matched by its last dotted part, pending.
  EXPECT_EQ(Message::select(status).format({"status.pending"}, "en"), "pending");
  // approved matches no case, so the text of other takes the place of {case}.
  EXPECT_EQ(Message::selectIn("Quib {case}!", status).format({"approved"}, "en"), "Quib in unknown state!");
  // {form} receives the chosen form, while {0} receives the count.
  EXPECT_EQ(Message::pluralIn("{0} {form} left", {.one = "minute", .other = "minutes"}).format({1}, "en"),
            "1 minute left");
  // 1.5 is not exactly one, and English puts it in other.
  EXPECT_EQ(Message::plural({.one = "{0} item", .other = "{0} items"}).format({1.5}, "en"), "1.5 items");
}

}  // namespace
}  // namespace quibs::intl
