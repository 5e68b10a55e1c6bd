/*
 * Keeps an animation's status listeners with increasing ids and calls them in order. Weak copies
 * of the shared alive_ flag tell callers whether the animation was destroyed during a callback.
 */
#include "toolkit/animation/animation.h"

#include <algorithm>

namespace toolkit {

AnimationBase::AnimationBase() : alive_(std::make_shared<bool>(true)) {}

AnimationBase::~AnimationBase() = default;

engine::ListenerId AnimationBase::addStatusListener(StatusListener listener) {
  // Ids only increase, so removing one listener never matches another.
  const engine::ListenerId id = nextId_++;
  statusListeners_.push_back({id, std::make_shared<StatusListener>(std::move(listener))});
  return id;
}

void AnimationBase::removeStatusListener(engine::ListenerId id) {
  std::erase_if(statusListeners_, [id](const Entry& e) { return e.id == id; });
}

void AnimationBase::notifyStatusListeners(AnimationStatus status) {
  // A listener may destroy this animation or change the list: walk a copy
  // and skip entries removed meanwhile.
  const std::weak_ptr<bool> alive = alive_;
  const std::vector<Entry> round = statusListeners_;
  for (const Entry& entry : round) {
    if (alive.expired()) return;
    const bool stillThere = std::any_of(statusListeners_.begin(), statusListeners_.end(),
                                        [&entry](const Entry& e) { return e.id == entry.id; });
    // A listener added during this round is missing from the copy and first hears the next status.
    if (stillThere) (*entry.fn)(status);
  }
}

}  // namespace toolkit
