// The circular and linear progress indicators: a painter each, driven by a
// repeating controller while they have no value.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

using std::chrono::milliseconds;
// One full turn in radians.
constexpr double kTau = 2 * std::numbers::pi;

// With a value, draws an arc clockwise from the top covering that fraction. Without one, draws a
// growing and shrinking arc whose position comes from spin_.
class RingPainter final : public CustomPainter {
 public:
  RingPainter(std::optional<double> value, AnimationController* spin, Color color, std::optional<Color> track,
              double stroke)
      : CustomPainter(spin), value_(value), spin_(spin), color_(color), track_(track), stroke_(stroke) {}

  void paint(engine::Canvas& canvas, Size size) const override {
    // Inset by half the stroke so the stroke, centered on the oval's edge, stays inside the box.
    // The sizes clamp at 0 when the box is smaller than the stroke.
    const double inset = stroke_ / 2;
    const Rect oval =
        Rect::fromLTWH(inset, inset, std::max(0.0, size.width - stroke_), std::max(0.0, size.height - stroke_));
    engine::Paint paint = engine::Paint::stroke(color_, stroke_);
    if (track_) canvas.drawArc(oval, 0, kTau, engine::UseCenter::no, engine::Paint::stroke(*track_, stroke_));
    if (value_) {
      paint.strokeCap = engine::StrokeCap::butt;
      // Example: value 0.25 gives a sweep of π/2, from the top to the three o'clock point. Value 0
      // draws no arc.
      const double sweep = std::clamp(*value_, 0.0, 1.0) * kTau;
      if (sweep > 0) canvas.drawArc(oval, -std::numbers::pi / 2, sweep, engine::UseCenter::no, paint);
      return;
    }
    // Four turns of a growing and shrinking arc per period.
    paint.strokeCap = engine::StrokeCap::square;
    const double t = spin_ ? spin_->value() : 0;
    // Example: t = 0.3 gives t·4 = 1.2, so this is the second quarter (floor 1) and cycle is 0.2.
    // The head moves during the first half of a quarter and the tail during the second.
    const double cycle = std::fmod(t * 4, 1.0);
    const double head = Curves::fastOutSlowIn.transform(std::clamp(cycle * 2, 0.0, 1.0));
    const double tail = Curves::fastOutSlowIn.transform(std::clamp(cycle * 2 - 1, 0.0, 1.0));
    // At a quarter's end the tail term reaches 0.75 turn, and the next quarter's floor term adds
    // that same 0.75 turn as the tail restarts at 0, so the arc does not jump. Near t = 1 every
    // term adds up to whole turns, so the arc also joins up when the controller wraps to 0.
    const double start = t * kTau * 3 + tail * kTau * 0.75 + std::floor(t * 4) * kTau * 0.75 - std::numbers::pi / 2;
    // The 0.05-turn minimum keeps a short arc visible when head and tail meet.
    const double sweep = std::max(0.05, (head - tail) * 0.75) * kTau;
    canvas.drawArc(oval, start, sweep, engine::UseCenter::no, paint);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& o = static_cast<const RingPainter&>(old);
    return o.value_ != value_ || o.color_ != color_ || o.track_ != track_ || o.stroke_ != stroke_ || o.spin_ != spin_;
  }

 private:
  std::optional<double> value_;
  const AnimationController* spin_;
  Color color_;
  std::optional<Color> track_;
  double stroke_;
};

// Fills the track clipped to the rounded shape, then draws the segment between from and to over
// it.
class BarPainter final : public CustomPainter {
 public:
  BarPainter(std::optional<double> value, AnimationController* run, Color color, Color track, BorderRadius radius)
      : CustomPainter(run), value_(value), run_(run), color_(color), track_(track), radius_(radius) {}

