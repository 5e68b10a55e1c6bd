// Time from the start of the `quibs` runner to its first frame on screen.
//
// BM_RunnerStartToFirstFrame: each run starts the runner on a bundle copy
// with the test application (host/linux/tests/test_app: one coloured frame)
// and stops the clock when the runner's window is mapped, which it does when
// the engine reports its first frame.
//
// BM_AppStartToFeedWithContent: the real application against the stand-in
// service (started once, on a free port), each run in a new home (nothing
// stored, signed out, no session bus), the clock stopped when the screen
// beside the side bar first shows the home feed's first quib (its cover
// and blurred background: many colours, where the window before it is one
// page colour with a spinner or text).
//
// Uses DISPLAY, or a private Xvfb when none is set; no accessibility bus is
// started. Reports the median (and mean) of the runs.
//
//   build/release/bench/first_frame_bench
#include <benchmark/benchmark.h>

#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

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

// Whether the screen at (left, 0)-(right, bottom) holds the colours of a
// picture rather than of a page with a spinner or text on it.
bool showsPicture(Display* display, int left, int right, int bottom) {
  XImage* shot = XGetImage(display, DefaultRootWindow(display), left, 0, unsigned(right - left), unsigned(bottom),
                           AllPlanes, ZPixmap);
  if (!shot) return false;
  std::set<unsigned long> colours;
  for (int y = 0; y < bottom; y += 4) {
    for (int x = 0; x < right - left; x += 4) colours.insert(XGetPixel(shot, x, y));
  }
  XDestroyImage(shot);
  return colours.size() >= 200;
}

void BM_AppStartToFeedWithContent(benchmark::State& state) {
  namespace fs = std::filesystem;
  TestBundle bundle(QUIBS_BUILT_BUNDLE, fs::path(QUIBS_BUILT_BUNDLE) / "data" / "app.so");
  const char* displayName = std::getenv("DISPLAY");
  DisplayConnection x(displayName ? displayName : "");
  Display* screen = XOpenDisplay(displayName);
  if (!x.connected() || !screen) {
    state.SkipWithError("no X display");
    return;
  }
  ChildProcess service({QUIBS_SERVICE, "--port", "0", "--test", "--data", (bundle.folder() / "service").string()}, {},
                       bundle.folder() / "service.txt", bundle.folder() / "service-errors.txt");
  if (!waitForText(bundle.folder() / "service.txt", "listening on ", Seconds(60))) {
    state.SkipWithError("the service did not start");
    XCloseDisplay(screen);
    return;
  }
  const std::string first = readFile(bundle.folder() / "service.txt");
  const std::string url = first.substr(first.find("http"), first.find('\n') - first.find("http"));
  int run = 0;
  for (auto _ : state) {
    const fs::path home = bundle.folder() / ("home-" + std::to_string(++run));
    fs::create_directories(home);
    const auto start = std::chrono::steady_clock::now();
    ChildProcess runner({bundle.runner().string()},
                        {"NO_AT_BRIDGE=1", "QUIBS_API_BASE=" + url, "HOME=" + home.string(), "XDG_CONFIG_HOME=",
                         "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                        bundle.folder() / "stdout.txt", bundle.folder() / "stderr.txt");
    auto window = x.waitForMap(Seconds(60));
    bool content = false;
    while (window && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      if ((content = showsPicture(screen, 260, 1280, 720))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto shown = std::chrono::steady_clock::now();
    if (window) x.closeWindow(*window);
    runner.waitExit(Seconds(20));
    if (!content) {
      state.SkipWithError("the home feed showed no quib within 60 s");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  XCloseDisplay(screen);
}
BENCHMARK(BM_AppStartToFeedWithContent)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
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
