// PersistedSetting<T>: one setting of the app kept in the preferences store
// under its own key, as an observable value (observers hear only real
// changes).
//
//   PersistedSetting<bool> shuffle{preferences, "playback_shuffle", [] { return false; }, boolCodec()};
//   co_await shuffle.load();             // once, at start-up
//   listenTo(shuffle, [this] { ... });
//   unawaited(shuffle.store(true));
//
// The value is the fallback until load() has read a stored one; load() takes
// what the codec reads from the store and the fallback (asked again) when it
// reads nothing, so a stored value that is missing, of another type or not
// one the codec knows replaces an earlier value with the fallback. store()
// takes the value at once (observers run before anything is written), then
// writes it, even when it did not change, and completes once it is on disk.
// Failures of the store are not caught here: they reach the caller (store()'s
// value stays changed). UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/store/preferences.h"

namespace quibs {

// Where the app's settings are kept: the store, opened on first use (the
// engine's Preferences::instance at run time, a store of their own in tests).
using PreferencesSource = std::function<engine::Future<std::shared_ptr<engine::Preferences>>()>;

// How a T is read from and written to the store under a key.
template <class T>
struct SettingCodec {
  std::function<std::optional<T>(const engine::Preferences&, std::string_view key)> read;
  std::function<engine::Future<void>(engine::Preferences&, std::string_view key, const T&)> write;
};

SettingCodec<bool> boolCodec();
SettingCodec<double> doubleCodec();
SettingCodec<std::string> textCodec();

// An enumeration kept as the text of its name: a stored text reads as the
// value whose name it is exactly (case counts), anything else as nothing.
template <class E>
SettingCodec<E> namedCodec(std::vector<std::pair<E, std::string>> names) {
  auto shared = std::make_shared<const std::vector<std::pair<E, std::string>>>(std::move(names));
  return {.read = [shared](const engine::Preferences& store, std::string_view key) -> std::optional<E> {
            const std::optional<std::string> stored = store.getString(key);
            if (!stored) return std::nullopt;
            for (const auto& [value, name] : *shared) {
              if (name == *stored) return value;
            }
            return std::nullopt;
          },
          .write =
              [shared](engine::Preferences& store, std::string_view key, const E& value) {
                for (const auto& [known, name] : *shared) {
                  if (known == value) return store.setString(key, name);
                }
                return store.setString(key, std::string());
              }};
}

template <class T>
class PersistedSetting : public engine::Observable<T> {
 public:
  PersistedSetting(PreferencesSource preferences, std::string key, std::function<T()> fallback, SettingCodec<T> codec)
      : engine::Observable<T>(fallback()),
        preferences_(std::move(preferences)),
        key_(std::move(key)),
        fallback_(std::move(fallback)),
        codec_(std::move(codec)) {}

  const std::string& key() const { return key_; }

  // Reads the stored value (see the file comment).
  [[nodiscard]] engine::Future<void> load() {
    // Nothing of the setting is touched after it went away.
    const std::weak_ptr<const bool> alive = alive_;
    auto preferences = co_await preferences_();
    if (alive.expired()) co_return;
    this->set(codec_.read(*preferences, key_).value_or(fallback_()));
  }

  // Takes `value` at once, then writes it (see the file comment).
  [[nodiscard]] engine::Future<void> store(T value) {
    this->set(value);
    return write(preferences_, key_, codec_.write, std::move(value));
  }

 private:
  // Holds copies of what it needs, so the setting may go while it writes.
  static engine::Future<void> write(
      PreferencesSource preferences, std::string key,
      std::function<engine::Future<void>(engine::Preferences&, std::string_view, const T&)> put, T value) {
    auto store = co_await preferences();
    co_await put(*store, key, value);
  }

  PreferencesSource preferences_;
  std::string key_;
  std::function<T()> fallback_;
  SettingCodec<T> codec_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace quibs
