// Memory of the real application over a session of listening, beside a
// plain GTK window's.
//
// Starts a private Xvfb, a private PulseAudio server with a null sink (so
// that libmpv plays in real time, as on a desktop), the stand-in service and
// two programs on the display: the app (signed out, a new home: the home
// feed, which plays), GTK's first client on the new display as in a new
// session, and once its feed shows its first quib the plain GTK window
// (bench/plain_gtk_window --stay, without OpenGL) below it. Then the clock starts: every
// `--turn-every` seconds the pointer rests on the window and a key turns a
// page, Down for `--pages` pages (25), then Up as many, and so on;
// every `--every` seconds both processes' memory is read from
// /proc/<pid>/status (VmRSS, RssAnon, RssFile, Threads) and
// /proc/<pid>/smaps_rollup (Anonymous, Pss), for `--seconds` (600 by
// default: the ten minutes of the figure). Writes a table of the samples and
// a summary: resident and anonymous memory with the feed shown, at the end,
// and the growth of anonymous memory over the second half of the run (what a
// cache that reached its budget no longer adds). `playing` is the number of
// streams the sound server is playing at the sample (1 while a quib plays).
//
// A benchmark: it reports figures and fails on none. Pin it to idle cores
// (taskset -c 2-7) on a busy machine.
//
//   build/release/bench/memory_soak                  # ten minutes
//   build/release/bench/memory_soak --seconds=120    # two
//   build/release/bench/memory_soak --bundle=DIR     # another built bundle
//   build/release/bench/memory_soak --app-env=NAME=VALUE   # e.g. a preloaded profiler
//   build/release/bench/memory_soak --smaps=DIR      # the app's mappings, for bench/smaps_table.py
//
// `--app-env` may be given more than once; each entry goes to the app's
// environment only (LD_PRELOAD=/usr/lib/x86_64-linux-gnu/heaptrack/libheaptrack_preload.so
// with DUMP_HEAPTRACK_OUTPUT=FILE records its allocations). `--smaps=DIR`
// copies the app's /proc/<pid>/smaps into DIR at the first sample (the feed
// shown, feed-shown.smaps) and the last (end.smaps).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  double seconds = 600;
  double every = 10;
  double turnEvery = 10;
  int pages = 25;
  fs::path bundle = quibs::testing::buildPath(QUIBS_BUILT_BUNDLE);
  std::vector<std::string> appEnv;
  fs::path smaps;
};

bool takeNumber(const char* arg, const char* name, double& value) {
  const std::size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  value = std::atof(arg + n);
  return true;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (takeNumber(arg, "--seconds=", options.seconds) || takeNumber(arg, "--every=", options.every) ||
        takeNumber(arg, "--turn-every=", options.turnEvery)) {
      continue;
    }
    if (std::strncmp(arg, "--pages=", 8) == 0) {
      options.pages = std::atoi(arg + 8);
    } else if (std::strncmp(arg, "--bundle=", 9) == 0) {
      options.bundle = arg + 9;
    } else if (std::strncmp(arg, "--app-env=", 10) == 0) {
      options.appEnv.emplace_back(arg + 10);
    } else if (std::strncmp(arg, "--smaps=", 8) == 0) {
      options.smaps = arg + 8;
    } else {
      std::fprintf(stderr,
                   "usage: memory_soak [--seconds=600] [--every=10] [--turn-every=10] [--pages=25] [--bundle=DIR] "
                   "[--app-env=NAME=VALUE]... [--smaps=DIR]\n");
      return std::nullopt;
    }
  }
  if (options.seconds <= 0 || options.every <= 0 || options.turnEvery <= 0 || options.pages <= 0) {
    std::fprintf(stderr, "memory_soak: --seconds, --every, --turn-every and --pages take positive numbers\n");
    return std::nullopt;
  }
  return options;
}

// The fields of a /proc file of "Name:   value kB" lines, in kB (a count for
// Threads).
std::map<std::string, long> procFields(const fs::path& file) {
  std::map<std::string, long> fields;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    fields[line.substr(0, colon)] = std::atol(line.c_str() + colon + 1);
  }
  return fields;
}

struct Memory {
  double rss = 0;        // MB, VmRSS
  double anon = 0;       // MB, RssAnon
  double file = 0;       // MB, RssFile
  double anonymous = 0;  // MB, smaps_rollup Anonymous
  double pss = 0;        // MB, smaps_rollup Pss
  long threads = 0;
  bool alive = false;
};

