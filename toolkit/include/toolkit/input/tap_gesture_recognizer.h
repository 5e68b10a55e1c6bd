// toolkit::TapGestureRecognizer: a press and release of the primary button
// (or a touch) that stays within the slop of where it went down.
//
// onTapDown fires once the tap is likely: after kPressTimeout, or as soon
// as the recogniser wins. onTapUp then onTap fire on release when it won;
// onTapCancel fires instead when it lost after onTapDown.
#pragma once

#include <functional>
#include <optional>

#include "engine/async/timer.h"
#include "toolkit/input/gesture_recognizer.h"

namespace toolkit {

inline constexpr double kTouchSlop = 18;
inline constexpr auto kPressTimeout = std::chrono::milliseconds(100);

struct TapDetails {
  Offset globalPosition;
  Offset localPosition;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
};

class TapGestureRecognizer final : public GestureRecognizer {
 public:
  TapGestureRecognizer() = default;
  ~TapGestureRecognizer() override;

  std::function<void(const TapDetails&)> onTapDown;
  std::function<void(const TapDetails&)> onTapUp;
  std::function<void()> onTap;
  std::function<void()> onTapCancel;

  void addPointer(const PointerEvent& down) override;
  void acceptGesture(int pointer) override;
  void rejectGesture(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;
  void didStopTrackingLastPointer(int pointer) override;

 private:
  // The pointer moved too far or was cancelled.
  void giveUp();
  void checkDown();
  void checkUp();
  void cancel();
  void reset();

  int primaryPointer_ = 0;
  std::optional<PointerEvent> down_;
  std::optional<PointerEvent> up_;
  bool sentTapDown_ = false;
  bool wonArena_ = false;
  engine::Timer deadline_;
};

}  // namespace toolkit
