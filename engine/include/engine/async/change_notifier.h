// engine::ChangeNotifier: synchronous change listeners.
//
// Listeners run inside notifyListeners(), in the order they were added. A
// listener may add or remove listeners (a removed one is not called again in
// the same round, an added one only from the next) and may destroy the
// notifier.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/export.h"

namespace engine {

using ListenerId = std::uint64_t;

class ENGINE_API ChangeNotifier {
 public:
  ChangeNotifier();
  virtual ~ChangeNotifier();
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  [[nodiscard]] ListenerId addListener(std::function<void()> listener);
  // Unknown ids are ignored.
  void removeListener(ListenerId id);
  bool hasListeners() const;

  void notifyListeners();

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
