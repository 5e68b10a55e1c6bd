#include "toolkit/l10n/locale.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace toolkit {

std::string Locale::toString() const {
  std::string out = languageCode;
  if (scriptCode && !scriptCode->empty()) out += "_" + *scriptCode;
  if (countryCode && !countryCode->empty()) out += "_" + *countryCode;
  return out;
}

engine::TextDirection Locale::textDirection() const {
  static constexpr std::array<std::string_view, 11> rtl = {"ar", "fa", "he", "iw", "ps", "sd", "ug", "ur", "yi", "dv", "ckb"};
  if (scriptCode == "Arab" || scriptCode == "Hebr") return engine::TextDirection::rtl;
  const bool right = std::find(rtl.begin(), rtl.end(), std::string_view(languageCode)) != rtl.end();
  return right ? engine::TextDirection::rtl : engine::TextDirection::ltr;
}

}  // namespace toolkit
