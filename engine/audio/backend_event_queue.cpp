/*
 * Queues back-end events under a mutex and hands them to the sink in batches through one posted
 * drain task. A position or buffered-position report replaces the last queued event of the same
 * kind for the same item. No new drain is posted while one is pending.
 */
#include "audio/backend_event_queue.h"

#include <utility>

namespace engine {

void BackendEventQueue::push(AudioBackendEvent event) {
  using Kind = AudioBackendEvent::Kind;
  {
    std::lock_guard lock(mutex_);
    const bool coalesce = !queue_.empty() && queue_.back().item == event.item && queue_.back().kind == event.kind &&
                          (event.kind == Kind::position || event.kind == Kind::bufferedPosition);
    if (coalesce) {
      queue_.back() = std::move(event);
    } else {
      queue_.push_back(std::move(event));
    }
    if (std::exchange(drainPosted_, true)) return;
  }
  poster_.post([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->drain();
  });
}

void BackendEventQueue::drain() {
  std::vector<AudioBackendEvent> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(queue_);
    drainPosted_ = false;
  }
  for (const auto& event : events) {
    if (sink_) sink_(event);
  }
}

}  // namespace engine