  void paint(engine::Canvas& canvas, Size size) const override {
    const Rect whole = Rect::fromOffsetSize({}, size);
    canvas.save();
    canvas.clipRRect(radius_.toRRect(whole));
    canvas.drawRect(whole, engine::Paint::fill(track_));
    double from = 0;
    double to = 0;
    if (value_) {
      to = std::clamp(*value_, 0.0, 1.0);
    } else {
      // A segment that speeds in from the start and out past the end.
      const double t = run_ ? run_->value() : 0;
      // Example: at t = 0, to is 0 and from is −0.1, so the bar is empty. At t = 1, to is 1.3 and
      // from is 1.2, so both clamp to 1 and the bar is empty again, letting the loop restart
      // without a jump. Values past 1 let the segment run off the right edge at speed.
      to = Curves::easeOut.transform(std::clamp(t * 1.4, 0.0, 1.0)) * 1.3;
      from = Curves::easeIn.transform(std::clamp(t * 1.4 - 0.4, 0.0, 1.0)) * 1.3 - 0.1;
    }
    const double left = std::clamp(from, 0.0, 1.0) * size.width;
    const double right = std::clamp(to, 0.0, 1.0) * size.width;
    // After clamping, an empty or inverted span draws nothing.
    if (right > left) canvas.drawRect(Rect{left, 0, right, size.height}, engine::Paint::fill(color_));
    canvas.restore();
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& o = static_cast<const BarPainter&>(old);
    return o.value_ != value_ || o.color_ != color_ || o.track_ != track_ || !(o.radius_ == radius_) || o.run_ != run_;
  }

 private:
  std::optional<double> value_;
  const AnimationController* run_;
  Color color_;
  Color track_;
  BorderRadius radius_;
};

Color progressColor(const ThemeData& theme) {
  return theme.progressIndicator.color.value_or(theme.colorScheme.primary);
}

// Runs `controller` in a loop only while there is no value.
// A progress bar to assistive technology: with a value, its percentage
// ("40 %") and range 0…100; without one (spinning), just busy.
ViewRef progressSemantics(std::optional<double> value, ViewRef child) {
  SemanticsProperties p{.role = SemanticsRole::progressBar};
  if (value) {
    // Example: 0.404 rounds to 40, read as "40 %" with a current value of 40.
    const double percent = std::round(std::clamp(*value, 0.0, 1.0) * 100);
    p.value = std::to_string(static_cast<int>(percent)) + " %";
    p.range = engine::SemanticsRange{.min = 0, .max = 100, .current = percent};
  }
  return Semantics{.properties = std::move(p), .child = std::move(child)};
}

// Owns the controller with the given period. On init and on each view update it starts the
// controller repeating when the view has no value and stops it when a value arrives. Dispose stops
// it too.
template <class V>
class IndicatorState : public ViewState<V> {
 protected:
  explicit IndicatorState(engine::Duration period) : controller_({.duration = period}) {}
  void initState() override { sync(); }
  void didUpdateView(const V&) override { sync(); }
  void dispose() override { controller_.stop(); }
  // The controller while it spins (the painters repaint on its ticks).
  AnimationController* spin() { return this->view().value ? nullptr : &controller_; }

 private:
  void sync() {
    const bool spinning = !this->view().value;
    if (spinning && !controller_.isAnimating()) controller_.repeat();
    if (!spinning && controller_.isAnimating()) controller_.stop();
  }
  AnimationController controller_;
};

class CircularState final : public IndicatorState<CircularProgressIndicator> {
 public:
  CircularState() : IndicatorState(milliseconds(5332)) {}
  ViewRef build(BuildContext& context) override {
    const CircularProgressIndicator& v = view();
    const Color color = v.color.value_or(progressColor(Theme::of(context)));
    return progressSemantics(
        v.value, ConstrainedBox{.constraints = {36, kInfinity, 36, kInfinity},
                                .child = CustomPaint{.painter = std::make_shared<RingPainter>(
                                                         v.value, spin(), color, v.backgroundColor, v.strokeWidth)}});
  }
};

class LinearState final : public IndicatorState<LinearProgressIndicator> {
 public:
  LinearState() : IndicatorState(milliseconds(1800)) {}
  ViewRef build(BuildContext& context) override {
    const LinearProgressIndicator& v = view();
    const ThemeData& theme = Theme::of(context);
    const Color color = v.color.value_or(progressColor(theme));
    const Color track = v.backgroundColor.value_or(
        theme.progressIndicator.linearTrackColor.value_or(color.withAlpha(color.alpha() / 4)));
    return progressSemantics(
        v.value, ConstrainedBox{.constraints = {kInfinity, kInfinity, v.minHeight, kInfinity},
                                .child = CustomPaint{.painter = std::make_shared<BarPainter>(v.value, spin(), color,
                                                                                             track, v.borderRadius)}});
  }
};

}  // namespace

std::shared_ptr<ViewStateBase> CircularProgressIndicator::createState() const {
  return std::make_shared<CircularState>();
}

std::shared_ptr<ViewStateBase> LinearProgressIndicator::createState() const { return std::make_shared<LinearState>(); }

}  // namespace toolkit
