/*
 * Time-based state for touch feedback: a hover fade, a press highlight fade and a list of splashes
 * that grow. Each value is computed from a clock time rather than stepped frame by frame. Setters
 * retarget a fade from its current value and then call tick. tick notifies listeners and drops
 * splashes that have faded out. While anything still moves, tick schedules one frame callback at a
 * time, which calls tick again. alive_ lets a pending callback detect that the controller was
 * destroyed.
 */
#include "toolkit/input/ink_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "toolkit/core/frame_scheduler.h"

namespace toolkit {

namespace {

using std::chrono::milliseconds;
constexpr engine::Duration kHoverFade = milliseconds(50);
constexpr engine::Duration kHighlightFade = milliseconds(200);
constexpr engine::Duration kSplashGrow = milliseconds(225);
constexpr engine::Duration kSplashFadeIn = milliseconds(75);
constexpr engine::Duration kSplashFadeOut = milliseconds(375);

double progress(engine::Duration elapsed, engine::Duration length) {
  // A zero or negative length finishes at once and avoids dividing by zero.
  if (length <= engine::Duration::zero()) return 1;
  return std::clamp(std::chrono::duration<double>(elapsed) / std::chrono::duration<double>(length), 0.0, 1.0);
}

// Quadratic ease-out: 0.5 maps to 0.75.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

InkController::InkController() : alive_(std::make_shared<char>(0)) {}

InkController::~InkController() = default;

engine::TimePoint InkController::now() const { return engine::EventLoop::current().now(); }

double InkController::Fade::at(engine::TimePoint t) const { return from + (to - from) * progress(t - start, duration); }

void InkController::Fade::retarget(double target, engine::TimePoint t, engine::Duration length) {
  // Starts from the value shown now, so a reversed fade continues smoothly: a hover at 0.6 fading
  // out runs from 0.6 to 0 over the full 50 ms.
  from = at(t);
  to = target;
  start = t;
  duration = length;
}

void InkController::setHovered(bool hovered) {
  hover_.retarget(hovered ? 1 : 0, now(), kHoverFade);
  tick();
}

void InkController::setPressed(bool pressed) {
  highlight_.retarget(pressed ? 1 : 0, now(), kHighlightFade);
  tick();
}

void InkController::addSplash(Offset center, Size size) {
  // Far enough to reach the farthest corner.
  const double dx = std::max(center.x, size.width - center.x);
  // Example: a centre of (10, 10) in a 100 by 40 box gives dx 90, dy 30 and a radius of about
  // 94.9.
  const double dy = std::max(center.y, size.height - center.y);
  // released stays empty until releaseSplashes, so a held splash never starts fading out.
  splashes_.push_back(Splash{center, std::hypot(dx, dy), now(), std::nullopt});
  tick();
}

void InkController::releaseSplashes() {
  const engine::TimePoint t = now();
  for (Splash& s : splashes_) {
    // A splash that was already released keeps its first release time, so its fade-out does not
    // restart.
    if (!s.released) s.released = t;
  }
  tick();
}

std::vector<InkController::SplashPaint> InkController::splashes(engine::TimePoint t) const {
  std::vector<SplashPaint> out;
  for (const Splash& s : splashes_) {
    const double grown = easeOut(progress(t - s.start, kSplashGrow));
    double opacity = progress(t - s.start, kSplashFadeIn);
    if (s.released) opacity *= 1 - progress(t - *s.released, kSplashFadeOut);
    // Skips splashes at their first instant (the fade-in is still 0) or once fully faded out.
    if (opacity <= 0) continue;
    // The radius starts at 30% of the target and reaches the full target after 225 ms.
    out.push_back(SplashPaint{s.center, s.targetRadius * (0.3 + 0.7 * grown), opacity});
  }
  return out;
}

bool InkController::isAnimating(engine::TimePoint t) const {
  if (!hover_.done(t) || !highlight_.done(t)) return true;
  return std::any_of(splashes_.begin(), splashes_.end(), [t](const Splash& s) {
    // An unreleased splash always counts as animating, so frames keep coming while a press is
    // held.
    return !s.released || t - *s.released < kSplashFadeOut || t - s.start < kSplashGrow;
  });
}

void InkController::tick() {
  notifyListeners();
  // Splashes that have faded out are done with.
  const engine::TimePoint t = now();
  // Removes fully faded splashes so the list does not grow with every tap.
  std::erase_if(splashes_, [t](const Splash& s) { return s.released && t - *s.released >= kSplashFadeOut; });
  // ticking_ allows only one pending frame callback, so several setters in one frame schedule only
  // one.
  if (ticking_ || !isAnimating(t)) return;
  ticking_ = true;
  // The callback holds only a weak reference; once the controller is destroyed it expires and the
  // callback returns without touching this.
  std::weak_ptr<char> alive = alive_;
  (void)FrameScheduler::instance().scheduleFrameCallback([this, alive](engine::TimePoint) {
    if (alive.expired()) return;
    // Cleared before tick so that tick can schedule the next frame.
    ticking_ = false;
    tick();
  });
}

}  // namespace toolkit
