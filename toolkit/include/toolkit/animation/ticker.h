// toolkit::Ticker: calls back once per frame while it runs, with the time
// elapsed since it started: since its first frame (zero in that frame), or,
// when started while a frame is being made, since that frame's time.
//
// It rides on the FrameScheduler's transient callbacks, so a running ticker
// keeps frames coming and a stopped one lets them stop. Destroying a ticker
// stops it; a ticker may be stopped or destroyed from its own callback.
// Needs a running ViewBinding (or ViewTester) when started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/event_loop.h"

namespace toolkit {

class ViewBinding;

class Ticker {
 public:
  using TickCallback = std::function<void(engine::Duration elapsed)>;

  explicit Ticker(TickCallback onTick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // Starts counting from the next frame; restarts when already running.
  void start();
  void stop();
  bool isActive() const { return active_; }

 private:
  void scheduleTick();
  void tick(engine::TimePoint frameTime);

  TickCallback onTick_;
  bool active_ = false;
  std::optional<engine::TimePoint> startTime_;
  std::optional<std::uint64_t> callbackId_;
  ViewBinding* binding_ = nullptr;  // whose scheduler holds callbackId_
  // Guards callbacks that the scheduler already took out for this frame.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace toolkit
