// Linux reads the locale from the environment, as gettext does.
#include "engine/platform/system_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scoped_env.h"

namespace engine {
namespace {

using quibs::testing::ScopedEnv;

// The order of precedence is LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE's first entry wins over
// LANG, except in a C locale, which gives English, as does having nothing set.
TEST(SystemLocaleTest, EnvironmentPrecedence) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, "fr"},
      {"ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, "ru"},
      {nullptr, nullptr, "de_DE.UTF-8", "uk:en", "uk"},
      {nullptr, nullptr, "C.UTF-8", "uk:en", "en"},  // LANGUAGE is ignored in the C locale
      {nullptr, nullptr, nullptr, nullptr, "en"},
  };
  // opt turns a null pointer into nullopt, which makes ScopedEnv remove the variable.
  auto opt = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", opt(c.all));
    ScopedEnv messages("LC_MESSAGES", opt(c.messages));
    ScopedEnv lang("LANG", opt(c.lang));
    ScopedEnv language("LANGUAGE", opt(c.language));
    EXPECT_EQ(systemLocale().languageCode, c.expected);
  }
}

}  // namespace
}  // namespace engine
