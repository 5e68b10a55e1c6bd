/*
 * Turns a POSIX-style locale name into a lower-case language code and an optional upper-case
 * country code, falling back to English.
 */
#include <algorithm>
#include <cctype>

#include "engine/platform/system_locale.h"

namespace engine {

namespace {

bool allLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Swaps a code in the table for its pair, for example "iw" becomes "he"; other codes pass through.
std::string currentLanguageCode(std::string code) {
  static constexpr std::pair<std::string_view, std::string_view> kReplaced[] = {
      {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
  };
  for (const auto& [old, now] : kReplaced) {
    if (code == old) return std::string(now);
  }
  return code;
}

}  // namespace

SystemLocale localeFromName(std::string_view name) {
  // language[_-]COUNTRY[.encoding][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  const auto split = name.find_first_of("_-");
  const std::string_view language = name.substr(0, split);
  const std::string_view country = split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
  // A language of 2 or 3 letters is required; anything else, or C/POSIX, gives "en" with no
  // country.
  if (language.size() < 2 || language.size() > 3 || !allLetters(language) || name == "C" || name == "POSIX") {
    return SystemLocale{"en", ""};
  }
  SystemLocale locale{currentLanguageCode(lower(language)), ""};
  // Two letters are upper-cased ("pt_br" gives "BR"); three digits are kept as a region ("es_419"
  // gives "419"); any other country text is dropped.
  if ((country.size() == 2 && allLetters(country)) ||
      (country.size() == 3 && std::all_of(country.begin(), country.end(), ::isdigit))) {
    locale.countryCode = upper(country);
  }
  return locale;
}

}  // namespace engine
