#include "services/settings/language_controller.h"

#include "engine/platform/system_locale.h"
#include "engine/store/preferences.h"
#include "generated/l10n/intl/locale.h"

namespace quibs {
namespace {

std::shared_ptr<LanguageController>& slot() {
  static std::shared_ptr<LanguageController> controller;
  return controller;
}

}  // namespace

LanguageController::LanguageController() : language(systemLanguage()) {}

const std::shared_ptr<LanguageController>& LanguageController::instance() {
  auto& controller = slot();
  if (!controller) controller.reset(new LanguageController());
  return controller;
}

void LanguageController::resetForTesting() { slot().reset(); }

std::string LanguageController::systemLanguage() {
  // The locale type holds codes in their current form ("iw" reads as "he").
  return intl::Locale(engine::systemLocale().languageCode).languageCode();
}

engine::Future<void> LanguageController::init() {
  auto self = shared_from_this();
  const std::string system = systemLanguage();
  auto preferences = co_await engine::Preferences::instance();
  language.set(preferences->getString(kPreferenceKey).value_or(system));
}

engine::Future<void> LanguageController::setLanguage(std::string code) {
  auto self = shared_from_this();
  language.set(code);
  auto preferences = co_await engine::Preferences::instance();
  co_await preferences->setString(kPreferenceKey, std::move(code));
}

}  // namespace quibs
