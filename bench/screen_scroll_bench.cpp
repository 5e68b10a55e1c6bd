// Scrolling each of the app's scrolling screens as a user does, in the app's
// own shell with glass, on the data `scripts/run` serves (the stand-in
// service in this process, over loopback HTTP): the screen's list moves
// 24 px a frame (a quick wheel or touchpad scroll), down to its end and
// back, each frame's input handled, built, laid out, painted and
// rasterized.
//
//   BM_ScreenScroll/<screen>/<scale>/<full>/<compact>
// screen: 0 stations (twelve more made by the demo account: the default
// data's grid fits a wide window), 1 search results, 2 a profile's Quibs tab
// (the demo account's own, signed in: another's four quibs fit a wide
// window), 3 notifications, 4 settings, 5 a station's page, 6 a follow list
// (alice_w's followers, 80 more made by the service's crowd), 7 comments
// (the sheet of the feed's quib with the most comments); full: whole redraws
// (the comparison path); compact: 430×900 instead of 1280×720.
// Counters: cpu_ms and cpu_p95_ms (this thread's CPU time per frame: the
// input, build, layout, paint and raster; median and 95th percentile),
// raster_ms (the raster's part, median), redrawn (the median share of the
// window's pixels shown anew per frame: drawn, or moved in the last frame's
// pixels), drawn (the median share drawn), layers_drawn (median), range_px (how
// far the list scrolls). The list is the one a wheel turn in the middle of
// the window moves, and wheel turns move it, the pointer held there as a
// wheel holds it (the row it was over keeps its hover while the wheel turns,
// as the mouse tracker holds it).
//
// QUIBS_BENCH_SHOTS=<folder> writes each screen's first frame there, to look
// at what was measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app_screen_rig.h"
#include "engine/value/readers.h"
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
  // What a user does once the page has settled to reach the list (a sheet
  // opened); false when it could not be done. None: the page's own list.
  std::function<bool(bench::AppScreenRig&)> open;
  // Data the service is given before the page is shown; false when it
  // could not be made.
  std::function<bool(bench::AppScreenRig&)> seed;
};

// Twelve more public stations, made by the demo account (the app stays
// signed out): the grid of the default data fits a wide window.
bool addStations(bench::AppScreenRig& rig) {
  for (int i = 1; i <= 12; ++i) {
    if (!rig.post("Stations/Create", engine::Value::map({{"name", "Evening Set " + std::to_string(i)},
                                                         {"visibility", "public"},
                                                         {"tag_ids", "1"},
                                                         {"author_ids", ""},
                                                         {"quib_ids", ""}}))) {
      return false;
    }
  }
  return true;
}

// The followers' sheet of a profile given 80 more followers by the
// service's crowd.
bool openFollowers(bench::AppScreenRig& rig) {
  return rig.control("users", engine::Value::map({{"count", 80}, {"follow", "alice_w"}})) &&
         rig.tapKey(probeKey("profile.followers"));
}

// The comments sheet of the home feed's quib with the most comments, from
// its own page.
bool openComments(bench::AppScreenRig& rig) {
  const auto page = rig.get("Quibs/Feed?limit=30");
  if (!page) return false;
  const engine::Value quibs = (*page)["data"];
  if (!quibs.isList()) return false;
  engine::Value busiest;
  for (const engine::Value& quib : *quibs.asList()) {
    if (engine::intOr(quib["stats"]["comments"]) > engine::intOr(busiest["stats"]["comments"])) busiest = quib;
  }
  if (busiest.isNull()) return false;
  rig.router().go("/listen/" + busiest["short_url"].asString());
  rig.settle();
  return rig.tapKey(probeKey("actions.comments", engine::textOrEmpty(busiest["id"])));
}

const Screen kScreens[] = {
    {"stations", "/stations", false, nullptr, addStations},
    {"search", "/search?q=a"},
    {"profile", "/demo", true},
    {"notifications", "/notifications", true},
    {"settings", "/settings", true},
    {"station", "/station/301"},
    {"follow list", "/alice_w", false, openFollowers},
    {"comments", "/feed", false, openComments},
};

// The list a wheel turn at `at` moves (a sheet's over the page under it),
// found by a turn of one pixel there; null when none moves.
ScrollPosition* listAt(bench::AppScreenRig& rig, engine::Offset at) {
  std::vector<std::pair<ScrollPosition*, double>> lists;
  for (Node* node : find::byType<Scrollable>().evaluate(*rig.frames.binding.rootNode())) {
    auto* state = dynamic_cast<ScrollableState*>(node->stateOrNull());
    if (state && state->view().axis == Axis::vertical)
      lists.emplace_back(&state->position(), state->position().pixels());
  }
  rig.wheel(at, 1);
  rig.frames.loop.runUntilIdle();
  for (auto [list, before] : lists) {
    if (list->pixels() != before) {
      list->jumpTo(before);
      rig.settle();
      return list;
    }
  }
  return nullptr;
}

void BM_ScreenScroll(benchmark::State& state) {
  const Screen& screen = kScreens[state.range(0)];
  const bool compact = state.range(3) != 0;
  bench::AppScreenRig rig({.size = compact ? engine::Size{430, 900} : engine::Size{1280, 720},
                           .scale = double(state.range(1)),
                           .full = state.range(2) != 0});
  if (screen.signedIn && !rig.signInAsDemo()) state.SkipWithError("the demo account cannot sign in");
  if (screen.seed && !screen.seed(rig)) {
    state.SkipWithError("the service's data could not be made");
    return;
  }
  rig.show(screen.location);
  if (screen.open && !screen.open(rig)) {
    state.SkipWithError("the list could not be opened");
    return;
  }
  rig.shot(std::string("scroll-") + screen.name + (compact ? "-compact" : "-wide") + "@" +
           std::to_string(state.range(1)) + "x");
  // Where a user scrolls: the middle of the window (beside the side bar in
  // a wide one).
  const engine::Offset at{compact ? 215.0 : 770.0, compact ? 450.0 : 360.0};
  ScrollPosition* list = listAt(rig, at);
  if (!list) {
    state.SkipWithError("no list moves under the pointer");
    return;
  }
  const double range = list->maxScrollExtent() - list->minScrollExtent();
  constexpr double kStep = 24;
  double direction = 1;
  std::vector<bench::TimedFrame> frames;
  for (auto _ : state) {
    const double next = list->pixels() + direction * kStep;
    if (next > list->maxScrollExtent() || next < list->minScrollExtent()) direction = -direction;
    frames.push_back(rig.timedFrame([&] { rig.wheel(at, direction * kStep); }));
  }
  const auto [cpu, cpu95] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.cpuMs; });
  state.counters["cpu_ms"] = cpu;
  state.counters["cpu_p95_ms"] = cpu95;
  state.counters["raster_ms"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.rasterMs; }).first;
  state.counters["redrawn"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.redrawn; }).first;
  state.counters["drawn"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.drawn; }).first;
  state.counters["layers_drawn"] =
      bench::spread(frames, [](const bench::TimedFrame& f) { return double(f.layersDrawn); }).first;
  state.counters["range_px"] = range;
  state.SetLabel(screen.name);
}
BENCHMARK(BM_ScreenScroll)
    ->ArgNames({"screen", "scale", "full", "compact"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {2}, {0, 1}, {0}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {2}, {0}, {1}})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
