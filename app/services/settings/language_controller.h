// LanguageController: the interface language the user chose, as an
// observable language code, kept in the preferences under "app_language".
// The root makes one for the run and provides it (AppScope).
//
// Until a choice is stored (and until init() has read it) the value is the
// system locale's language code, which may name a language the interface has
// no catalogue for ("sv"): the interface then shows English, while the
// requests that send the language send "sv". No code is ever checked here.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "services/settings/persisted_setting.h"

namespace quibs {

class LanguageController {
 public:
  static constexpr const char* kPreferenceKey = "app_language";

  // Starts with the system's current locale.
  explicit LanguageController(PreferencesSource preferences);

  // Never empty at start; observers hear only real changes.
  PersistedSetting<std::string> language;

  // Reads the stored choice (any stored text counts, the empty one too);
  // without one the value becomes the system's language again. A failure of
  // the preferences store reaches the caller; the value then stays.
  [[nodiscard]] engine::Future<void> init() { return language.load(); }
  // Takes `code` at once, then stores it; completes when it is stored. A
  // failure of the store reaches the caller after the value has changed.
  [[nodiscard]] engine::Future<void> setLanguage(std::string code) { return language.store(std::move(code)); }
};

}  // namespace quibs
