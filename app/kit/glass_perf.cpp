#include "kit/glass_perf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/debug.h"
#include "engine/store/preferences.h"
#include "toolkit/core/view_binding.h"

namespace quibs {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

// Start-up, first layouts and shader warm-up are slow on every machine.
constexpr std::int64_t kWarmUpMicros = 4'000'000;
constexpr std::size_t kSampleTarget = 40;
// A frame slower than this misses a 60 Hz display.
constexpr std::int64_t kSlowMedianMicros = 16'000;

engine::Future<std::shared_ptr<engine::Preferences>> openPreferences(PreferencesSource preferences) {
  try {
    co_return co_await preferences();
  } catch (...) {
    // No store: the probe still runs; only its decision cannot be kept.
    co_return nullptr;
  }
}

// Not awaited: the look changes now, whatever the disk does.
void storeLite(engine::Preferences& preferences) {
  // A failed write is observed and dropped: this run is lite all the same,
  // and the next one measures again.
  preferences.setBool(GlassPerf::kLiteKey, true).onComplete([](const engine::Future<void>&) {});
}

std::string millisText(std::int64_t micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(micros) / 1000.0);
  return text;
}

}  // namespace

engine::Future<void> GlassPerf::init(PreferencesSource preferences, toolkit::FrameScheduler* scheduler) {
  preferences_ = co_await openPreferences(std::move(preferences));
  lite.set(preferences_ && preferences_->getBool(kLiteKey).value_or(false));
  if (lite.value()) co_return;
  if (callback_) co_return;  // already measuring
  if (!scheduler) co_return;
  startTime_ = engine::EventLoop::current().wallNow();
  scheduler_ = scheduler;
  callback_ =
      scheduler_->addTimingsCallback([this](const std::vector<engine::FrameTiming>& batch) { onTimings(batch); });
}

void GlassPerf::onTimings(const std::vector<engine::FrameTiming>& batch) {
  const auto sinceStart = engine::EventLoop::current().wallNow() - startTime_;
  if (duration_cast<microseconds>(sinceStart).count() < kWarmUpMicros) return;
  for (const engine::FrameTiming& timing : batch) {
    samples_.push_back(duration_cast<microseconds>(timing.rasterCpu.value_or(timing.rasterDuration())).count());
  }
  if (samples_.size() >= kSampleTarget) finishProbe();
}

void GlassPerf::finishProbe() {
  if (callback_) {
    if (scheduler_) scheduler_->removeTimingsCallback(*callback_);
    callback_.reset();
    scheduler_ = nullptr;
  }
  if (samples_.empty()) return;
  std::sort(samples_.begin(), samples_.end());
  const std::size_t count = samples_.size();
  const std::int64_t median = samples_[count / 2];
  engine::debugPrint("[GlassPerf] raster median " + millisText(median) + " ms (" + std::to_string(count) + " frames)");
  if (median > kSlowMedianMicros) {
    engine::debugPrint("[GlassPerf] slow GPU \u2014 switching to lite glass");
    lite.set(true);
    if (preferences_) storeLite(*preferences_);
  }
  samples_.clear();
}

GlassPerf::~GlassPerf() {
  if (!callback_ || !scheduler_) return;
  toolkit::ViewBinding* binding = toolkit::ViewBinding::instanceOrNull();
  // Only a scheduler that is still running holds the callback.
  if (binding && &binding->scheduler() == scheduler_) scheduler_->removeTimingsCallback(*callback_);
}

}  // namespace quibs
