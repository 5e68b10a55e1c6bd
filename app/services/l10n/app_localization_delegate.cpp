/*
 * Answers the localization scope's questions about S. The supported languages come from one static
 * list, and the toolkit-locale overloads convert to an intl::Locale before delegating to their
 * intl counterparts or to S::load.
 */
#include "services/l10n/app_localization_delegate.h"

#include <algorithm>

namespace quibs {

const std::array<intl::Locale, 15>& AppLocalizationDelegate::supportedLocales() {
  // Built once, on the first call, and then shared; each entry holds only a language code.
  static const std::array<intl::Locale, 15> locales{
      intl::Locale("en"), intl::Locale("ar"), intl::Locale("de"), intl::Locale("es"), intl::Locale("fr"),
      intl::Locale("hi"), intl::Locale("it"), intl::Locale("ja"), intl::Locale("ko"), intl::Locale("pl"),
      intl::Locale("pt"), intl::Locale("ru"), intl::Locale("tr"), intl::Locale("uk"), intl::Locale("zh"),
  };
  return locales;
}

bool AppLocalizationDelegate::isSupported(const intl::Locale& locale) const {
  // Both codes are in their current form, so "iw" has already become "he".
  const auto& supported = supportedLocales();
  // Only language codes are compared, so any script or country on `locale` is ignored.
  return std::any_of(supported.begin(), supported.end(),
                     [&](const intl::Locale& s) { return s.languageCode() == locale.languageCode(); });
}

bool AppLocalizationDelegate::isSupported(const toolkit::Locale& locale) const {
  return isSupported(toIntlLocale(locale));
}

engine::Future<S> AppLocalizationDelegate::load(const intl::Locale& locale) const { return S::load(locale); }

engine::Future<S> AppLocalizationDelegate::load(const toolkit::Locale& locale) const {
  return S::load(toIntlLocale(locale));
}

bool AppLocalizationDelegate::shouldReload(const toolkit::LocalizationsDelegate<S>& /*old*/) const { return false; }

intl::Locale AppLocalizationDelegate::toIntlLocale(const toolkit::Locale& locale) {
  // Converting through intl::Locale rewrites deprecated codes, so a toolkit "iw" is checked and
  // loaded as "he".
  return intl::Locale(locale.languageCode, locale.scriptCode, locale.countryCode);
}

}  // namespace quibs
