// The service's time: the wall clock plus an offset that the control
// endpoint can move forward, so tests can pass expiries without waiting.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace quibs_service {

class Clock {
 public:
  [[nodiscard]] int64_t now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + offset_.load();
  }
  void advance(int64_t seconds) { offset_ += seconds; }

 private:
  std::atomic<int64_t> offset_{0};
};

}  // namespace quibs_service
