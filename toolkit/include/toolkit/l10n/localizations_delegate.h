// toolkit::LocalizationsDelegate<T>: tells the localization scope whether it
// has a T for a locale and loads it.
//
// A delegate may complete load() at once (a completed future); the scope
// then shows the new texts in the same frame. shouldReload(old) is asked
// when a new delegate replaces an old one of the same type for the same
// locale.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/async/future.h"
#include "toolkit/l10n/locale.h"

namespace toolkit {

class LocalizationsDelegateBase {
 public:
  virtual ~LocalizationsDelegateBase() = default;

  // The type of what it loads (the key of lookups).
  virtual std::type_index type() const = 0;
  virtual bool isSupported(const Locale& locale) const = 0;
  [[nodiscard]] virtual engine::Future<std::shared_ptr<const void>> loadAny(const Locale& locale) const = 0;
  virtual bool shouldReloadAny(const LocalizationsDelegateBase& old) const = 0;
};

template <class T>
class LocalizationsDelegate : public LocalizationsDelegateBase {
 public:
  [[nodiscard]] virtual engine::Future<T> load(const Locale& locale) const = 0;
  virtual bool shouldReload(const LocalizationsDelegate<T>& old) const {
    (void)old;
    return false;
  }

  std::type_index type() const final { return typeid(T); }

  engine::Future<std::shared_ptr<const void>> loadAny(const Locale& locale) const final {
    engine::Future<T> loading = load(locale);
    // A result that is already there is handed on at once.
    if (loading.isCompleted()) {
      if (auto error = loading.error()) return engine::Future<std::shared_ptr<const void>>::failed(error);
      return engine::Future<std::shared_ptr<const void>>::ready(
          std::shared_ptr<const void>(std::make_shared<const T>(loading.value())));
    }
    return wrap(std::move(loading));
  }

  bool shouldReloadAny(const LocalizationsDelegateBase& old) const final {
    const auto* same = dynamic_cast<const LocalizationsDelegate<T>*>(&old);
    return !same || shouldReload(*same);
  }

 private:
  static engine::Future<std::shared_ptr<const void>> wrap(engine::Future<T> loading) {
    co_return std::shared_ptr<const void>(std::make_shared<const T>(co_await loading));
  }
};

}  // namespace toolkit
