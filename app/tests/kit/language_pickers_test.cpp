/*
 * Tests the two language pickers and their helpers: the fixed interface-language list, the
 * content-language display name, a sheet that answers one interface code through a future, and a
 * sheet that edits a shared set of content codes in place. The fixture opens a one-page app at
 * /settings, opens a sheet from that page and reads rows by probe key, ordering them by their
 * on-screen top edge. Every open, search and tap is followed by pumpAndSettle, because the tree is
 * only queried after animations finish. Two parameterised suites feed search text and the rows
 * expected to remain.
 */
#include "kit/language_pickers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "support/screen_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// The expected list has "en" first and then every other code in alphabetical order.
const std::vector<std::string> kInterfaceOrder = {"en", "ar", "de", "es", "fr", "hi", "it", "ja",
                                                  "ko", "pl", "pt", "ru", "tr", "uk", "zh"};

TEST(SupportedLanguagesTest, EnglishFirstThenTheOthersByCode) {
  EXPECT_EQ(supportedLanguages(), kInterfaceOrder);
  // The test clears its own copy and then calls again, so a result of 15 shows the caller gets a
  // separate list and the shared one is untouched.
  auto mine = supportedLanguages();
  mine.clear();
  EXPECT_EQ(supportedLanguages().size(), 15u) << "a new list every time";
}

TEST(ContentLanguageNameTest, TheOwnNameOrTheCodeUpperCased) {
  // A code with a known own name gets that name, as "ru" gives "Русский". Any other code is
  // upper-cased whole, so "pt_br" gives "PT_BR", including the underscore. An empty code stays
  // empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "English"}, {"ru", "Русский"}, {"de", "Deutsch"},  {"id", "Bahasa Indonesia"},
      {"zh", "中文"},    {"nl", "NL"},      {"pt_br", "PT_BR"}, {"", ""}};
  for (const auto& [code, name] : cases) EXPECT_EQ(contentLanguageName(code), name) << code;
}

// A page to open the pickers from, in a window tall enough to lay out
// every row.
class LanguagePickerTest : public testing::ScreenTest {
 protected:
  // The window is 1600 high so all sixteen content rows are laid out. A row that is not built is
  // not found, and rows() would silently leave it out.
  static constexpr Size kTallWindow{500, 1600};

