#include "services/settings/language_controller.h"

#include <utility>

#include "engine/platform/system_locale.h"
#include "services/intl/locale.h"

namespace quibs {
namespace {

std::string systemLanguage() {
  // The locale type holds codes in their current form ("iw" reads as "he").
  return intl::Locale(engine::systemLocale().languageCode).languageCode();
}

}  // namespace

LanguageController::LanguageController(PreferencesSource preferences)
    : language(std::move(preferences), kPreferenceKey, systemLanguage, textCodec()) {}

}  // namespace quibs
