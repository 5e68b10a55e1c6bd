// toolkit::Animation<T>: a value that changes over time, with listeners for
// every change of the value (ChangeNotifier) and for changes of its status.
//
// AnimationController drives one; CurvedAnimation, TweenAnimation and
// ReverseAnimation derive others from a parent. Derived animations hold a
// reference to their parent, which must outlive them (declare the
// controller before the animations made from it). Because an Animation is
// a ChangeNotifier, ListenableBuilder{.listenable = &animation} rebuilds on
// every tick.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/change_notifier.h"

namespace toolkit {

enum class AnimationStatus {
  dismissed,  // stopped at the beginning
  forward,    // running towards the end
  reverse,    // running towards the beginning
  completed,  // stopped at the end
};

// The status half of every animation, independent of the value type.
class AnimationBase : public engine::ChangeNotifier {
 public:
  using StatusListener = std::function<void(AnimationStatus)>;

  AnimationBase();
  ~AnimationBase() override;

  virtual AnimationStatus status() const = 0;
  bool isDismissed() const { return status() == AnimationStatus::dismissed; }
  bool isCompleted() const { return status() == AnimationStatus::completed; }
  bool isAnimating() const { return status() == AnimationStatus::forward || status() == AnimationStatus::reverse; }

  [[nodiscard]] engine::ListenerId addStatusListener(StatusListener listener);
  // Unknown ids are ignored.
  void removeStatusListener(engine::ListenerId id);

 protected:
  // Calls the status listeners (a listener may remove itself or others).
  void notifyStatusListeners(AnimationStatus status);
  // Expires when this animation is destroyed (a listener may destroy it).
  std::weak_ptr<bool> aliveToken() const { return alive_; }

 private:
  struct Entry {
    engine::ListenerId id;
    std::shared_ptr<StatusListener> fn;
  };
  std::vector<Entry> statusListeners_;
  engine::ListenerId nextId_ = 1;
  std::shared_ptr<bool> alive_;
};

template <class T>
class Animation : public AnimationBase {
 public:
  virtual T value() const = 0;
};

// An animation that never moves: a fixed value where an animation is asked
// for.
template <class T>
class AlwaysStoppedAnimation final : public Animation<T> {
 public:
  explicit AlwaysStoppedAnimation(T value) : value_(std::move(value)) {}
  T value() const override { return value_; }
  AnimationStatus status() const override { return AnimationStatus::forward; }

 private:
  T value_;
};

}  // namespace toolkit
