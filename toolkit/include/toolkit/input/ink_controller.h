// toolkit::InkController: the touch feedback of one ink well over time: a
// hover tint, a pressed highlight and growing splashes, each fading in and
// out. It notifies on every frame while something moves.
//
// Timings: hover fades in 50 ms, highlight 200 ms; a splash grows to cover
// the well in 225 ms (from a third of its radius), fades in over 75 ms, and
// fades out over 375 ms once released (or cancelled).
#pragma once

#include <optional>
#include <vector>

#include "engine/async/change_notifier.h"
#include "engine/async/event_loop.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

class InkController final : public engine::ChangeNotifier {
 public:
  struct SplashPaint {
    Offset center;
    double radius = 0;
    double opacity = 0;  // 0..1, of the splash colour
  };

  InkController();
  ~InkController() override;

  void setHovered(bool hovered);
  void setPressed(bool pressed);
  // A press at `center` (box coordinates) in a box of `size`.
  void addSplash(Offset center, Size size);
  // The press ended (a tap) or was cancelled: splashes fade out.
  void releaseSplashes();

  // What to paint at `now`.
  double hoverAmount(engine::TimePoint now) const { return hover_.at(now); }
  double highlightAmount(engine::TimePoint now) const { return highlight_.at(now); }
  std::vector<SplashPaint> splashes(engine::TimePoint now) const;
  bool isAnimating(engine::TimePoint now) const;

 private:
  struct Fade {
    double from = 0;
    double to = 0;
    engine::TimePoint start;
    engine::Duration duration{};
    double at(engine::TimePoint now) const;
    void retarget(double target, engine::TimePoint now, engine::Duration length);
    bool done(engine::TimePoint now) const { return now - start >= duration; }
  };
  struct Splash {
    Offset center;
    double targetRadius = 0;
    engine::TimePoint start;
    std::optional<engine::TimePoint> released;
  };

  engine::TimePoint now() const;
  void tick();

  Fade hover_;
  Fade highlight_;
  std::vector<Splash> splashes_;
  bool ticking_ = false;
  std::shared_ptr<char> alive_;
};

}  // namespace toolkit
