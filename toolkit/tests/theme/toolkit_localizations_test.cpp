// The toolkit's own texts: by language code, and from the scope above a
// view, following a change of its locale.
#include "toolkit/l10n/toolkit_localizations.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/builder.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

TEST(ToolkitLocalizationsTest, CloseTooltipByLanguage) {
  struct Case {
    const char* language;
    const char* close;
  };
  // Each case pairs a language code with its close tooltip. The last three codes (unknown, empty,
  // and upper-case EN) all get the English text.
  const Case cases[] = {
      {"en", "Close"},
      {"de", "Schließen"},
      {"ar", "إغلاق"},
      {"ja", "閉じる"},
      {"zh", "关闭"},
      {"uk", "Закрити"},
      {"ru", "Закрыть"},
      {"pt", "Fechar"},
      // No texts of its own, or no language: English.
      {"xx", "Close"},
      {"", "Close"},
      {"EN", "Close"},
  };
  for (const auto& c : cases) {
    // The code is streamed into the failure message, so a failing row names its language.
    EXPECT_EQ(ToolkitLocalizations::forLanguage(c.language).closeButtonTooltip, c.close) << c.language;
  }
}

TEST(ToolkitLocalizationsTest, EveryLanguageHasItsOwnCloseText) {
  // Each listed language must return its own table with a non-empty text that differs from
  // English. This catches a language that quietly falls back.
  const char* languages[] = {"ar", "de", "es", "fr", "hi", "it", "ja", "ko", "pl", "pt", "ru", "tr", "uk", "zh"};
  const auto english = ToolkitLocalizations::forLanguage("en").closeButtonTooltip;
  for (const char* language : languages) {
    const auto& texts = ToolkitLocalizations::forLanguage(language);
    EXPECT_EQ(texts.languageCode, language);
    EXPECT_FALSE(texts.closeButtonTooltip.empty()) << language;
    EXPECT_NE(texts.closeButtonTooltip, english) << language;
  }
}

// Shows the close tooltip of the scope above it.
ViewRef closeText() {
  // The builder reads the scope when it builds, so the text it shows reflects the Localizations
  // above it at that time.
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    return Text{.text = std::string(ToolkitLocalizations::of(context).closeButtonTooltip)};
  }};
}

TEST(ToolkitLocalizationsTest, WithoutAScopeTheTextsAreEnglish) {
  ViewTester tester;
  // With no Localizations ancestor, the close text is English.
  tester.pumpView(closeText());
  EXPECT_TRUE(tester.exists(find::text("Close")));
}

TEST(ToolkitLocalizationsTest, FollowsTheLocaleOfTheScope) {
  ViewTester tester;
  auto scoped = [](Locale locale) { return Localizations{.locale = std::move(locale), .child = closeText()}; };
  tester.pumpView(scoped({.languageCode = "de"}));
  // The extra pump gives the scope a frame after the view is set, before the text is checked.
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Schließen")));

  // A country code beside a known language still picks that language's texts, and the old German
  // text must be gone.
  tester.pumpView(scoped({.languageCode = "pt", .countryCode = "BR"}));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Fechar")));
  EXPECT_FALSE(tester.exists(find::text("Schließen")));
}

}  // namespace
}  // namespace toolkit
