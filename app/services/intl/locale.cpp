/*
 * Builds locales whose language and country codes are rewritten from deprecated forms to current
 * ones at construction, and renders them as underscore-joined names. Because the rewrite happens
 * once in the constructor and operator== compares the stored fields, locales made from "iw" and
 * "he" compare equal.
 */
#include "services/intl/locale.h"

#include <array>
#include <string_view>
#include <utility>

namespace quibs::intl {
namespace {

struct Replacement {
  std::string_view deprecated;
  std::string_view current;
};

constexpr std::array<Replacement, 5> kLanguageReplacements{{
    {"in", "id"},
    {"iw", "he"},
    {"ji", "yi"},
    {"jw", "jv"},
    {"mo", "ro"},
}};

constexpr std::array<Replacement, 1> kCountryReplacements{{{"BU", "MM"}}};

template <std::size_t N>
std::string currentForm(std::string code, const std::array<Replacement, N>& table) {
  for (const auto& r : table) {
    if (code == r.deprecated) return std::string(r.current);
  }
  return code;
}

}  // namespace

Locale::Locale(std::string languageCode, std::optional<std::string> countryCode)
    : Locale(std::move(languageCode), std::nullopt, std::move(countryCode)) {}

Locale::Locale(std::string languageCode, std::optional<std::string> scriptCode, std::optional<std::string> countryCode)
    : languageCode_(currentForm(std::move(languageCode), kLanguageReplacements)), scriptCode_(std::move(scriptCode)) {
  // Only a present country code is rewritten; an empty one stays present and empty, and the script
  // code is never rewritten.
  if (countryCode) countryCode_ = currentForm(std::move(*countryCode), kCountryReplacements);
}

std::string Locale::toString() const {
  std::string name = languageCode_;
  if (scriptCode_ && !scriptCode_->empty()) name += "_" + *scriptCode_;
  if (countryCode_ && !countryCode_->empty()) name += "_" + *countryCode_;
  return name;
}

}  // namespace quibs::intl
