// intl::Locale: the locale the app asks for, as a language code with an
// optional script code and an optional country code.
//
// Codes are held in their current form: deprecated language codes ("iw",
// "in", "ji", "jw", "mo") and the deprecated country code "BU" read as their
// replacements ("he", "id", "yi", "jv", "ro"; "MM"), so two locales that name
// the same language compare equal.
//
// A country code can be absent or present and empty; the two differ when a
// locale name is made (see S::load).
#pragma once

#include <optional>
#include <string>

namespace quibs::intl {

class Locale {
 public:
  explicit Locale(std::string languageCode, std::optional<std::string> countryCode = std::nullopt);
  Locale(std::string languageCode, std::optional<std::string> scriptCode, std::optional<std::string> countryCode);

  const std::string& languageCode() const { return languageCode_; }
  const std::optional<std::string>& scriptCode() const { return scriptCode_; }
  const std::optional<std::string>& countryCode() const { return countryCode_; }

  // The full name: the language code, then "_" and the script code when
  // there is one, then "_" and the country code when there is one ("en",
  // "pt_BR", "zh_Hant_TW"). An empty script or country code adds nothing.
  std::string toString() const;

  friend bool operator==(const Locale&, const Locale&) = default;

 private:
  std::string languageCode_;
  std::optional<std::string> scriptCode_;
  std::optional<std::string> countryCode_;
};

}  // namespace quibs::intl