  // The window size is set before the route opens so the first layout already uses it. The route's
  // only view is the Text "page" that page() looks up to get a BuildContext.
  void openApp(Size window = kTallWindow) {
    tester.setWindowSize(window);
    openPath({GoRoute{.path = "/settings",
                      .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "page"}; }}},
             "/settings");
  }
  BuildContext& page() { return tester.findOne(find::text("page")); }

  // The future is returned before any tap, so tests can check whether it completed after each
  // step.
  engine::Future<std::optional<std::string>> pickLanguage(std::string current) {
    auto chosen = showLanguagePickerSheet(page(), std::move(current));
    tester.pumpAndSettle();
    return chosen;
  }
  engine::Future<void> pickContentLanguages() {
    // The sheet gets the shared pointer itself, so taps inside it change *selected, which the test
    // reads directly.
    auto closed = showContentLanguagesSheet(page(), selected);
    tester.pumpAndSettle();
    return closed;
  }

  // The rows shown, top to bottom, by code.
  std::vector<std::string> rows(const std::string& element, const std::vector<std::string>& codes) const {
    // Each code that has a row is paired with the row's top edge. Sorting the pairs gives the
    // visual order, and equal tops fall back to code order. Codes filtered out by a search have no
    // row and are skipped.
    std::vector<std::pair<double, std::string>> found;
    for (const std::string& code : codes) {
      const Finder row = find::byKey(probeKey(element, code));
      if (tester.exists(row)) found.emplace_back(tester.rectOf(row).top, code);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> order;
    for (auto& [top, code] : found) order.push_back(code);
    return order;
  }
  std::vector<std::string> interfaceRows() const { return rows("language_picker.row", kInterfaceOrder); }
  std::vector<std::string> contentRows() const {
    std::vector<std::string> codes = {"en", "ru", "es", "pt", "fr", "de", "it", "pl",
                                      "tr", "uk", "ar", "hi", "zh", "ja", "ko", "id"};
    // Chosen codes outside the table, such as "nl", are appended so their rows are still found.
    for (const std::string& code : *selected) {
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return rows("content_languages.row", codes);
  }
  bool checked(const std::string& element, const std::string& code) const {
    // A row counts as checked when it holds an Icon, which assumes only chosen rows draw one.
    return tester.exists(find::descendant(find::byKey(probeKey(element, code)), find::byType<Icon>()));
  }
  void search(const std::string& element, const std::string& text) {
    // A probeKey with just the element name keys the search field and not a row.
    tester.enterText(find::byKey(probeKey(element)), text);
    tester.pumpAndSettle();
  }
  void tapRow(const std::string& element, const std::string& code) {
    tester.tap(find::byKey(probeKey(element, code)));
    tester.pumpAndSettle();
  }
  bool enabled(const std::string& code) const {
    // Enabled is read from the row's TextButton, so a disabled row can still be tapped but does
    // nothing.
    return tester.viewOf<TextButton>(find::byKey(probeKey("content_languages.row", code))).enabled();
  }
  std::string counter() const { return tester.viewOf<Text>(find::byKey(probeKey("content_languages.counter"))).text; }

  // gtest builds a fresh fixture for each test, so every test starts with its own empty set.
  std::shared_ptr<LanguageCodes> selected = std::make_shared<LanguageCodes>();
};

// --- the interface-language picker -------------------------------------------

TEST_F(LanguagePickerTest, ListsTheFifteenLanguagesEnglishFirst) {
  openApp();
  auto chosen = pickLanguage("de");
  // The current code "de" stays in its place in the list and is the only row checked.
  EXPECT_EQ(interfaceRows(), kInterfaceOrder);
  EXPECT_TRUE(tester.exists(find::text("English")));
  EXPECT_TRUE(tester.exists(find::text("German")));
  EXPECT_TRUE(tester.exists(find::text("Search Language")));
  for (const std::string& code : kInterfaceOrder) EXPECT_EQ(checked("language_picker.row", code), code == "de") << code;
}

TEST_F(LanguagePickerTest, NamesTheLanguagesInTheInterfaceLanguageCapitalised) {
  // The language is set before the app opens, so the picker names the languages in French, each
  // starting with a capital.
  language = "fr";
  openApp();
  auto chosen = pickLanguage("fr");
  for (const char* name : {"Anglais", "Allemand", "Français", "Japonais", "Chinois"}) {
    EXPECT_TRUE(tester.exists(find::text(name))) << name;
  }
}

// Given this search text, the interface-language picker keeps these rows.
struct SearchCase {
  const char* name;
  std::string query;
  std::vector<std::string> rows;
};

// Only the case name is printed, so a failure names the case and not every field.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class InterfaceSearchTest : public LanguagePickerTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(InterfaceSearchTest, KeepsTheRowsWhoseNameOrCodeHoldsTheText) {
  openApp();
  auto chosen = pickLanguage("en");
  search("language_picker.search", GetParam().query);
  EXPECT_EQ(interfaceRows(), GetParam().rows);
}

