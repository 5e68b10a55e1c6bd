#include "engine/platform/system_locale.h"
#include "platform/system_locale_internal.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

SystemLocale readSystemLocale() {
  std::string name = env("LC_ALL");
  if (name.empty()) name = env("LC_MESSAGES");
  if (name.empty()) name = env("LANG");
  const bool plainC = name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
  // Like gettext: LANGUAGE names the preferred languages, but not in the C
  // locale.
  const std::string languages = env("LANGUAGE");
  if (!plainC && !languages.empty()) {
    const std::string first = languages.substr(0, languages.find(':'));
    if (!first.empty()) return localeFromName(first);
  }
  return localeFromName(name);
}

}  // namespace engine
