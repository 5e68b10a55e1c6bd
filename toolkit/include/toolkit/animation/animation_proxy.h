// toolkit::AnimationProxy<T>: the common part of animations derived from a
// parent Animation<double>: it follows the parent's ticks and status. The
// parent must outlive it.
#pragma once

#include "toolkit/animation/animation.h"

namespace toolkit {

template <class T>
class AnimationProxy : public Animation<T> {
 public:
  explicit AnimationProxy(Animation<double>& parent) : parent_(parent) {
    valueListener_ = parent_.addListener([this] { this->notifyListeners(); });
    statusListener_ =
        parent_.addStatusListener([this](AnimationStatus s) { this->notifyStatusListeners(mapStatus(s)); });
  }
  ~AnimationProxy() override { parent_.removeStatusListener(statusListener_); }

  AnimationStatus status() const override { return mapStatus(parent_.status()); }
  Animation<double>& parent() const { return parent_; }

 protected:
  virtual AnimationStatus mapStatus(AnimationStatus status) const { return status; }

 private:
  Animation<double>& parent_;
  engine::ListenerHandle valueListener_;
  engine::ListenerId statusListener_ = 0;
};

}  // namespace toolkit