// "ZH" matches the code whatever its case, and "gERm" matches "German". "ish" matches four names.
// " zh" keeps its leading space and matches nothing, because this search is not trimmed.
INSTANTIATE_TEST_SUITE_P(Queries, InterfaceSearchTest,
                         ::testing::Values(SearchCase{"code_upper_case", "ZH", {"zh"}},
                                           SearchCase{"name_part_any_case", "gERm", {"de"}},
                                           SearchCase{"name_part_many", "ish", {"en", "es", "pl", "tr"}},
                                           SearchCase{"not_trimmed", " zh", {}},
                                           SearchCase{"nothing_matches", "klingon", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tapping the current code still completes the future with that code and not with none.
TEST_F(LanguagePickerTest, ATapAnswersThatCodeAlsoTheCurrentOne) {
  openApp();
  auto other = pickLanguage("de");
  tapRow("language_picker.row", "ja");
  ASSERT_TRUE(other.isCompleted());
  EXPECT_EQ(other.value(), "ja");

  auto same = pickLanguage("de");
  tapRow("language_picker.row", "de");
  ASSERT_TRUE(same.isCompleted());
  EXPECT_EQ(same.value(), "de");
}

// Escape closes the sheet and completes the future with nullopt.
TEST_F(LanguagePickerTest, ACodeOutsideTheFifteenChecksNothingAndClosingAnswersNone) {
  openApp();
  auto chosen = pickLanguage("sv");
  for (const std::string& code : kInterfaceOrder) EXPECT_FALSE(checked("language_picker.row", code)) << code;
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  ASSERT_TRUE(chosen.isCompleted());
  EXPECT_EQ(chosen.value(), std::nullopt);
}

// The second sheet shows all 15 rows although the first one was closed with "ja" still typed.
TEST_F(LanguagePickerTest, TheSearchStartsEmptyEachTime) {
  openApp();
  auto first = pickLanguage("en");
  search("language_picker.search", "ja");
  EXPECT_EQ(interfaceRows(), std::vector<std::string>{"ja"});
  tapRow("language_picker.row", "ja");
  auto second = pickLanguage("en");
  EXPECT_EQ(interfaceRows().size(), 15u);
}

// --- the content-language picker ---------------------------------------------

TEST_F(LanguagePickerTest, WithNothingChosenTheLanguagesAreInCodeUnitOrderOfTheirNames) {
  openApp();
  auto closed = pickContentLanguages();
  // Names are compared code unit by code unit, so "Bahasa Indonesia" comes before "Deutsch", and
  // Latin-script names come before "Русский" and "中文".
  EXPECT_EQ(contentRows(), (std::vector<std::string>{"id", "de", "en", "es", "fr", "it", "pl", "pt", "tr", "ru", "uk",
                                                     "ar", "hi", "zh", "ja", "ko"}));
  EXPECT_EQ(counter(), "0/10");
  EXPECT_TRUE(tester.exists(find::text("Preferred languages")));
  EXPECT_TRUE(tester.exists(find::text("Done")));
}

TEST_F(LanguagePickerTest, ChosenLanguagesComeFirstAndATapMovesARowAtOnce) {
  *selected = {"ru", "ko", "en"};
  openApp();
  auto closed = pickContentLanguages();
  std::vector<std::string> rows = contentRows();
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
            (std::vector<std::string>{"en", "ru", "ko", "id"}));
  EXPECT_EQ(counter(), "3/10");
  EXPECT_TRUE(checked("content_languages.row", "ru"));
  EXPECT_FALSE(checked("content_languages.row", "id"));
  // The check icon is drawn in the theme's secondary colour.
  const Color ink = Theme::of(page()).colorScheme.secondary;
  EXPECT_EQ(
      tester.viewOf<Icon>(find::descendant(find::byKey(probeKey("content_languages.row", "ru")), find::byType<Icon>()))
          .color,
      ink);

  // Rows reorder as soon as the tap settles, without reopening. The set keeps tap order, while the
  // rows stay sorted by name.
  tapRow("content_languages.row", "ru");
  EXPECT_EQ(*selected, (LanguageCodes{"ko", "en"}));
  EXPECT_EQ(counter(), "2/10");
  tapRow("content_languages.row", "de");
  EXPECT_EQ(*selected, (LanguageCodes{"ko", "en", "de"})) << "kept in the order chosen";
  rows = contentRows();
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
            (std::vector<std::string>{"de", "en", "ko", "id"}));
}

// "nl" is outside the table, so its row is labelled "NL" and sorts among the chosen rows by that
// label. Once removed, it has no row at all.
TEST_F(LanguagePickerTest, AChosenCodeOutsideTheTableShowsUpperCasedAndCanBeRemoved) {
  *selected = {"nl", "fr"};
  openApp();
  auto closed = pickContentLanguages();
  std::vector<std::string> rows = contentRows();
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), (std::vector<std::string>{"fr", "nl", "id"}));
  EXPECT_TRUE(tester.exists(find::text("NL")));
  tapRow("content_languages.row", "nl");
  EXPECT_EQ(*selected, LanguageCodes{"fr"});
  EXPECT_FALSE(tester.exists(find::text("NL"))) << "not in the table and no longer chosen";
}

