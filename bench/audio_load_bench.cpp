// Time from AudioPlayer::load to the ready state for a local file (a
// two-second WAV written at start), through libmpv with a null audio
// output. One load per repetition; 20 repetitions, reported as median, mean
// and spread (ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "../engine/tests/audio/sine_wav.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mpv_audio_backend.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct Rig {
  Rig() {
    file = std::filesystem::temp_directory_path() / "quibs_audio_load_bench.wav";
    testing::writeSineWav(file, 2000ms);
    player = std::make_unique<AudioPlayer>(createMpvAudioBackend({.mpvOptions = {{"ao", "null"}}}));
    // libmpv starts on first use; that start is not part of a load.
    load();
  }
  ~Rig() {
    player.reset();
    std::filesystem::remove(file);
  }

  bool load() {
    auto loaded = player->load({{file.string(), std::nullopt}});
    return loop.runUntil([&] { return loaded.isCompleted(); }, 10s) && !loaded.hasError();
  }

  EventLoop loop{ClockKind::manual};
  std::filesystem::path file;
  std::unique_ptr<AudioPlayer> player;
};

void BM_LoadToReady(benchmark::State& state) {
  static Rig rig;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!rig.load()) {
      state.SkipWithError("the file did not load");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_LoadToReady)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
