// The app's transitions measured over the transition alone, in the app's
// own shell with glass on the data `scripts/run` serves (the stand-in
// service in this process): from the input that starts one to the frame
// after which nothing asks for another, frames paced 16.7 ms apart as a
// 60 Hz display paces them.
//
//   BM_Transition/<which>/<scale>/<full>/<compact>
// which: 0 the player's card turn (a tap on the home feed's first card),
// 1 the feed's page turn (a wheel turn over the home feed), 2 a sheet's
// slide (settings' speed sheet opening, then closing by a tap on the
// barrier), 3 the page switcher (stations and search in turn, tapped in
// the side bar or the tab bar). Each iteration is one transition.
// Counters: cpu_ms and cpu_p95_ms (this thread's CPU time per frame of the
// transitions that drew something: input, build, layout, paint, raster),
// cpu_max_ms, frames (per transition, median, from the input to the last
// frame asked for), redrawn (the median share of the window's pixels
// shown anew per frame that drew: drawn or moved), drawn (the median share
// drawn).
//
// QUIBS_BENCH_SHOTS=<folder> writes the screen before the first transition
// there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_screen_rig.h"
#include "kit/probe_key.h"

namespace quibs {
namespace {

using namespace toolkit;

enum Which { cardTurn, pageTurn, sheetSlide, pageSwitch };
const char* const kNames[] = {"card turn", "page turn", "sheet slide", "page switch"};

void BM_Transition(benchmark::State& state) {
  const auto which = Which(state.range(0));
  const bool compact = state.range(3) != 0;
  bench::AppScreenRig rig({.size = compact ? engine::Size{430, 900} : engine::Size{1280, 720},
                           .scale = double(state.range(1)),
                           .full = state.range(2) != 0});
  rig.show(which == sheetSlide ? "/settings" : which == pageSwitch ? "/stations" : "/feed");
  rig.shot(std::string("transition-") + std::to_string(int(which)) + (compact ? "-compact" : "-wide"));
  const engine::Size window = rig.size();

  std::vector<bench::TimedFrame> frames;
  std::vector<double> lengths;
  int turn = 0;
  for (auto _ : state) {
    std::vector<bench::TimedFrame> one;
    switch (which) {
      case cardTurn: {
        const auto card = rig.rectOf(find::byKey(probeKey("player.card")));
        if (!card) {
          state.SkipWithError("no card on the feed");
          return;
        }
        // Near the card's top corner, clear of the transcript's lines.
        one = rig.transition([&] { rig.tap({card->left + 24, card->top + 24}); });
        break;
      }
      case pageTurn:
        // Down and up in turn: the feed has pages both ways.
        one = rig.transition([&] { rig.wheel({window.width / 2, window.height / 2}, turn % 2 ? -120 : 120); });
        break;
      case sheetSlide:
        if (turn % 2 == 0) {
          const auto row = rig.rectOf(find::byKey(probeKey("settings.speed")));
          if (!row) {
            state.SkipWithError("no speed row in settings");
            return;
          }
          one = rig.transition([&] { rig.tap(row->center()); });
        } else {
          one = rig.transition([&] { rig.tap({8, 8}); });  // the barrier
        }
        break;
      case pageSwitch: {
        // The side bar's rows in a wide window, the tab bar's icons in a
        // compact one: stations and search in turn.
        const bool toSearch = turn % 2 == 0;
        const engine::Offset at =
            compact ? engine::Offset{toSearch ? 175.0 : 255.0, 851} : engine::Offset{100, toSearch ? 170.0 : 225.0};
        one = rig.transition([&] { rig.tap(at); });
        if (rig.router().location().path != (toSearch ? "/search" : "/stations")) {
          state.SkipWithError("the tap switched no page");
          return;
        }
        break;
      }
    }
    ++turn;
    lengths.push_back(double(one.size()));
    // The frames that drew something: a tap's first frames wait to tell
    // it from a double tap and change nothing.
    for (const auto& f : one) {
      if (f.redrawn > 0) frames.push_back(f);
    }
    // Whatever the transition set off (a page's answers, pictures) lands
    // before the next one.
    rig.settle(std::chrono::seconds(3));
  }
  const auto [cpu, cpu95] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.cpuMs; });
  state.counters["cpu_ms"] = cpu;
  state.counters["cpu_p95_ms"] = cpu95;
  double most = 0;
  for (const auto& f : frames) most = std::max(most, f.cpuMs);
  state.counters["cpu_max_ms"] = most;
  state.counters["frames"] = toolkit::bench::medianMs(lengths);
  state.counters["redrawn"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.redrawn; }).first;
  state.counters["drawn"] = bench::spread(frames, [](const bench::TimedFrame& f) { return f.drawn; }).first;
  state.SetLabel(kNames[which]);
}
BENCHMARK(BM_Transition)
    ->ArgNames({"which", "scale", "full", "compact"})
    ->ArgsProduct({{cardTurn, pageTurn, sheetSlide, pageSwitch}, {2}, {0, 1}, {1, 0}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