TEST_F(LanguagePickerTest, TenChosenDisableTheOthersUntilOneIsRemoved) {
  *selected = {"en", "ru", "es", "pt", "fr", "de", "it", "pl", "tr", "uk"};
  openApp();
  auto closed = pickContentLanguages();
  EXPECT_EQ(counter(), "10/10");
  // At ten chosen, every unchosen row is disabled but chosen rows stay enabled, so one can still
  // be removed.
  for (const char* code : {"ar", "hi", "zh", "ja", "ko", "id"}) EXPECT_FALSE(enabled(code)) << code;
  EXPECT_TRUE(enabled("en"));
  tapRow("content_languages.row", "ja");
  EXPECT_EQ(selected->size(), 10u) << "a disabled row adds nothing";

  // Removing "uk" brings the count to 9, which enables every row again, and "ja" can then fill the
  // tenth place.
  tapRow("content_languages.row", "uk");
  EXPECT_EQ(counter(), "9/10");
  for (const char* code : {"ar", "ja", "uk"}) EXPECT_TRUE(enabled(code)) << code;
  tapRow("content_languages.row", "ja");
  EXPECT_TRUE(selected->contains("ja"));
  EXPECT_EQ(counter(), "10/10");
}

TEST_F(LanguagePickerTest, MoreThanTenChosenCanOnlyBeRemovedUntilFewerThanTen) {
  *selected = {"en", "ru", "es", "pt", "fr", "de", "it", "pl", "tr", "uk", "ar", "hi"};
  openApp();
  auto closed = pickContentLanguages();
  // The counter shows 12/10 as it is. Adding stays disabled at 10 and only comes back once the
  // count is below ten.
  EXPECT_EQ(counter(), "12/10");
  EXPECT_FALSE(enabled("ja"));
  tapRow("content_languages.row", "ar");
  tapRow("content_languages.row", "hi");
  EXPECT_EQ(counter(), "10/10");
  EXPECT_FALSE(enabled("ja"));
  tapRow("content_languages.row", "uk");
  EXPECT_TRUE(enabled("ja"));
}

// Given this search text, the content-language picker keeps these rows.
class ContentSearchTest : public LanguagePickerTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ContentSearchTest, KeepsTheRowsWhoseNameOrCodeHoldsTheTrimmedText) {
  openApp();
  auto closed = pickContentLanguages();
  search("content_languages.search", GetParam().query);
  EXPECT_EQ(contentRows(), GetParam().rows);
}

// All-blank text trims to nothing and keeps every row. "  DEU " is trimmed and lower-cased to
// match "Deutsch". "РУС" shows that lower-casing covers Cyrillic. "id" matches only that row, and
// "ol" matches two names.
INSTANTIATE_TEST_SUITE_P(Queries, ContentSearchTest,
                         ::testing::Values(SearchCase{"blanks_keep_everything",
                                                      "   ",
                                                      {"id", "de", "en", "es", "fr", "it", "pl", "pt", "tr", "ru", "uk",
                                                       "ar", "hi", "zh", "ja", "ko"}},
                                           SearchCase{"trimmed_and_lower_cased", "  DEU ", {"de"}},
                                           SearchCase{"cyrillic_lower_cased", "РУС", {"ru"}},
                                           SearchCase{"code", "id", {"id"}},
                                           SearchCase{"name_part", "ol", {"es", "pl"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Done and escape both complete the future. Because taps edit the set as they happen, closing
// either way keeps what was chosen.
TEST_F(LanguagePickerTest, DoneOrAnyOtherCloseKeepsTheChoice) {
  openApp();
  auto done = pickContentLanguages();
  tapRow("content_languages.row", "de");
  tester.tap(find::text("Done"));
  tester.pumpAndSettle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(*selected, LanguageCodes{"de"});

  auto escaped = pickContentLanguages();
  tapRow("content_languages.row", "fr");
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  EXPECT_TRUE(escaped.isCompleted());
  EXPECT_EQ(*selected, (LanguageCodes{"de", "fr"})) << "no cancel restores the earlier set";
}

}  // namespace
}  // namespace quibs
