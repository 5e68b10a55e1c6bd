// The language (and country) of the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/export.h"

namespace engine {

struct SystemLocale {
  std::string languageCode;  // lower case: "de", "pt", "fil"; never empty
  std::string countryCode;   // upper case: "DE", "BR"; empty when not given

  friend bool operator==(const SystemLocale&, const SystemLocale&) = default;
};

// The locale the user reads messages in. Linux: LC_ALL, else LC_MESSAGES,
// else LANG; when that is not the C locale, the first entry of LANGUAGE
// comes first. The C (and POSIX) locale, or none, reads as English.
[[nodiscard]] ENGINE_API SystemLocale systemLocale();
// Tests: the locale systemLocale() answers from now on (none: the system's).
ENGINE_API void setSystemLocaleForTesting(std::optional<SystemLocale> locale);

// A locale name as the systems write it: "de_DE.UTF-8", "sr_RS@latin",
// "pt-BR", "en". The encoding and modifier are dropped; the deprecated
// language codes in, iw, ji, jw and mo become id, he, yi, jv and ro. A name
// that is empty, "C", "POSIX" or not a language gives English without
// country.
[[nodiscard]] ENGINE_API SystemLocale localeFromName(std::string_view name);

}  // namespace engine
