// engine::ChangeNotifier: synchronous change listeners.
//
// Listeners run inside notifyListeners(), in the order they were added. A
// listener may add or remove listeners (a removed one is not called again in
// the same round, an added one only from the next) and may destroy the
// notifier.
//
// addListener() returns a ListenerHandle that owns the registration: the
// listener stays while the handle lives and is removed when the handle is
// destroyed or reset(). Keep the handle next to what the listener touches
// (a member of the object whose `this` it captures):
//
//   engine::ListenerHandle tick_ = controller.addListener([this] { markNeedsPaint(); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/export.h"

namespace engine {

using ListenerId = std::uint64_t;

class ChangeNotifier;

// Owns one listener of a ChangeNotifier (move-only). Destroying or
// resetting it removes the listener; that is harmless when the notifier has
// died first, and allowed inside a notification round (the listener removed
// is not called again; a listener may reset its own handle).
class [[nodiscard]] ListenerHandle {
 public:
  // Holds no listener.
  ListenerHandle() = default;
  ListenerHandle(ListenerHandle&& other) noexcept;
  // Removes the listener held so far, then takes over `other`'s.
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ~ListenerHandle();

  // Removes the listener now; afterwards the handle holds none.
  void reset() noexcept;
  // Whether it holds a listener whose notifier is still alive.
  bool isActive() const noexcept;

 private:
  friend class ChangeNotifier;
  ListenerHandle(ChangeNotifier* notifier, std::weak_ptr<bool> alive, ListenerId id);

  ChangeNotifier* notifier_ = nullptr;
  // The notifier's own flag: expired or false once it is destroyed.
  std::weak_ptr<bool> alive_;
  ListenerId id_ = 0;
};

class ENGINE_API ChangeNotifier {
 public:
  ChangeNotifier();
  virtual ~ChangeNotifier();
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  // Adds `listener`; it is called until the returned handle goes.
  [[nodiscard]] ListenerHandle addListener(std::function<void()> listener);
  bool hasListeners() const;

  void notifyListeners();

 private:
  friend class ListenerHandle;
  // Unknown ids are ignored.
  void removeListener(ListenerId id);

  struct Entry {
    ListenerId id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  std::shared_ptr<bool> alive_;
};

inline ListenerHandle::ListenerHandle(ChangeNotifier* notifier, std::weak_ptr<bool> alive, ListenerId id)
    : notifier_(notifier), alive_(std::move(alive)), id_(id) {}

inline ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : notifier_(std::exchange(other.notifier_, nullptr)),
      alive_(std::move(other.alive_)),
      id_(std::exchange(other.id_, 0)) {}

inline ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this == &other) return *this;
  reset();
  notifier_ = std::exchange(other.notifier_, nullptr);
  alive_ = std::move(other.alive_);
  id_ = std::exchange(other.id_, 0);
  return *this;
}

inline ListenerHandle::~ListenerHandle() { reset(); }

inline void ListenerHandle::reset() noexcept {
  ChangeNotifier* notifier = std::exchange(notifier_, nullptr);
  const std::weak_ptr<bool> alive = std::exchange(alive_, {});
  const ListenerId id = std::exchange(id_, 0);
  if (!notifier) return;
  // A notification round holds the flag past its notifier's death; it reads
  // false then.
  if (const auto flag = alive.lock(); flag && *flag) notifier->removeListener(id);
}

inline bool ListenerHandle::isActive() const noexcept {
  const auto flag = alive_.lock();
  return notifier_ && flag && *flag;
}

}  // namespace engine
