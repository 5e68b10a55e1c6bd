/*
 * Tests AppLocalizationDelegate: its list of supported locales, a support check that looks only at
 * the language code, and loading. Loading goes through S::load, sets the intl default locale,
 * returns the loaded messages and never asks for a reload. The load test resets the Intl and S
 * test state before and after itself, because loading changes process-wide state.
 */
#include "services/l10n/app_localization_delegate.h"

#include <gtest/gtest.h>

#include <string>

#include "services/intl/intl.h"
#include "services/intl/intl_test_api.h"
#include "services/l10n/s_test_api.h"

namespace quibs {
namespace {

// Each code is appended with a trailing space, so the single comparison fixes both the set of
// languages and their order, with English first.
TEST(AppLocalizationDelegate, SupportedLocalesAreBareCodesEnglishFirst) {
  std::string codes;
  for (const auto& locale : AppLocalizationDelegate::supportedLocales()) {
    EXPECT_FALSE(locale.scriptCode().has_value());
    EXPECT_FALSE(locale.countryCode().has_value());
    codes += locale.languageCode() + " ";
  }
  EXPECT_EQ(codes, "en ar de es fr hi it ja ko pl pt ru tr uk zh ");
}

struct SupportCase {
  intl::Locale locale;
  bool supported;
};

void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.locale.toString(); }

class SupportTest : public testing::TestWithParam<SupportCase> {};

// Script and country are ignored: pt_BR and both zh variants are supported. Neither "he" nor "iw"
// is supported, although S::load names "iw" as "he".
TEST_P(SupportTest, ByLanguageOnly) {
  EXPECT_EQ(AppLocalizationDelegate().isSupported(GetParam().locale), GetParam().supported)
      << GetParam().locale.toString();
}

INSTANTIATE_TEST_SUITE_P(Locales, SupportTest,
                         testing::Values(SupportCase{intl::Locale("pt", "BR"), true},
                                         SupportCase{intl::Locale("zh", "Hant", std::nullopt), true},
                                         SupportCase{intl::Locale("zh", "Hans", "CN"), true},
                                         SupportCase{intl::Locale("en"), true}, SupportCase{intl::Locale("sv"), false},
                                         SupportCase{intl::Locale("he"), false},
                                         SupportCase{intl::Locale("iw"), false}));

TEST(AppLocalizationDelegate, LoadIsSLoadAndNeverReloads) {
  intl::IntlTestApi::reset();
  STestApi::reset();
  const AppLocalizationDelegate delegate;
  const auto loaded = delegate.load(intl::Locale("uk"));
  // The future is already complete, so value() can be read without running an event loop.
  ASSERT_TRUE(loaded.isCompleted());
  EXPECT_EQ(intl::Intl::defaultLocale(), "uk");
  EXPECT_EQ(loaded.value().display_name(), "Ім\u2019я користувача");
  // shouldReload is false even against a newly made delegate.
  EXPECT_FALSE(delegate.shouldReload(AppLocalizationDelegate()));
  intl::IntlTestApi::reset();
  STestApi::reset();
}

}  // namespace
}  // namespace quibs
