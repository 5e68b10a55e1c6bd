/*
 * Holds a fixed table of built-in toolkit strings per language code and picks one entry for a
 * context's locale. Lookup is by exact language code. The first entry, English, is the fallback
 * for unknown or absent locales. positionOf fills a per-language template whose {0} and {1}
 * placeholders may appear in either order.
 */
#include "toolkit/l10n/toolkit_localizations.h"

#include <array>

#include "toolkit/l10n/localizations.h"

namespace toolkit {
namespace {

// English first: it is the fallback.
constexpr std::array<ToolkitLocalizations, 15> kTexts{{
    {.languageCode = "en", .closeButtonTooltip = "Close", .positionOfLength = "{0} of {1}"},
    {.languageCode = "ar", .closeButtonTooltip = "إغلاق", .positionOfLength = "{0} من {1}"},
    {.languageCode = "de", .closeButtonTooltip = "Schließen", .positionOfLength = "{0} von {1}"},
    {.languageCode = "es", .closeButtonTooltip = "Cerrar", .positionOfLength = "{0} de {1}"},
    {.languageCode = "fr", .closeButtonTooltip = "Fermer", .positionOfLength = "{0} sur {1}"},
    {.languageCode = "hi", .closeButtonTooltip = "बंद करें", .positionOfLength = "{1} में से {0}"},
    {.languageCode = "it", .closeButtonTooltip = "Chiudi", .positionOfLength = "{0} di {1}"},
    {.languageCode = "ja", .closeButtonTooltip = "閉じる", .positionOfLength = "{0} / {1}"},
    {.languageCode = "ko", .closeButtonTooltip = "닫기", .positionOfLength = "{1} 중 {0}"},
    {.languageCode = "pl", .closeButtonTooltip = "Zamknij", .positionOfLength = "{0} z {1}"},
    {.languageCode = "pt", .closeButtonTooltip = "Fechar", .positionOfLength = "{0} de {1}"},
    {.languageCode = "ru", .closeButtonTooltip = "Закрыть", .positionOfLength = "{0} из {1}"},
    {.languageCode = "tr", .closeButtonTooltip = "Kapat", .positionOfLength = "{0} / {1}"},
    {.languageCode = "uk", .closeButtonTooltip = "Закрити", .positionOfLength = "{0} з {1}"},
    {.languageCode = "zh", .closeButtonTooltip = "关闭", .positionOfLength = "{0} / {1}"},
}};

}  // namespace

// Linear search with exact comparison, so a code carrying anything beyond the bare entry code does
// not match and falls back to English.
const ToolkitLocalizations& ToolkitLocalizations::forLanguage(std::string_view languageCode) {
  for (const auto& texts : kTexts) {
    if (texts.languageCode == languageCode) return texts;
  }
  return kTexts.front();
}

// Copies the template character by character, replacing each {0} with position and each {1} with
// length. For example, "{0} of {1}" with "3" and "10" gives "3 of 10", and "{1} 중 {0}" gives "10 중
// 3". Any other brace text is copied as is.
std::string ToolkitLocalizations::positionOf(std::string_view position, std::string_view length) const {
  std::string out;
  for (std::size_t i = 0; i < positionOfLength.size(); ++i) {
    const std::string_view rest = positionOfLength.substr(i);
    if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
      // rest[1] is the digit that picks the argument; i then skips the two remaining characters of
      // the placeholder.
      out += rest[1] == '0' ? position : length;
      i += 2;
    } else {
      out += positionOfLength[i];
    }
  }
  return out;
}

const ToolkitLocalizations& ToolkitLocalizations::of(BuildContext& context) {
  const auto locale = Localizations::localeOf(context);
  // Without a locale, an empty code is looked up; no table entry has an empty code, so English is
  // returned.
  return forLanguage(locale ? std::string_view(locale->languageCode) : std::string_view());
}

}  // namespace toolkit
