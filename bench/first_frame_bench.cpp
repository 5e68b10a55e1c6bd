// Time from the start of the `quibs` runner to its first frame on screen.
//
// Each run starts the runner on a bundle copy with the test application
// (host/linux/tests/test_app: one coloured frame) and stops the clock when
// the runner's window is mapped, which it does when the engine reports its
// first frame. Uses DISPLAY, or a private Xvfb when none is set; no
// accessibility bus is started. Reports the median (and mean) of the runs.
//
//   build/release/bench/first_frame_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "runner_process.h"

namespace {

using namespace quibs_host::testing;

void BM_RunnerStartToFirstFrame(benchmark::State& state) {
  TestBundle bundle(QUIBS_BUILT_BUNDLE, QUIBS_TEST_APP);
  const char* display = std::getenv("DISPLAY");
  // Held for all the runs, as a desktop always has clients: an X server
  // without any resets itself, and GTK's first client on a fresh server
  // pays for probing OpenGL.
  DisplayConnection x(display ? display : "");
  if (!x.connected()) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ChildProcess runner({bundle.runner().string()}, {"NO_AT_BRIDGE=1"}, bundle.folder() / "stdout.txt",
                        bundle.folder() / "stderr.txt");
    auto window = x.waitForMap(Seconds(60));
    const auto shown = std::chrono::steady_clock::now();
    if (!window) {
      state.SkipWithError("the runner's window did not show");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    x.closeWindow(*window);
    runner.waitExit(Seconds(20));
  }
}
BENCHMARK(BM_RunnerStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<XvfbServer> xvfb;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    xvfb = std::make_unique<XvfbServer>();
    if (!xvfb->display().empty()) setenv("DISPLAY", xvfb->display().c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
