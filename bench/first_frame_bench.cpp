// Time from the start of the `quibs` runner to its first frame on screen.
//
// BM_RunnerStartToFirstFrame: each run starts the runner on a bundle copy
// with the test application (host/linux/tests/test_app: one coloured frame)
// and stops the clock when the runner's window is mapped, which it does when
// the engine reports its first frame.
//
// BM_RunnerBesidePlainWindow: the yardstick. In turns, 15 rounds: a plain
// GTK window (bench/plain_gtk_window.c, a drawing area of one colour), the
// runner with the test application and the runner with the real application
// (signed out, nothing stored), each timed from its start to its window
// being mapped. The time is the runner's median; the counters hold the three
// medians and the runner's and the real app's ratio to the plain window.
//
// BM_AppStart: the real application against the stand-in service on the
// data scripts/run serves (started once, on a free port), each start in a
// new home (nothing stored, signed out, no session bus), to its first frame
// and to its first quib on screen, wall and CPU time, p50 and p95 of 12
// starts, in turns with the plain GTK window (see its comment below). The
// first quib is on screen when the screen beside the side bar first shows
// its page with its picture (the cover, or the default picture of a quib
// without one, and the blurred background: many colours, where the window
// before it is one page colour with a spinner or text).
//
// BM_StartupPhases: where the difference goes. In turns, 40 rounds of the
// plain window and the runner with the test application, each with
// bench/startup_stamps.c preloaded, which notes the time since the spawn at
// four landmarks: libraries loaded and initialised (`loaded`), GTK
// initialised (`init`), the window made (`window`: GTK loads its theme) and
// the window mapped (`mapped`: for the runner, after the engine, the
// application and the first frame). Counters: each phase's median per
// contender (milliseconds), and the ratio of the total medians.
//
// BM_FeedTimeline: where the time to the first quib goes. 10 starts of the
// real application as in BM_AppStart (the same data, the same first quib on
// screen), each with bench/startup_stamps.c preloaded and following the
// run. Counters: the medians, in milliseconds since the spawn, of the window
// mapped, the home feed's first request sent and both of its answers in
// (tags and first page), the first cover asked for and answered and the
// first picture decoded after it (a neighbour's: the first quib of this
// data has no cover), libmpv asked for and loaded (over the runs that got
// that far before the window was closed: libmpv loads once the feed is on
// screen), and the quib on screen.
//
// Uses DISPLAY, or a private Xvfb when none is set; no accessibility bus is
// started. Reports the median (and mean) of the runs. Pin it to idle cores
// (taskset -c 0,1) on a busy machine.
//
//   build/release/bench/first_frame_bench
//   build/release/bench/first_frame_bench --bundle=DIR --test-app=FILE
//
// --bundle measures another built bundle (a copy of bundle/ kept from before
// a change, say), --test-app the test application built with it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_session.h"
#include "build_path.h"
#include "runner_process.h"

