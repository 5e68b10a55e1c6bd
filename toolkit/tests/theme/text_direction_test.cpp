// The direction that flows from the locale: which languages run right to
// left, the Directionality Localizations sets (or is told to), and what
// follows it: text aligned to its start (the right in Arabic) with its
// paragraph running right to left, and icons that mirror.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr Color kPage{0xFFFFFFFF};

// Where ink lies in a band of the last frame: the leftmost and rightmost
// columns that are not the page colour (none: -1).
std::pair<int, int> inkColumns(ViewTester& tester, Rect band) {
  const engine::Image image = tester.captureImage(kPage);
  int first = -1;
  int last = -1;
  for (int x = int(band.left); x < int(band.right); ++x) {
    for (int y = int(band.top); y < int(band.bottom); ++y) {
      const Color c = image.pixelAt(x, y);
      if (c.red() > 160 && c.green() > 160 && c.blue() > 160) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

// `child` in a 300 × 60 box at the top left under a localization scope.
ViewRef localized(Locale locale, ViewRef child, std::optional<TextDirection> direction = std::nullopt) {
  return Localizations{.locale = std::move(locale),
                       .textDirection = direction,
                       .child = Align{.alignment = Alignment::topLeft(),
                                      .child = SizedBox{.width = 300, .height = 60, .child = std::move(child)}}};
}

TEST(TextDirection, FromTheLocalesLanguageAndScript) {
  struct Case {
    Locale locale;
    TextDirection direction;
  };
  const std::vector<Case> cases = {
      {{.languageCode = "ar"}, TextDirection::rtl},
      {{.languageCode = "fa"}, TextDirection::rtl},
      {{.languageCode = "he"}, TextDirection::rtl},
      {{.languageCode = "iw"}, TextDirection::rtl},
      {{.languageCode = "ur"}, TextDirection::rtl},
      {{.languageCode = "ar", .countryCode = "EG"}, TextDirection::rtl},
      {{.languageCode = "AR"}, TextDirection::rtl},
      {{.languageCode = "pa", .scriptCode = "Arab"}, TextDirection::rtl},
      {{.languageCode = "ku", .scriptCode = "Latn"}, TextDirection::ltr},
      {{.languageCode = "en"}, TextDirection::ltr},
      {{.languageCode = "hi"}, TextDirection::ltr},
      {{.languageCode = "zh", .scriptCode = "Hant", .countryCode = "TW"}, TextDirection::ltr},
      {{.languageCode = ""}, TextDirection::ltr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.locale.textDirection(), c.direction) << c.locale.toString();
  }
}

TEST(TextDirection, LocalizationsSetsItUnlessTold) {
  struct Case {
    const char* name;
    Locale locale;
    std::optional<TextDirection> given;
    TextDirection seen;
  };
  const std::vector<Case> cases = {
      {"Arabic", {.languageCode = "ar"}, std::nullopt, TextDirection::rtl},
      {"German", {.languageCode = "de"}, std::nullopt, TextDirection::ltr},
      {"Arabic told ltr", {.languageCode = "ar"}, TextDirection::ltr, TextDirection::ltr},
      {"English told rtl", {.languageCode = "en"}, TextDirection::rtl, TextDirection::rtl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    std::optional<TextDirection> seen;
    tester.pumpView(localized(c.locale, Builder{.builder = [&seen](BuildContext& context) -> ViewRef {
                                seen = Directionality::of(context);
                                return SizedBox{};
                              }},
                              c.given));
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(TextDirection, TextAlignedToItsStartSitsAtTheRightInArabic) {
  struct Case {
    const char* name;
    Locale locale;
    std::string text;
    std::optional<TextAlign> align;
    // The ink's side: true for the right half of the box.
    bool right;
  };
  const std::vector<Case> cases = {
      {"Arabic text in Arabic", {.languageCode = "ar"}, "مرحبا بالعالم", std::nullopt, true},
      {"Latin text in Arabic", {.languageCode = "ar"}, "Hello", std::nullopt, true},
      {"end in Arabic", {.languageCode = "ar"}, "Hello", TextAlign::end, false},
      {"English", {.languageCode = "en"}, "Hello", std::nullopt, false},
      {"end in English", {.languageCode = "en"}, "Hello", TextAlign::end, true},
      {"left stays left in Arabic", {.languageCode = "ar"}, "Hello", TextAlign::left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    tester.pumpView(localized(
        c.locale,
        SizedBox{.width = 300,
                 .child = Text{.text = c.text, .style = {.color = Color(0xFF000000)}, .textAlign = c.align}}));
    const auto [first, last] = inkColumns(tester, Rect::fromLTWH(0, 0, 300, 30));
    ASSERT_GE(first, 0) << "the text drew nothing";
    if (c.right) {
      EXPECT_GT(first, 150);
      EXPECT_GE(last, 280);
    } else {
      EXPECT_LE(first, 20);
      EXPECT_LT(last, 150);
    }
  }
  // The paragraph's base direction is the locale's.
  ViewTester tester;
  tester.pumpView(localized({.languageCode = "ar"}, SizedBox{.width = 300, .child = Text{.text = "Hello"}}));
  const auto& paragraph = static_cast<RenderParagraph&>(tester.renderBoxOf(find::text("Hello"))).paragraph();
  EXPECT_EQ(paragraph.style().textDirection, TextDirection::rtl);
}

TEST(TextDirection, IconsThatMatchTheDirectionMirrorInArabic) {
  // An asymmetric glyph ("L": its stem on the left) as the icon.
  const IconData chevronLike{.codePoint = 'L', .fontFamily = "Inter", .matchTextDirection = true};
  const IconData plain{.codePoint = 'L', .fontFamily = "Inter"};
  struct Case {
    const char* name;
    Locale locale;
    IconData icon;
    // The stem (the ink's first column) on the left half of the square.
    bool stemLeft;
  };
  const std::vector<Case> cases = {
      {"English", {.languageCode = "en"}, chevronLike, true},
      {"Arabic: mirrored", {.languageCode = "ar"}, chevronLike, false},
      {"Arabic, not matching: as drawn", {.languageCode = "ar"}, plain, true},
  };
  std::vector<std::pair<int, int>> inks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    tester.pumpView(localized(c.locale, Align{.alignment = Alignment::topLeft(),
                                              .child = Icon{.icon = c.icon, .size = 48, .color = Color(0xFF000000)}}));
    const Rect square = tester.rectOf(find::byType<Icon>());
    const auto [first, last] = inkColumns(tester, square);
    ASSERT_GE(first, 0);
    // The stem is the longest column: the mirrored glyph's is at its right.
    const engine::Image image = tester.captureImage(kPage);
    auto columnInk = [&](int x) {
      int n = 0;
      for (int y = int(square.top); y < int(square.bottom); ++y) n += image.pixelAt(x, y).red() < 128 ? 1 : 0;
      return n;
    };
    int stem = first;
    for (int x = first; x <= last; ++x) {
      if (columnInk(x) > columnInk(stem)) stem = x;
    }
    EXPECT_EQ(stem < square.center().x, c.stemLeft) << "stem at " << stem;
    inks.emplace_back(first - int(square.left), last - int(square.left));
  }
  // Mirrored about the square's middle.
  EXPECT_NEAR(inks[1].first, 48 - 1 - inks[0].second, 1);
  EXPECT_NEAR(inks[1].second, 48 - 1 - inks[0].first, 1);
}

// A language chosen while the app runs: the icons already shown turn with
// the direction, as freshly built ones would.
TEST(TextDirection, IconsTurnWhenTheDirectionChangesUnderThem) {
  const IconData chevronLike{.codePoint = 'L', .fontFamily = "Inter", .matchTextDirection = true};
  ViewTester tester;
  // The ink's leftmost column, from the square's left edge.
  const auto firstInk = [&] {
    const Rect square = tester.rectOf(find::byType<Icon>());
    return inkColumns(tester, square).first - int(square.left);
  };
  const auto show = [&](const char* language) {
    tester.pumpView(localized({.languageCode = language},
                              Align{.alignment = Alignment::topLeft(),
                                    .child = Icon{.icon = chevronLike, .size = 48, .color = Color(0xFF000000)}}));
  };
  show("ar");
  const int arabic = firstInk();
  show("en");
  const int english = firstInk();
  EXPECT_NE(english, arabic) << "turned to English";
  show("ar");
  EXPECT_EQ(firstInk(), arabic) << "turned back to Arabic";
}

}  // namespace
}  // namespace toolkit
