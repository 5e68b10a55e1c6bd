// GlassPerf: whether this machine draws the glass look or the plain "lite"
// look, decided once by measuring the raster time of early frames and
// remembered in the preferences ("glass_lite") for every later run.
//
//   co_await services->glass->init(preferences, &binding.scheduler());   // once, at start-up
//   ObservableBuilder<bool>{.observable = &read<GlassPerf>(context).lite, ...}
//
// One for the run: the root makes it (AppServices) and AppScope provides
// it; a view with none above it draws the glass look.
//
// init() reads "glass_lite": stored true, the run is lite from its first
// frame and nothing is measured. Otherwise it listens to the toolkit's frame
// timings: batches that arrive in the first 4 s after init() (start-up,
// shader warm-up) are dropped whole; later ones add each frame's raster
// time in µs: the rasterizing thread's own CPU time where the system counts
// it (Linux), so that other work on a busy machine does not read as a slow
// machine, else the raster's finish minus its start. Once 40 or more are in (a
// batch is always taken whole, so a few more may be) it stops listening,
// takes the median (the sample at index n / 2 of the sorted list: with an
// even count the upper of the two middle ones) and writes
//   [GlassPerf] raster median 17.2 ms (40 frames)
// to the debug output. A median above 16,000 µs (exactly 16 ms keeps the
// glass) also writes
//   [GlassPerf] slow GPU — switching to lite glass
// sets `lite` and stores "glass_lite" = true without waiting for the write.
// A fast machine stores nothing, so the next run measures again; nothing in
// the app ever stores false or removes the key.
//
// A missing or failing preferences store leaves `lite` false and the probe
// running; a failed write loses only the stored decision. Frames drive the
// probe: an idle window that draws nothing keeps it waiting. Going, it
// stops listening to a scheduler that still runs. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/embedder/frame_timing.h"
#include "services/settings/persisted_setting.h"
#include "toolkit/core/frame_scheduler.h"

namespace quibs {

class GlassPerf {
 public:
  GlassPerf() = default;
  ~GlassPerf();
  GlassPerf(const GlassPerf&) = delete;
  GlassPerf& operator=(const GlassPerf&) = delete;

  static constexpr const char* kLiteKey = "glass_lite";

  // True: the glass views and the shell's tab bar draw the lite look.
  // Observers hear only real changes.
  engine::Observable<bool> lite{false};

  // Reads the stored choice from `preferences` and, unless it is lite,
  // starts the probe on `scheduler` (null: nothing is measured). Awaited
  // once by start-up, with the app's preferences and its binding's
  // scheduler.
  [[nodiscard]] engine::Future<void> init(PreferencesSource preferences, toolkit::FrameScheduler* scheduler);

 private:
  // What one batch of frame timings adds to the probe.
  void onTimings(const std::vector<engine::FrameTiming>& batch);
  void finishProbe();

  // Raster times of the frames measured so far, in µs.
  std::vector<std::int64_t> samples_;
  // Kept from init() for the later write; null when the store failed.
  std::shared_ptr<engine::Preferences> preferences_;
  // The timings callback while it is registered, and the scheduler it is
  // registered with.
  std::optional<toolkit::FrameScheduler::CallbackId> callback_;
  toolkit::FrameScheduler* scheduler_ = nullptr;
  engine::WallTime startTime_{};
};

}  // namespace quibs
