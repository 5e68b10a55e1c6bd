/*
 * Estimates pointer velocity from a ring buffer holding the last kHistory timed positions.
 * velocity walks back from the newest sample and keeps samples within 100 ms of it. It stops at
 * any gap longer than 40 ms. It then fits a least-squares line to x and to y against time, and the
 * slopes give the velocity per second.
 */
#include "toolkit/input/velocity_tracker.h"

#include <chrono>
#include <cmath>

namespace toolkit {

namespace {
constexpr double kHorizonSeconds = 0.100;
constexpr double kStoppedSeconds = 0.040;
}  // namespace

void VelocityTracker::addPosition(engine::TimePoint time, Offset position) {
  // next_ is the slot to write next; once the buffer is full, this overwrites the oldest sample.
  samples_[next_] = Sample{time, position};
  next_ = (next_ + 1) % kHistory;
  if (count_ < kHistory) ++count_;
}

Velocity VelocityTracker::velocity() const {
  if (count_ < 2) return {};
  auto seconds = [](engine::Duration d) { return std::chrono::duration<double>(d).count(); };
  const Sample& newest = samples_[(next_ + kHistory - 1) % kHistory];
  // Newest to oldest, within the horizon and without a pause.
  double sumT = 0, sumX = 0, sumY = 0, sumTT = 0, sumTX = 0, sumTY = 0;
  int n = 0;
  engine::TimePoint previous = newest.time;
  for (std::size_t i = 0; i < count_; ++i) {
    const Sample& s = samples_[(next_ + kHistory - 1 - i) % kHistory];
    const double age = seconds(newest.time - s.time);
    // A gap over 40 ms ends the walk, so motion from before a pause is left out.
    if (age > kHorizonSeconds || seconds(previous - s.time) > kStoppedSeconds) break;
    previous = s.time;
    // Times are relative to the newest sample (0 or negative), which keeps the sums small.
    const double t = -age;
    sumT += t;
    sumX += s.position.x;
    sumY += s.position.y;
    sumTT += t * t;
    sumTX += t * s.position.x;
    sumTY += t * s.position.y;
    ++n;
  }
  if (n < 2) return {};
  const double denominator = n * sumTT - sumT * sumT;
  // Samples that all share one time leave the slope undefined, so zero is returned.
  if (std::fabs(denominator) < 1e-12) return {};
  // Example: x 0 at t -0.02 and x 10 at t 0 give a denominator of 0.0004 and a numerator of 0.2,
  // so a velocity of 500 per second.
  return Velocity{{(n * sumTX - sumT * sumX) / denominator, (n * sumTY - sumT * sumY) / denominator}};
}

}  // namespace toolkit
