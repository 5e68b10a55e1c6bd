/*
 * Returns the OS's locale unless a test has stored an override; passing an empty value restores
 * the OS answer.
 */
#include "engine/platform/system_locale.h"

#include <optional>

#include "platform/system_locale_internal.h"

namespace engine {
namespace {

std::optional<SystemLocale>& overrideSlot() {
  static std::optional<SystemLocale> locale;
  return locale;
}

}  // namespace

SystemLocale systemLocale() { return overrideSlot() ? *overrideSlot() : readSystemLocale(); }

void setSystemLocaleForTesting(std::optional<SystemLocale> locale) { overrideSlot() = std::move(locale); }

}  // namespace engine
