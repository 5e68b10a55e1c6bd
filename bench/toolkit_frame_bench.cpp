// A 1280×720 frame of ~500 views with text and two blurred panes, through
// the whole toolkit: build, layout, paint into a display list, rasterize.
//
//   BM_ToolkitFrame               a full rebuild of the tree every frame (new
//                                 views), semantics off (nobody listens)
//   BM_ToolkitFrameWithSemantics  the same with an assistive technology
//                                 listening: the semantics tree is built and
//                                 its changes sent after each frame
// Counters: build_ms (build + layout + paint, the UI thread's part) and
// raster_ms, per frame, from the frame timings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "headless_frame_rig.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/backdrop_filter.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/container.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Each card is 96 wide with 4 of spacing, so a run of the Wrap holds 12 cards within the 1264 left
// by the padding (13 would need 1296). The 125 cards then take 11 runs, 11 × 48 + 10 × 4 = 568
// tall, which fits inside the 704 the padding leaves.
constexpr int kCards = 125;  // four views each: ~500 views with the panes

ViewRef card(int i) {
  // Each channel stays within its own range (red 40..199, green 60..199, blue 90..209), and the
  // multipliers make neighbours differ. For i = 5 the channels are 65, 185 and 115.
  const Color fill = Color::fromARGB(255, 40 + (i * 37) % 160, 60 + (i * 53) % 140, 90 + (i * 29) % 120);
  // The fixed 96×48 box with 4 of padding leaves 88×40 for the label, and the one ellipsized line
  // cuts longer names instead of wrapping them.
  return Container{.padding = EdgeInsets::all(4),
                   .decoration = BoxDecoration{.color = fill, .borderRadius = BorderRadius::circular(6)},
                   .width = 96,
                   .height = 48,
                   .child = Column{.mainAxisAlignment = MainAxisAlignment::center,
                                   .children = {Text{.text = "Quib " + std::to_string(i),
                                                     .style = {.color = Color(0xFFFFFFFF), .fontSize = 11},
                                                     .maxLines = 1,
                                                     .overflow = TextOverflow::ellipsis}}}};
}

// The rounded clip bounds the backdrop blur to the pane's shape. The blur acts on what is painted
// behind the pane, and the translucent fill and centred title sit on top of it. A default
// BorderRadius gives square corners, as the bottom bar uses.
ViewRef glassPane(double sigma, BorderRadius radius, const char* title) {
  return ClipRRect{.borderRadius = radius,
                   .child = BackdropFilter{
                       .sigmaX = sigma,
                       .sigmaY = sigma,
                       .child = Container{.color = Color(0x66FFFFFF),
                                          .child = Center{.child = Text{.text = title, .style = {.fontSize = 20}}}}}};
}

// Card i shows index i + generation % 2, so even generations show 0..124 and odd ones 1..125.
// Every card's text and fill then differ from the frame before.
ViewRef frame(int generation) {
  std::vector<ViewRef> cards;
  cards.reserve(kCards);
  for (int i = 0; i < kCards; ++i) cards.push_back(card(i + generation % 2));
  // The Stack paints its children in order: gradient, padded cards, a 420×480 pane at (80, 120),
  // and an 80-tall bar across the bottom. Both panes therefore blur cards that are already
  // painted.
  return Theme{
      .data = ThemeData::fallback(),
      .child = Stack{
          .fit = StackFit::expand,
          .children = {
              DecoratedBox{
                  .decoration = {.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                            .end = Alignment::bottomCenter(),
                                                            .colors = {Color(0xFF20243A), Color(0xFF7A3E5C)}}}},
              Padding{.padding = EdgeInsets::all(8),
                      .child = Wrap{.spacing = 4, .runSpacing = 4, .children = std::move(cards)}},
              Positioned{.left = 80,
                         .top = 120,
                         .width = 420,
                         .height = 480,
                         .child = glassPane(18, BorderRadius::circular(28), "Now playing")},
              Positioned{
                  .left = 0, .right = 0, .bottom = 0, .height = 80, .child = glassPane(5, BorderRadius{}, "Tabs")},
          }}};
}

using Rig = bench::HeadlessFrameRig;
using bench::medianMs;

// Only the medians of the per-frame build and raster times that the rig collected are reported.
void report(benchmark::State& state, const std::vector<engine::FrameTiming>& timings) {
  const bench::FrameTimesMs times = bench::frameTimesMs(timings);
  state.counters["build_ms"] = medianMs(times.build);
  state.counters["raster_ms"] = medianMs(times.raster);
}

// The first runApp and runFrame warm the rig, and clearing the timings afterwards keeps that frame
// out of the medians. Each iteration then installs a new tree from the next generation and draws
// exactly one frame.
void runFrames(benchmark::State& state, bool semantics) {
  Rig rig;
  // Semantics are set before the first runApp so the same mode holds for the warm-up frame and for
  // every timed frame.
  rig.view.setSemanticsEnabled(semantics);
  int generation = 0;
  rig.binding.runApp(frame(generation));
  rig.runFrame();
  rig.timings.clear();
  for (auto _ : state) {
    rig.binding.runApp(frame(++generation));
    rig.runFrame();
  }
  report(state, rig.timings);
  // This is the size of the semantics tree after the last frame, reported only when semantics were
  // on.
  if (semantics) state.counters["semantics_nodes"] = double(rig.view.semanticsTree().size());
}

// This is the baseline: every frame is rebuilt with semantics off, for at least two seconds.
void BM_ToolkitFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// This is the same run with the semantics tree built and sent after each frame.
void BM_ToolkitFrameWithSemantics(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_ToolkitFrameWithSemantics)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace toolkit
BENCHMARK_MAIN();
