// toolkit::ImplicitlyAnimatedState<V>: the engine of the implicit
// animations (AnimatedOpacity, AnimatedContainer, …): when the parent
// rebuilds the view with new target values, the shown values move from
// where they are to the new targets over the view's `duration`, shaped by
// its `curve`; `onEnd` runs when they arrive.
//
// V has `engine::Duration duration`, `Curve curve` and
// `std::function<void()> onEnd`. A state keeps one ImplicitValue<T> per
// animated property and, in retarget(), hands each its target from the
// current view; build() reads value(value_) for what to show.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/lerp.h"
#include "toolkit/core/view_state.h"

namespace toolkit {

// One animated property: where it started and where it goes.
template <class T>
class ImplicitValue {
 public:
  // `t` is the curved progress of the current run.
  T at(double t) const {
    if (t >= 1) return end_;
    if (t <= 0) return begin_;
    return lerp(begin_, end_, t);
  }
  // The first target: shown at once.
  void start(const T& target) {
    begin_ = target;
    end_ = target;
  }
  // A new target: the run restarts from the value shown at `t`. False when
  // the target did not change.
  bool retarget(const T& target, double t) {
    if (target == end_) return false;
    begin_ = at(t);
    end_ = target;
    return true;
  }
  const T& target() const { return end_; }

 private:
  T begin_{};
  T end_{};
};

enum class Retarget { initial, update };

template <class V>
class ImplicitlyAnimatedState : public ViewState<V> {
 protected:
  // Hands each ImplicitValue its target from view(): start() when `mode` is
  // initial, else retarget(…, progress()). Returns whether any changed
  // (then a run starts).
  virtual bool retarget(Retarget mode) = 0;
  // The curved progress of the current run (1 when at rest).
  double progress() const { return this->view().curve.transform(controller_->value()); }
  AnimationController& controller() const { return *controller_; }

  // ViewState:
  void initState() override {
    controller_ = std::make_unique<AnimationController>(
        AnimationControllerOptions{.value = 1, .duration = this->view().duration});
    this->listenTo(*controller_, [this] { this->setState(); });
    statusListener_ = controller_->addStatusListener([this](AnimationStatus status) {
      if (status == AnimationStatus::completed && this->view().onEnd) this->view().onEnd();
    });
    // A first target that differs from the start (TweenAnimationBuilder)
    // runs at once.
    if (retarget(Retarget::initial)) controller_->forward(0.0);
  }
  void didUpdateView(const V& old) override {
    (void)old;
    controller_->setDuration(this->view().duration);
    if (retarget(Retarget::update)) controller_->forward(0.0);
  }
  void dispose() override {
    controller_->removeStatusListener(statusListener_);
    controller_.reset();
  }

 private:
  std::unique_ptr<AnimationController> controller_;
  engine::ListenerId statusListener_ = 0;
};

}  // namespace toolkit
