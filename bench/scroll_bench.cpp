// Scrolling a 1,000-row list of text rows at 1280×720 through the whole
// toolkit: each frame moves the list (as a fling would, 36 px per frame,
// back and forth), builds the rows that come into view, lays out, paints
// into a display list and rasterizes.
//
//   BM_ScrollList/<full>             rows of their own height (text decides)
//   BM_ScrollListFixedExtent/<full>  the same rows with a fixed item extent
// Each rasterized as a window does (only what changed; rows' pixels kept)
// and with full redraws (full:1), side by side.
// Counters: fps (frames per second of wall time), build_ms (build + layout
// + paint, the UI thread's part) and raster_ms, medians per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "headless_frame_rig.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

constexpr int kRows = 1000;
constexpr double kStep = 36;  // per frame: ~2,200 px/s at 60 frames a second

ViewRef row(int i) {
  const Color badge = Color::fromARGB(255, 60 + (i * 37) % 160, 80 + (i * 53) % 140, 110 + (i * 29) % 120);
  return Padding{
      .padding = EdgeInsets::symmetric(16, 8),
      .child =
          Row{.spacing = 12,
              .children = {
                  SizedBox{.width = 40,
                           .height = 40,
                           .child = DecoratedBox{.decoration = {.color = badge, .shape = BoxShape::circle}}},
                  Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                           .crossAxisAlignment = CrossAxisAlignment::start,
                                           .children = {Text{.text = "Quib number " + std::to_string(i) +
                                                                     " about the morning's news",
                                                             .style = {.fontSize = 15, .fontWeight = FontWeight::w600},
                                                             .maxLines = 1,
                                                             .overflow = TextOverflow::ellipsis},
                                                        Text{.text = "@author" + std::to_string(i % 97) + " · " +
                                                                     std::to_string(1 + i % 59) + " min ago",
                                                             .style = {.color = Color(0xFF6B6B6B), .fontSize = 13},
                                                             .maxLines = 1}}}},
                  Text{.text = std::to_string(i % 12 + 1) + ":" + std::to_string(10 + i % 50),
                       .style = {.fontSize = 12}}}}};
}

struct Rig : bench::HeadlessFrameRig {
  ScrollController scroll;
};

using bench::medianMs;

void runScroll(benchmark::State& state, std::optional<double> itemExtent) {
  Rig rig;
  if (state.range(0) != 0) rig.view.setRedraw(engine::Redraw::everything);
  rig.binding.runApp(Theme{.data = ThemeData::fallback(),
                           .child = ListView{.controller = &rig.scroll,
                                             .itemExtent = itemExtent,
                                             .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                                             .itemCount = kRows}});
  rig.runFrame();
  rig.timings.clear();
  double direction = 1;
  for (auto _ : state) {
    ScrollPosition& p = rig.scroll.position();
    double next = p.pixels() + direction * kStep;
    if (next > p.maxScrollExtent() || next < 0) {
      direction = -direction;
      next = p.pixels() + direction * kStep;
    }
    p.jumpTo(next);
    rig.runFrame();
  }
  const bench::FrameTimesMs times = bench::frameTimesMs(rig.timings);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["build_ms"] = medianMs(times.build);
  state.counters["raster_ms"] = medianMs(times.raster);
}

void BM_ScrollList(benchmark::State& state) { runScroll(state, std::nullopt); }
// Wall time: fps counts frames per second of the clock, not of this
// thread's CPU time (raster and waiting count as a user sees them).
BENCHMARK(BM_ScrollList)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_ScrollListFixedExtent(benchmark::State& state) { runScroll(state, 72.0); }
BENCHMARK(BM_ScrollListFixedExtent)
    ->ArgName("full")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
}  // namespace toolkit
BENCHMARK_MAIN();
