// Scrolling each of the app's scrolling screens as a user does, in the app's
// own shell with glass, on the data `scripts/run` serves (the stand-in
// service in this process, over loopback HTTP): the screen's list moves
// 24 px a frame (a quick wheel or touchpad scroll), down to its end and
// back, each frame's input handled, built, laid out, painted and
// rasterized.
//
//   BM_ScreenScroll/<screen>/<scale>/<full>/<compact>
// screen: 0 stations, 1 search results, 2 a profile's Quibs tab,
// 3 notifications, 4 settings, 5 a station's page, 6 a follow list (the
// profile's followers, 80 more made by the service's crowd); full: whole redraws
// (the comparison path); compact: 430×900 instead of 1280×720.
// Counters: cpu_ms and cpu_p95_ms (this thread's CPU time per frame: the
// input, build, layout, paint and raster; median and 95th percentile),
// raster_ms (the raster's part, median), redrawn (the median share of the
// window's pixels redrawn per frame), layers_drawn (median), range_px (how
// far the list scrolls: 0 means nothing was measured but still frames).
//
// QUIBS_BENCH_SHOTS=<folder> writes each screen's first frame there, to look
// at what was measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_screen_rig.h"
#include "kit/probe_key.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/testing/finder.h"

namespace quibs {
namespace {

using namespace toolkit;

struct Screen {
  const char* name;
  const char* location;
  bool signedIn = false;
  // What is tapped once the page has settled (a sheet opened); none: the
  // page itself.
  const char* tap = nullptr;
  // A user the service gives a crowd of 80 new followers first.
  const char* followed = nullptr;
};
const Screen kScreens[] = {
    {"stations", "/stations"},
    {"search", "/search?q=a"},
    {"profile", "/alice_w"},
    {"notifications", "/notifications", true},
    {"settings", "/settings", true},
    {"station", "/station/301"},
    {"follow list", "/alice_w", false, "profile.followers", "alice_w"},
};

// The page's list: the scroll view that scrolls the farthest.
ScrollPosition* pageList(ViewBinding& binding) {
  ScrollPosition* best = nullptr;
  for (Node* node : find::byType<Scrollable>().evaluate(*binding.rootNode())) {
    auto* state = dynamic_cast<ScrollableState*>(node->stateOrNull());
    if (!state) continue;
    ScrollPosition& p = state->position();
    if (!best || p.maxScrollExtent() - p.minScrollExtent() > best->maxScrollExtent() - best->minScrollExtent()) {
      best = &p;
    }
  }
  return best;
}

void BM_ScreenScroll(benchmark::State& state) {
  const Screen& screen = kScreens[state.range(0)];
  const bool compact = state.range(3) != 0;
  bench::AppScreenRig rig({.size = compact ? engine::Size{430, 900} : engine::Size{1280, 720},
                           .scale = double(state.range(1)),
                           .full = state.range(2) != 0});
  if (screen.signedIn && !rig.signInAsDemo()) state.SkipWithError("the demo account cannot sign in");
  if (screen.followed &&
      !rig.control("users", engine::Value::map({{"count", 80}, {"follow", std::string(screen.followed)}}))) {
    state.SkipWithError("the service made no crowd");
    return;
  }
  rig.show(screen.location);
  if (screen.tap) {
    const auto at = rig.rectOf(find::byKey(probeKey(screen.tap)));
    if (!at) {
      state.SkipWithError("nothing to tap");
      return;
    }
    rig.tap(at->center());
    rig.settle();
  }
  rig.shot(std::string("scroll-") + screen.name + (compact ? "-compact" : "-wide") + "@" +
           std::to_string(state.range(1)) + "x");
  ScrollPosition* list = pageList(rig.frames.binding);
  if (!list) {
    state.SkipWithError("no list on the screen");
    return;
  }
  const double range = list->maxScrollExtent() - list->minScrollExtent();
  constexpr double kStep = 24;
  double direction = 1;
  std::vector<bench::TimedFrame> frames;
  for (auto _ : state) {
    const double next = list->pixels() + direction * kStep;
    if (next > list->maxScrollExtent() || next < list->minScrollExtent()) direction = -direction;
    frames.push_back(rig.timedFrame([&] { list->pointerScroll(direction * kStep); }));
  }
  const auto [cpu, cpu95] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.cpuMs; });
  state.counters["cpu_ms"] = cpu;
  state.counters["cpu_p95_ms"] = cpu95;
  state.counters["raster_ms"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.rasterMs; }).first;
  state.counters["redrawn"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.redrawn; }).first;
  state.counters["layers_drawn"] =
      bench::spread(frames, [](const bench::TimedFrame& f) { return double(f.layersDrawn); }).first;
  state.counters["range_px"] = range;
  state.SetLabel(screen.name);
}
BENCHMARK(BM_ScreenScroll)
    ->ArgNames({"screen", "scale", "full", "compact"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {2}, {0, 1}, {0}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {2}, {0}, {1}})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