Memory memoryOf(int pid) {
  const fs::path proc = fs::path("/proc") / std::to_string(pid);
  auto status = procFields(proc / "status");
  auto rollup = procFields(proc / "smaps_rollup");
  Memory m;
  m.alive = status.count("VmRSS") != 0;
  m.rss = double(status["VmRSS"]) / 1024;
  m.anon = double(status["RssAnon"]) / 1024;
  m.file = double(status["RssFile"]) / 1024;
  m.threads = status["Threads"];
  m.anonymous = double(rollup["Anonymous"]) / 1024;
  m.pss = double(rollup["Pss"]) / 1024;
  return m;
}

fs::path made(const fs::path& folder) {
  fs::create_directories(folder);
  return folder;
}

// The process's mappings as they are now, into `file`.
void copySmaps(int pid, const fs::path& file) {
  std::ifstream in(fs::path("/proc") / std::to_string(pid) / "smaps");
  std::ofstream out(file);
  out << in.rdbuf();
}

// A PulseAudio server of the run's own with one null sink, reached through
// PULSE_SERVER: libmpv plays into it in real time.
class SoundServer {
 public:
  explicit SoundServer(const fs::path& folder)
      : folder_(made(folder)),
        process_(
            {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "--log-target=stderr", "-L", "module-null-sink sink_name=soak", "-L",
             "module-native-protocol-unix auth-anonymous=1 socket=" + (folder / "native").string()},
            {"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string(), "XDG_CONFIG_HOME=" + folder.string()},
            folder / "pulse-out.txt", folder / "pulse-errors.txt") {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(folder / "native") && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (fs::exists(folder / "native")) address_ = "unix:" + (folder / "native").string();
  }
  // Empty when it did not start.
  const std::string& address() const { return address_; }
  // How many streams it is playing.
  int streams() const {
    if (address_.empty()) return 0;
    const auto listed = runTool({"sh", "-c", "PULSE_SERVER=" + address_ + " pactl list short sink-inputs"});
    return int(std::count(listed.output.begin(), listed.output.end(), '\n'));
  }

 private:
  fs::path folder_;
  ChildProcess process_;
  std::string address_;
};

struct Sample {
  double at = 0;
  int turns = 0;
  int playing = 0;
  Memory app;
  Memory plain;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const std::vector<Sample>& samples, double feedSeconds) {
  std::printf("\n%7s %5s %7s | %8s %8s %8s %8s %8s %7s | %8s %8s\n", "t s", "turns", "playing", "app RSS", "RssAnon",
              "RssFile", "Anonym.", "Pss", "threads", "GTK RSS", "GTK anon");
  for (const Sample& s : samples) {
    std::printf("%7.0f %5d %7d | %8.1f %8.1f %8.1f %8.1f %8.1f %7ld | %8.1f %8.1f\n", s.at, s.turns, s.playing,
                s.app.rss, s.app.anon, s.app.file, s.app.anonymous, s.app.pss, s.app.threads, s.plain.rss,
                s.plain.anon);
  }
  const Sample& first = samples.front();
  const Sample& last = samples.back();
  // The second half's slope: anonymous memory by the least squares line.
  std::vector<const Sample*> half;
  for (const Sample& s : samples) {
    if (s.at >= last.at / 2) half.push_back(&s);
  }
  double slope = 0;
  if (half.size() >= 2) {
    double mt = 0;
    double ma = 0;
    for (const Sample* s : half) {
      mt += s->at;
      ma += s->app.anonymous;
    }
    mt /= double(half.size());
    ma /= double(half.size());
    double num = 0;
    double den = 0;
    for (const Sample* s : half) {
      num += (s->at - mt) * (s->app.anonymous - ma);
      den += (s->at - mt) * (s->at - mt);
    }
    slope = den > 0 ? num / den * 60 : 0;
  }
  std::vector<double> plainRss;
  for (const Sample& s : samples) plainRss.push_back(s.plain.rss);
  std::printf("\nfeed shown %.2f s after the start\n", feedSeconds);
  std::printf("app with the feed shown: RSS %.1f MB, anonymous %.1f MB, %ld threads\n", first.app.rss,
              first.app.anonymous, first.app.threads);
  std::printf("app after %.0f s and %d page turns: RSS %.1f MB, anonymous %.1f MB (%+.1f MB), %ld threads\n", last.at,
              last.turns, last.app.rss, last.app.anonymous, last.app.anonymous - first.app.anonymous, last.app.threads);
  std::printf("anonymous memory over the second half: %+.2f MB a minute\n", slope);
  std::printf("plain GTK window: RSS %.1f MB (median)\n", median(plainRss));
}

// The app's top-level window, as xdotool names it.
std::string appWindow(int pid) {
  return trimmed(
      runTool({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", "^quibs$"})
          .output);
}

int run(const Options& options) {
  XvfbServer xvfb;
  if (xvfb.display().empty()) {
    std::fprintf(stderr, "memory_soak: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  TestBundle bundle(options.bundle, options.bundle / "data" / "app.so");
  SoundServer sound(bundle.folder() / "sound");
  if (sound.address().empty()) std::fprintf(stderr, "memory_soak: no sound server; libmpv finds no output\n");
  quibs::bench::Service service(bundle.folder());
  if (service.url().empty()) {
    std::fprintf(stderr, "memory_soak: the service did not start\n");
    return 1;
  }
  DisplayConnection x(xvfb.display());
  Display* screen = XOpenDisplay(xvfb.display().c_str());
  if (!x.connected() || !screen) {
    std::fprintf(stderr, "memory_soak: no X display\n");
    if (screen) XCloseDisplay(screen);
    return 1;
  }
  auto env = quibs::bench::freshStart(bundle.folder() / "home", service.url());
  if (!sound.address().empty()) env.push_back("PULSE_SERVER=" + sound.address());
  env.insert(env.end(), options.appEnv.begin(), options.appEnv.end());
  const auto start = Clock::now();
  ChildProcess app({bundle.runner().string()}, env, bundle.folder() / "stdout.txt", bundle.folder() / "stderr.txt");
  auto window = x.waitForMap(Seconds(60));
  bool content = false;
  while (window && Clock::now() - start < std::chrono::seconds(60)) {
    if ((content = quibs::bench::showsPicture(screen, 260, 1280, 720))) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(screen);
  if (!content) {
    std::fprintf(stderr, "memory_soak: the home feed showed no quib within 60 s\n%s\n",
                 readFile(bundle.folder() / "stderr.txt").c_str());
    return 1;
  }
  const auto shown = Clock::now();
  const double feedSeconds = std::chrono::duration<double>(shown - start).count();
  const std::string id = appWindow(app.pid());
  // The yardstick comes second and never opens OpenGL (GTK's first client
  // on a display does, to choose its visuals, unless told not to; the app
  // is told), so it is the least a GTK window holds; it goes below the
  // app's window.
  ChildProcess plain({quibs::testing::buildPath(QUIBS_PLAIN_WINDOW), "--stay"}, {"NO_AT_BRIDGE=1", "GDK_GL=disable"},
                     bundle.folder() / "plain-out.txt", bundle.folder() / "plain-errors.txt");
  auto plainWindow = x.waitForMap(Seconds(60));
  if (!id.empty()) runTool({"xdotool", "windowraise", id});

  std::vector<Sample> samples;
  int turns = 0;
  double nextSample = 0;
  double nextTurn = options.turnEvery;
  std::printf("memory_soak: %.0f s, a sample every %.0f s, a page turn every %.0f s; sound %s\n", options.seconds,
              options.every, options.turnEvery, sound.address().empty() ? "none" : "a null sink");
  std::fflush(stdout);
  for (;;) {
    const double now = std::chrono::duration<double>(Clock::now() - shown).count();
    if (now >= nextSample) {
      Sample s{.at = now,
               .turns = turns,
               .playing = sound.streams(),
               .app = memoryOf(app.pid()),
               .plain = memoryOf(plain.pid())};
      if (!s.app.alive) {
        std::fprintf(stderr, "memory_soak: the app ended at %.0f s\n%s\n", now,
                     readFile(bundle.folder() / "stderr.txt").c_str());
        break;
      }
      samples.push_back(s);
      if (!options.smaps.empty() && samples.size() == 1) copySmaps(app.pid(), made(options.smaps) / "feed-shown.smaps");
      if (!options.smaps.empty() && now >= options.seconds) copySmaps(app.pid(), options.smaps / "end.smaps");
      std::fprintf(stderr, "  %4.0f s: app RSS %.1f MB, anonymous %.1f MB\n", now, s.app.rss, s.app.anonymous);
      if (now >= options.seconds) break;
      nextSample += options.every;
    }
    if (now >= nextTurn && now < options.seconds) {
      if (!id.empty()) runTool({"xdotool", "mousemove", "--window", id, "640", "360"});
      // Down through `pages` pages, then up again, and so on: the seeded
      // feed has 30 quibs in the interface's language.
      const bool down = (turns / options.pages) % 2 == 0;
      runTool({"xdotool", "key", down ? "Down" : "Up"});
      ++turns;
      nextTurn += options.turnEvery;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (window) x.closeWindow(*window);
  app.waitExit(Seconds(20));
  if (plainWindow) x.closeWindow(*plainWindow);
  plain.waitExit(Seconds(20));
  if (samples.empty()) return 1;
  report(samples, feedSeconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) return 2;
  return run(*options);
}