namespace {

using namespace quibs_host::testing;
using quibs::bench::freshStart;
using quibs::bench::Service;
using quibs::bench::showsFirstScreen;
using quibs::bench::showsPicture;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What is measured: the built bundle and test app, or those given on the
// command line.
fs::path& bundleFolder() {
  static fs::path folder = quibs::testing::buildPath(QUIBS_BUILT_BUNDLE);
  return folder;
}
fs::path& testApp() {
  static fs::path file = quibs::testing::buildPath(QUIBS_TEST_APP);
  return file;
}

enum class Leaves { byItself, whenClosed };

// Starts `argv` and times it to its first window being mapped; nothing when
// no window showed within 60 s.
std::optional<double> millisecondsToMap(DisplayConnection& x, const std::vector<std::string>& argv,
                                        const std::vector<std::string>& env, const fs::path& folder, Leaves leaves) {
  const auto start = Clock::now();
  ChildProcess process(argv, env, folder / "stdout.txt", folder / "stderr.txt");
  auto window = x.waitForMap(Seconds(60));
  const auto shown = Clock::now();
  // A window that goes by itself must not be closed: it may be gone already.
  if (window && leaves == Leaves::whenClosed) x.closeWindow(*window);
  process.waitExit(Seconds(20));
  if (!window) return std::nullopt;
  return std::chrono::duration<double, std::milli>(shown - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value `fraction` of the way up the sorted values (0.95: the 95th
// percentile).
double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5)];
}

void BM_RunnerStartToFirstFrame(benchmark::State& state) {
  TestBundle bundle(bundleFolder(), testApp());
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

void BM_RunnerBesidePlainWindow(benchmark::State& state) {
  TestBundle withTestApp(bundleFolder(), testApp());
  TestBundle withApp(bundleFolder(), bundleFolder() / "data" / "app.so");
  const char* display = std::getenv("DISPLAY");
  DisplayConnection x(display ? display : "");
  if (!x.connected()) {
    state.SkipWithError("no X display");
    return;
  }
  Service service(withApp.folder());
  if (service.url().empty()) {
    state.SkipWithError("the service did not start");
    return;
  }
  constexpr int kRounds = 15;
  struct Contender {
    const char* name;
    std::vector<std::string> argv;
    const fs::path& folder;
    Leaves leaves;
    std::vector<double> times;
  };
  Contender contenders[] = {
      {"plain", {quibs::testing::buildPath(QUIBS_PLAIN_WINDOW)}, withTestApp.folder(), Leaves::byItself, {}},
      {"runner", {withTestApp.runner().string()}, withTestApp.folder(), Leaves::whenClosed, {}},
      {"app", {withApp.runner().string()}, withApp.folder(), Leaves::whenClosed, {}},
  };
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      // Each starts first in turn, so none always follows the same one.
      for (int i = 0; i < 3; ++i) {
        Contender& c = contenders[(round + i) % 3];
        const fs::path home = c.folder / ("home-" + std::string(c.name) + "-" + std::to_string(round));
        auto ms = millisecondsToMap(x, c.argv, freshStart(home, service.url()), c.folder, c.leaves);
        if (!ms) {
          state.SkipWithError((std::string(c.name) + ": no window within 60 s").c_str());
          return;
        }
        c.times.push_back(*ms);
      }
    }
    state.SetIterationTime(median(contenders[1].times) / 1000);
  }
  const double plain = median(contenders[0].times);
  state.counters["plain_ms"] = plain;
  state.counters["runner_ms"] = median(contenders[1].times);
  state.counters["app_ms"] = median(contenders[2].times);
  state.counters["runner_x"] = median(contenders[1].times) / plain;
  state.counters["app_x"] = median(contenders[2].times) / plain;
}
BENCHMARK(BM_RunnerBesidePlainWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The landmarks bench/startup_stamps.c notes, in order.
constexpr const char* kLandmarks[] = {"loaded", "init", "window", "mapped"};
constexpr int kLandmarkCount = 4;

// One start with the stamps preloaded: the milliseconds from the spawn to
// each landmark, or nothing when the window did not map within 60 s.
std::optional<std::array<double, kLandmarkCount>> stampedStart(const std::vector<std::string>& argv,
                                                               const fs::path& folder) {
  const fs::path stamps = folder / "stamps.txt";
  fs::remove(stamps);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long t0 = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  ChildProcess process(argv,
                       {"NO_AT_BRIDGE=1", "LD_PRELOAD=" + quibs::testing::buildPath(QUIBS_STARTUP_STAMPS),
                        "QUIBS_STAMPS_T0=" + std::to_string(t0), "QUIBS_STAMPS_FILE=" + stamps.string()},
                       folder / "stdout.txt", folder / "stderr.txt");
  if (!process.waitExit(Seconds(60))) return std::nullopt;
  std::array<double, kLandmarkCount> at{};
  std::array<bool, kLandmarkCount> seen{};
  std::istringstream lines(readFile(stamps));
  double ms = 0;
  std::string landmark;
  while (lines >> ms >> landmark) {
    for (int i = 0; i < kLandmarkCount; ++i) {
      if (landmark != kLandmarks[i] || seen[i]) continue;
      at[i] = ms;
      seen[i] = true;
    }
  }
  if (std::find(seen.begin(), seen.end(), false) != seen.end()) return std::nullopt;
  return at;
}

void BM_StartupPhases(benchmark::State& state) {
  TestBundle bundle(bundleFolder(), testApp());
  struct Contender {
    const char* name;
    std::vector<std::string> argv;
    std::array<std::vector<double>, kLandmarkCount> phases;
    std::vector<double> totals;
  };
  Contender contenders[] = {{"plain", {quibs::testing::buildPath(QUIBS_PLAIN_WINDOW)}, {}, {}},
                            {"runner", {bundle.runner().string()}, {}, {}}};
  constexpr int kRounds = 40;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        Contender& c = contenders[(round + i) % 2];
        auto at = stampedStart(c.argv, bundle.folder());
        if (!at) {
          state.SkipWithError((std::string(c.name) + ": no mapped window within 60 s").c_str());
          return;
        }
        for (int p = 0; p < kLandmarkCount; ++p) c.phases[p].push_back((*at)[p] - (p ? (*at)[p - 1] : 0));
        c.totals.push_back((*at)[kLandmarkCount - 1]);
      }
    }
    state.SetIterationTime(median(contenders[1].totals) / 1000);
  }
  for (const Contender& c : contenders) {
    for (int p = 0; p < kLandmarkCount; ++p) {
      state.counters[std::string(c.name) + "_" + kLandmarks[p]] = median(c.phases[p]);
    }
  }
  state.counters["runner_x"] = median(contenders[1].totals) / median(contenders[0].totals);
}
BENCHMARK(BM_StartupPhases)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The CPU time `pid`'s threads have had, living and ended, in milliseconds
// (at the kernel's tick, 10 ms here).
double processCpuMs(int pid) {
  std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
  std::string field;
  // The name, field 2, is in parentheses and may hold spaces: skip past it.
  std::getline(stat, field, ')');
  double ticks = 0;
  for (int i = 3; i <= 15 && stat >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The CPU time of the children waited for during `run`, in milliseconds.
template <class Run>
double childrenCpuMs(Run&& run) {
  const auto total = [] {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  };
  const double before = total();
  run();
  return total() - before;
}

struct AppStart {
  double mapMs = 0;                    // to the window mapped
  double frameMs = 0, frameCpuMs = 0;  // to the first frame: the app's first screen shown
  double quibMs = 0, quibCpuMs = 0;    // to the first quib on screen
};

// How often the screen is read while waiting for the first quib. Each read
// copies the page beside the side bar (2.9 MB) out of the X server the app
// draws through, so a tighter poll slows what it measures.
constexpr auto kScreenPoll = std::chrono::milliseconds(10);

// The real app's bundle, the display and the stand-in service on the data
// scripts/run serves (a new user's home feed: its first quib has no cover),
// for runs that start the app and wait for the home feed's first quib.
class FeedRig {
 public:
  FeedRig()
      : bundle_(bundleFolder(), bundleFolder() / "data" / "app.so"),
        x_(displayName()),
        screen_(XOpenDisplay(displayName())),
        service_(bundle_.folder()) {}
  ~FeedRig() {
    if (screen_) XCloseDisplay(screen_);
  }
  FeedRig(const FeedRig&) = delete;
  FeedRig& operator=(const FeedRig&) = delete;

  // False, the benchmark skipped with the reason, when a part is missing.
  bool ready(benchmark::State& state) const {
    if (!x_.connected() || !screen_) {
      state.SkipWithError("no X display");
      return false;
    }
    if (service_.url().empty()) {
      state.SkipWithError("the service did not start");
      return false;
    }
    return true;
  }
  const TestBundle& bundle() const { return bundle_; }
  DisplayConnection& display() { return x_; }
  const std::string& serviceUrl() const { return service_.url(); }

  // One start of the app with `env`, timed on the wall clock and in the
  // CPU time of all its threads: to its window being mapped (the first
  // frame) and to the first quib on screen. Nothing when either did not
  // come within 60 s.
  std::optional<AppStart> timedStart(const std::vector<std::string>& env, Clock::time_point start = Clock::now()) {
    ChildProcess runner({bundle_.runner().string()}, env, bundle_.folder() / "stdout.txt",
                        bundle_.folder() / "stderr.txt");
    AppStart at;
    const auto sinceStart = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    auto window = x_.waitForMap(Seconds(60));
    at.mapMs = sinceStart();
    // A window may be mapped before it shows anything: the first frame is
    // the first screen seen in it. The side bar is a small part of the
    // screen, so it is read often.
    while (window && !showsFirstScreen(screen_) && Clock::now() - start < std::chrono::seconds(60)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    at.frameCpuMs = processCpuMs(runner.pid());
    at.frameMs = sinceStart();
    bool shown = false;
    while (window && Clock::now() - start < std::chrono::seconds(60)) {
      if ((shown = showsPicture(screen_, 260, 1280, 720))) break;
      std::this_thread::sleep_for(kScreenPoll);
    }
    at.quibCpuMs = processCpuMs(runner.pid());
    at.quibMs = sinceStart();
    if (window) x_.closeWindow(*window);
    runner.waitExit(Seconds(20));
    if (!window || !shown) return std::nullopt;
    return at;
  }

 private:
  static const char* displayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
  }

  TestBundle bundle_;
  DisplayConnection x_;
  Display* screen_;
  Service service_;
};

// BM_AppStart: the real app against the data `scripts/run` serves (the
// service's default seed: the first quib has no cover, as a new user's),
// beside the plain GTK window, in turns (each starts first every other
// round), 12 rounds of fresh homes. Counters, median (p50) and 95th
// percentile (p95), wall and CPU time (all threads): the plain window to
// its window mapped (its CPU: its whole life, which ends at the map), the
// app to its window mapped (`map_ms`), to its first frame (its first screen
// seen in the window: a window mapped before the app drew, or with an empty
// frame, is not a first screen) and to the first quib on screen; and the
// app's first frame as a multiple of the plain window's.
void BM_AppStart(benchmark::State& state) {
  FeedRig rig;
  if (!rig.ready(state)) return;
  constexpr int kRounds = 12;
  std::vector<double> plain, plainCpu, map, frame, frameCpu, quib, quibCpu;
  const auto plainStart = [&](int round) {
    const fs::path home = rig.bundle().folder() / ("start-plain-" + std::to_string(round));
    std::optional<double> ms;
    const double cpu = childrenCpuMs([&] {
      ms = millisecondsToMap(rig.display(), {quibs::testing::buildPath(QUIBS_PLAIN_WINDOW)},
                             freshStart(home, rig.serviceUrl()), rig.bundle().folder(), Leaves::byItself);
    });
    if (!ms) return false;
    plain.push_back(*ms);
    plainCpu.push_back(cpu);
    return true;
  };
  const auto appStart = [&](int round) {
    const fs::path home = rig.bundle().folder() / ("start-app-" + std::to_string(round));
    auto at = rig.timedStart(freshStart(home, rig.serviceUrl()));
    if (!at) return false;
    map.push_back(at->mapMs);
    frame.push_back(at->frameMs);
    frameCpu.push_back(at->frameCpuMs);
    quib.push_back(at->quibMs);
    quibCpu.push_back(at->quibCpuMs);
    return true;
  };
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const bool ok = round % 2 ? appStart(round) && plainStart(round) : plainStart(round) && appStart(round);
      if (!ok) {
        state.SkipWithError("a window or the first quib did not show within 60 s");
        return;
      }
    }
    state.SetIterationTime(median(frame) / 1000);
  }
  const auto both = [&](const char* name, const std::vector<double>& values) {
    state.counters[std::string(name) + "_p50"] = median(values);
    state.counters[std::string(name) + "_p95"] = percentile(values, 0.95);
  };
  both("plain_ms", plain);
  both("plain_cpu_ms", plainCpu);
  both("map_ms", map);
  both("frame_ms", frame);
  both("frame_cpu_ms", frameCpu);
  both("quib_ms", quib);
  both("quib_cpu_ms", quibCpu);
  state.counters["frame_x"] = median(frame) / median(plain);
  state.counters["frame_cpu_x"] = median(frameCpu) / median(plainCpu);
}
BENCHMARK(BM_AppStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The landmarks of BM_FeedTimeline, as the stamps name them: the first line
// whose landmark starts with `prefix` (after `after`, when given).
struct FeedLandmark {
  const char* counter;
  const char* prefix;
  const char* after = nullptr;
  // May be missing: libmpv loads once the feed is on screen, and a
  // neighbour's cover is asked for after the first quib's page: the run may
  // end before.
  bool optional = false;
};
constexpr FeedLandmark kFeedLandmarks[] = {
    {"mapped", "mapped"},
    {"feed_sent", "send GET /Tags/Feed"},
    {"tags_answered", "answer GET /Tags/Feed"},
    {"page_answered", "answer GET /Quibs/Feed"},
    {"cover_sent", "send GET /media/covers/", nullptr, true},
    {"cover_answered", "answer GET /media/covers/", nullptr, true},
    {"cover_decoded", "jpeg-done", "answer GET /media/covers/", true},
    {"libmpv_asked", "dlopen libmpv", nullptr, true},
    {"libmpv_loaded", "dlopened libmpv", nullptr, true},
};

// The milliseconds of each landmark in a followed run's stamps (an optional
// one missing: not a number), or nothing when another one is missing.
std::optional<std::vector<double>> feedLandmarks(const std::string& stamps) {
  struct Line {
    double ms;
    std::string what;
  };
  std::vector<Line> lines;
  std::istringstream in(stamps);
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Line line;
    std::string thread;
    if (!(fields >> line.ms >> thread)) continue;
    std::getline(fields >> std::ws, line.what);
    lines.push_back(std::move(line));
  }
  std::vector<double> at;
  for (const FeedLandmark& landmark : kFeedLandmarks) {
    bool passed = landmark.after == nullptr;
    std::optional<double> found;
    for (const Line& line : lines) {
      if (!passed) {
        passed = line.what.starts_with(landmark.after);
        continue;
      }
      if (line.what.starts_with(landmark.prefix)) {
        found = line.ms;
        break;
      }
    }
    if (!found && !landmark.optional) return std::nullopt;
    at.push_back(found.value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  return at;
}

void BM_FeedTimeline(benchmark::State& state) {
  FeedRig rig;
  if (!rig.ready(state)) return;
  constexpr int kRuns = 10;
  std::vector<std::vector<double>> landmarks(std::size(kFeedLandmarks));
  std::vector<double> content;
  const fs::path stamps = rig.bundle().folder() / "timeline.txt";
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      fs::remove(stamps);
      auto env = freshStart(rig.bundle().folder() / ("timeline-home-" + std::to_string(run)), rig.serviceUrl());
      env.push_back("LD_PRELOAD=" + quibs::testing::buildPath(QUIBS_STARTUP_STAMPS));
      env.push_back("QUIBS_STAMPS_FILE=" + stamps.string());
      env.push_back("QUIBS_STAMPS_FOLLOW=1");
      const auto start = Clock::now();
      env.push_back(
          "QUIBS_STAMPS_T0=" +
          std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()));
      const auto shown = rig.timedStart(env, start);
      auto at = feedLandmarks(readFile(stamps));
      if (!shown || !at) {
        state.SkipWithError(shown ? "a landmark is missing from the stamps"
                                  : "the home feed showed no quib within 60 s");
        return;
      }
      for (std::size_t i = 0; i < at->size(); ++i) {
        if (!std::isnan((*at)[i])) landmarks[i].push_back((*at)[i]);
      }
      content.push_back(shown->quibMs);
    }
    state.SetIterationTime(median(content) / 1000);
  }
  for (std::size_t i = 0; i < landmarks.size(); ++i) {
    if (!landmarks[i].empty()) state.counters[kFeedLandmarks[i].counter] = median(landmarks[i]);
  }
  state.counters["content"] = median(content);
}
BENCHMARK(BM_FeedTimeline)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes --bundle=DIR and --test-app=FILE out of the arguments.
void takeOptions(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bundle=", 9) == 0) {
      // Absolute: the bundle copies link to its folders from elsewhere.
      bundleFolder() = fs::absolute(argv[i] + 9);
    } else if (std::strncmp(argv[i], "--test-app=", 11) == 0) {
      testApp() = fs::absolute(argv[i] + 11);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  takeOptions(argc, argv);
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
