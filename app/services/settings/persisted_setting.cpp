/*
 * Provides the codecs for plain types. Each is a pair of lambdas that forward to the Preferences
 * getter or setter of the matching type under the given key.
 */
#include "services/settings/persisted_setting.h"

namespace quibs {

// An empty result from the getter makes PersistedSetting::load take the fallback.
SettingCodec<bool> boolCodec() {
  return {.read = [](const engine::Preferences& store, std::string_view key) { return store.getBool(key); },
          .write = [](engine::Preferences& store, std::string_view key,
                      const bool& value) { return store.setBool(key, value); }};
}

SettingCodec<double> doubleCodec() {
  return {.read = [](const engine::Preferences& store, std::string_view key) { return store.getDouble(key); },
          .write = [](engine::Preferences& store, std::string_view key,
                      const double& value) { return store.setDouble(key, value); }};
}

// LanguageController uses this codec. Any stored text counts as a value, the empty one too.
SettingCodec<std::string> textCodec() {
  return {.read = [](const engine::Preferences& store, std::string_view key) { return store.getString(key); },
          .write = [](engine::Preferences& store, std::string_view key,
                      const std::string& value) { return store.setString(key, value); }};
}

}  // namespace quibs
