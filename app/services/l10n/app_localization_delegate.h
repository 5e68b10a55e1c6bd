// AppLocalizationDelegate: what the localization scope asks about S: which
// locales the app supports and how to load S for one.
#pragma once

#include <array>

#include "engine/async/future.h"
#include "services/intl/locale.h"
#include "services/l10n/s.h"
#include "toolkit/l10n/locale.h"
#include "toolkit/l10n/localizations_delegate.h"

namespace quibs {

// The localization scope's delegate for S.
class AppLocalizationDelegate final : public toolkit::LocalizationsDelegate<S> {
 public:
  // The fifteen interface languages as bare language codes, English first
  // (the fallback when an asked-for language is none of them), then the
  // others by code. Also the interface-language picker's list.
  [[nodiscard]] static const std::array<intl::Locale, 15>& supportedLocales();

  // Whether the language of `locale` is one of supportedLocales(); script
  // and country are ignored ("pt_BR" and "zh_Hant" are supported, "sv" and
  // "he" are not).
  [[nodiscard]] bool isSupported(const intl::Locale& locale) const;
  [[nodiscard]] bool isSupported(const toolkit::Locale& locale) const override;

  // S::load(locale).
  [[nodiscard]] engine::Future<S> load(const intl::Locale& locale) const;
  [[nodiscard]] engine::Future<S> load(const toolkit::Locale& locale) const override;

  // Always false: only a change of locale loads S again.
  [[nodiscard]] bool shouldReload(const toolkit::LocalizationsDelegate<S>& old) const override;

  // The message library's form of a locale the scope asks for.
  [[nodiscard]] static intl::Locale toIntlLocale(const toolkit::Locale& locale);
};

}  // namespace quibs
