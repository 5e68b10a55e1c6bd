// toolkit::CurvedAnimation: its parent's value passed through a curve (and
// through `reverseCurve`, when given, while the parent runs in reverse).
//
//   AnimationController controller_{{.duration = 400ms}};
//   CurvedAnimation fade_{controller_, Curves::easeInOut};
#pragma once

#include <optional>

#include "toolkit/animation/animation_proxy.h"
#include "toolkit/animation/curve.h"

namespace toolkit {

class CurvedAnimation final : public AnimationProxy<double> {
 public:
  CurvedAnimation(Animation<double>& parent, Curve curve, std::optional<Curve> reverseCurve = std::nullopt)
      : AnimationProxy(parent), curve_(std::move(curve)), reverseCurve_(std::move(reverseCurve)) {}

  double value() const override {
    const double t = parent().value();
    if (reverseCurve_ && parent().status() == AnimationStatus::reverse) return reverseCurve_->transform(t);
    return curve_.transform(t);
  }
  void setCurve(Curve curve) { curve_ = std::move(curve); }

 private:
  Curve curve_;
  std::optional<Curve> reverseCurve_;
};

// 1 − the parent's value; forward and reverse (and the ends) swap.
class ReverseAnimation final : public AnimationProxy<double> {
 public:
  explicit ReverseAnimation(Animation<double>& parent) : AnimationProxy(parent) {}
  double value() const override { return 1.0 - parent().value(); }

 protected:
  AnimationStatus mapStatus(AnimationStatus status) const override {
    switch (status) {
      case AnimationStatus::forward:
        return AnimationStatus::reverse;
      case AnimationStatus::reverse:
        return AnimationStatus::forward;
      case AnimationStatus::completed:
        return AnimationStatus::dismissed;
      case AnimationStatus::dismissed:
        return AnimationStatus::completed;
    }
    return status;
  }
};

}  // namespace toolkit
