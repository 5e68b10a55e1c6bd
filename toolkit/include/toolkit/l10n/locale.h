// toolkit::Locale: a language, with an optional script and country, as the
// localization scope is asked for it ("en", "pt_BR", "zh_Hant_TW").
#pragma once

#include <optional>
#include <string>

#include "engine/text/paragraph_style.h"

namespace toolkit {

struct Locale {
  std::string languageCode;
  std::optional<std::string> scriptCode;
  std::optional<std::string> countryCode;

  // "pt_BR", "zh_Hant_TW"; empty parts are left out.
  std::string toString() const;
  // The direction the language is written in (Arabic, Hebrew, Persian, Urdu
  // and a few more run right to left).
  engine::TextDirection textDirection() const;

  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace toolkit
