/*
 * Checks how localeFromName splits a name into language and region. It drops the encoding after a
 * dot and the modifier after @, upper-cases the region, and maps iw and in to he and id. C, POSIX,
 * empty and unreadable names give English.
 */
#include "engine/platform/system_locale.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemLocaleTest, LocaleNames) {
  struct Case {
    const char* name;
    SystemLocale expected;
  };
  // A hyphen separates the parts like an underscore does, and a numeric region such as 419 is
  // kept.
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

}  // namespace
}  // namespace engine
