// engine::Observable<T>: a value with change listeners; the state that views
// rebuild from.
#pragma once

#include <utility>

#include "engine/async/change_notifier.h"

namespace engine {

enum class Notify {
  onChange,  // only when the new value differs from the old one
  always,    // even when equal
};

template <class T>
class Observable : public ChangeNotifier {
 public:
  explicit Observable(T initial = T()) : value_(std::move(initial)) {}

  const T& value() const { return value_; }

  // Stores `value` and notifies listeners when it changed (or always).
  void set(T value, Notify notify = Notify::onChange) {
    if (notify == Notify::onChange && value_ == value) return;
    value_ = std::move(value);
    notifyListeners();
  }

 private:
  T value_;
};

}  // namespace engine
