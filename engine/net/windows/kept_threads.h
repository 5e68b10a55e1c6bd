// The threads WinHTTP's synchronous exchanges run on, and the one that
// watches their time limits. Threads are made as they are needed and kept
// until their owner goes: under Wine a thread made as another ends at
// times never starts, so in a running process none ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace engine::net {

// Runs each job at once: on an idle thread, or on a new one when every
// thread is busy.
class KeptThreads {
 public:
  KeptThreads();
  ~KeptThreads();
  KeptThreads(const KeptThreads&) = delete;
  KeptThreads& operator=(const KeptThreads&) = delete;

  void run(std::function<void()> job);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Calls each alarm at its time, on one thread of its own. An alarm must
// be short: the next one waits for it.
class Alarms {
 public:
  using Clock = std::chrono::steady_clock;

  Alarms();
  ~Alarms();
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  void at(Clock::time_point when, std::function<void()> alarm);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::net
