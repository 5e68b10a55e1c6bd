/*
 * Holds callbacks under increasing ids and calls them on notifyListeners; a shared flag, cleared
 * on destruction, lets handles and a running notification see that the notifier is gone.
 */
#include "engine/async/change_notifier.h"

#include <algorithm>

namespace engine {

ChangeNotifier::ChangeNotifier() : alive_(std::make_shared<bool>(true)) {}

ChangeNotifier::~ChangeNotifier() { *alive_ = false; }

ListenerHandle ChangeNotifier::addListener(std::function<void()> listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
  return ListenerHandle(this, alive_, id);
}

void ChangeNotifier::removeListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  if (it != listeners_.end()) listeners_.erase(it);
}

bool ChangeNotifier::hasListeners() const { return !listeners_.empty(); }

void ChangeNotifier::notifyListeners() {
  const auto alive = alive_;
  // A copy is iterated so callbacks may add or remove listeners: removed ones are skipped, added
  // ones wait for the next call, and the held flag ends the round if the notifier dies.
  const auto snapshot = listeners_;
  for (const auto& entry : snapshot) {
    if (!*alive) return;
    const bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (stillListening) (*entry.fn)();
  }
}

}  // namespace engine
