// AppLocalizationDelegate: what the localization scope asks about S: which
// locales the app supports and how to load S for one.
#pragma once

#include <array>

#include "engine/async/future.h"
#include "generated/l10n/intl/locale.h"
#include "generated/l10n/s.h"

namespace quibs {

class AppLocalizationDelegate {
 public:
  // The fifteen interface languages as bare language codes, English first
  // (the fallback when an asked-for language is none of them), then the
  // others by code. Also the interface-language picker's list.
  [[nodiscard]] static const std::array<intl::Locale, 15>& supportedLocales();

  // Whether the language of `locale` is one of supportedLocales(); script
  // and country are ignored ("pt_BR" and "zh_Hant" are supported, "sv" and
  // "he" are not).
  [[nodiscard]] bool isSupported(const intl::Locale& locale) const;

  // S::load(locale).
  [[nodiscard]] engine::Future<S> load(const intl::Locale& locale) const;

  // Always false: only a change of locale loads S again.
  [[nodiscard]] bool shouldReload(const AppLocalizationDelegate& old) const;
};

}  // namespace quibs
