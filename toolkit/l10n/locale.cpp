/*
 * Formats a locale as language, script and country joined by underscores, skipping absent or empty
 * parts. It also works out the text direction. A script code that is present and non-empty decides
 * the direction. Otherwise the language is checked, ignoring case, against a fixed list of
 * right-to-left languages.
 */
#include "toolkit/l10n/locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace toolkit {

std::string Locale::toString() const {
  std::string out = languageCode;
  // Example: language en with country US and no script gives en_US.
  if (scriptCode && !scriptCode->empty()) out += "_" + *scriptCode;
  if (countryCode && !countryCode->empty()) out += "_" + *countryCode;
  return out;
}

engine::TextDirection Locale::textDirection() const {
  static constexpr std::array<std::string_view, 11> rtl = {"ar", "fa", "he", "iw", "ps", "sd",
                                                           "ug", "ur", "yi", "dv", "ckb"};
  // Codes arrive as the platform spells them ("AR", "arab").
  auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  };
  if (scriptCode) {
    const std::string script = lower(*scriptCode);
    if (script == "arab" || script == "hebr" || script == "thaa" || script == "syrc" || script == "nkoo") {
      return engine::TextDirection::rtl;
    }
    // A right-to-left language written in another script runs left to right.
    if (!script.empty()) return engine::TextDirection::ltr;
  }
  // An empty script counts as no script and falls through to this language check.
  const std::string language = lower(languageCode);
  const bool right = std::find(rtl.begin(), rtl.end(), std::string_view(language)) != rtl.end();
  return right ? engine::TextDirection::rtl : engine::TextDirection::ltr;
}

}  // namespace toolkit
