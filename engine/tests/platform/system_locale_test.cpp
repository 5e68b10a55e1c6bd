#include "engine/platform/system_locale.h"

#include <gtest/gtest.h>

#include "scoped_env.h"

namespace engine {
namespace {

using quibs::testing::ScopedEnv;

TEST(SystemLocaleTest, LocaleNames) {
  struct Case {
    const char* name;
    SystemLocale expected;
  };
  const std::vector<Case> cases = {
      {"de_DE.UTF-8", {"de", "DE"}},
      {"pt_BR", {"pt", "BR"}},
      {"pt-br", {"pt", "BR"}},
      {"sr_RS@latin", {"sr", "RS"}},
      {"sv", {"sv", ""}},
      {"fil_PH.UTF-8", {"fil", "PH"}},
      {"es_419", {"es", "419"}},
      {"iw_IL", {"he", "IL"}},
      {"in", {"id", ""}},
      {"C", {"en", ""}},
      {"C.UTF-8", {"en", ""}},
      {"POSIX", {"en", ""}},
      {"", {"en", ""}},
      {"1234", {"en", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(localeFromName(c.name), c.expected) << c.name;
}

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
