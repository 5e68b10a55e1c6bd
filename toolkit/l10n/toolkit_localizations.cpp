#include "toolkit/l10n/toolkit_localizations.h"

#include <array>

#include "toolkit/l10n/localizations.h"

namespace toolkit {
namespace {

// English first: it is the fallback.
constexpr std::array<ToolkitLocalizations, 15> kTexts{{
    {.languageCode = "en", .closeButtonTooltip = "Close"},
    {.languageCode = "ar", .closeButtonTooltip = "إغلاق"},
    {.languageCode = "de", .closeButtonTooltip = "Schließen"},
    {.languageCode = "es", .closeButtonTooltip = "Cerrar"},
    {.languageCode = "fr", .closeButtonTooltip = "Fermer"},
    {.languageCode = "hi", .closeButtonTooltip = "बंद करें"},
    {.languageCode = "it", .closeButtonTooltip = "Chiudi"},
    {.languageCode = "ja", .closeButtonTooltip = "閉じる"},
    {.languageCode = "ko", .closeButtonTooltip = "닫기"},
    {.languageCode = "pl", .closeButtonTooltip = "Zamknij"},
    {.languageCode = "pt", .closeButtonTooltip = "Fechar"},
    {.languageCode = "ru", .closeButtonTooltip = "Закрыть"},
    {.languageCode = "tr", .closeButtonTooltip = "Kapat"},
    {.languageCode = "uk", .closeButtonTooltip = "Закрити"},
    {.languageCode = "zh", .closeButtonTooltip = "关闭"},
}};

}  // namespace

const ToolkitLocalizations& ToolkitLocalizations::forLanguage(std::string_view languageCode) {
  for (const auto& texts : kTexts) {
    if (texts.languageCode == languageCode) return texts;
  }
  return kTexts.front();
}

const ToolkitLocalizations& ToolkitLocalizations::of(BuildContext& context) {
  const auto locale = Localizations::localeOf(context);
  return forLanguage(locale ? std::string_view(locale->languageCode) : std::string_view());
}

}  // namespace toolkit
