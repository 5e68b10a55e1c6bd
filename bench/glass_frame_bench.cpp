// A frame full of the app's glass at 1280×720 (wide) and 430×900 (compact):
// a sheet over a list of text rows, the glass tab bar and a row of round
// glass buttons (ten wide, six compact), once in the glass look and once in
// the lite look, at device scale 1 and 2. Moving: each
// frame the list moves under the glass (as while scrolling), so every pane
// blurs a new backdrop. Still: nothing moves; each frame is forced from
// outside. Each rasterized as the window does (only what changed; layers'
// pixels kept) and with full redraws (the switch `full`), side by side.
//
//   BM_GlassFrame/<scale>/<lite>/<moving>/<full>/<compact>
// Counters: build_ms (build + layout + paint, the UI thread's part),
// raster_ms and raster_p95_ms (median and 95th percentile per frame),
// layers_drawn (median per frame); fps of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "headless_frame_rig.h"
#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/light.h"
#include "toolkit/core/provider.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr int kRows = 400;
constexpr double kStep = 24;

ViewRef row(int i) {
  const Color badge = Color::fromARGB(255, 60 + (i * 37) % 160, 80 + (i * 53) % 140, 110 + (i * 29) % 120);
  return Padding{
      .padding = EdgeInsets::symmetric(16, 8),
      .child =
          Row{.spacing = 12,
              .children = {SizedBox{.width = 40,
                                    .height = 40,
                                    .child = DecoratedBox{.decoration = {.color = badge, .shape = BoxShape::circle}}},
                           Text{.text = "Quib number " + std::to_string(i) + " about the morning's news",
                                .style = {.fontSize = 15, .fontWeight = FontWeight::w600},
                                .maxLines = 1}}}};
}

ViewRef frame(ScrollController& scroll, bool compact) {
  std::vector<ViewRef> buttons;
  for (int i = 0; i < (compact ? 6 : 10); ++i) {
    buttons.push_back(GlassIconButton{.icon = AppIcons::more_horiz, .onPressed = [] {}, .size = 40, .iconSize = 20});
  }
  std::vector<ViewRef> sheetRows;
  for (int i = 0; i < 6; ++i) sheetRows.push_back(row(1000 + i));
  return Theme{
      .data = lightTheme(),
      .child = Stack{
          .children = {
              ListView{.controller = &scroll,
                       .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                       .itemCount = kRows},
              Positioned{
                  .left = 16, .top = 16, .right = 16, .child = Row{.spacing = 12, .children = std::move(buttons)}},
              Positioned{.left = compact ? 0.0 : 240.0,
                         .right = compact ? 0.0 : 240.0,
                         .bottom = 0,
                         .child = LiquidGlass{.borderRadius = BorderRadius::vertical(Radius::circular(20), {}),
                                              .opaque = true,
                                              .child = Column{.mainAxisSize = MainAxisSize::min,
                                                              .children = std::move(sheetRows)}}},
              Positioned{
                  .left = compact ? 40.0 : 440.0,
                  .right = compact ? 40.0 : 440.0,
                  .bottom = 16,
                  .child = GlassTabBar{.icons = {AppIcons::person, AppIcons::refresh, AppIcons::check, AppIcons::block},
                                       .selectedIndex = 0,
                                       .onTap = [](int) {}}},
          }}};
}

void BM_GlassFrame(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  auto glass = std::make_shared<GlassPerf>();
  glass->lite.set(state.range(1) != 0);
  const bool moving = state.range(2) != 0;
  bench::HeadlessFrameRig rig;
  if (state.range(3) != 0) rig.view.setRedraw(engine::Redraw::everything);
  const bool compact = state.range(4) != 0;
  auto metrics = rig.metrics;
  metrics.pixelRatio = scale;
  if (compact) metrics.size = {430, 900};
  rig.view.setMetrics(metrics);
  ScrollController scroll;
  rig.binding.runApp(Provider<GlassPerf>{.value = glass, .child = frame(scroll, compact)});
  rig.runFrame();
  rig.runFrame();
  rig.timings.clear();
  std::vector<double> drawn;
  double direction = 1;
  for (auto _ : state) {
    if (!moving) {
      rig.runFrame();
      drawn.push_back(rig.view.lastRaster().stats.layersDrawn);
      continue;
    }
    ScrollPosition& p = scroll.position();
    double next = p.pixels() + direction * kStep;
    if (next > p.maxScrollExtent() || next < 0) {
      direction = -direction;
      next = p.pixels() + direction * kStep;
    }
    p.jumpTo(next);
    rig.runFrame();
    drawn.push_back(rig.view.lastRaster().stats.layersDrawn);
  }
  bench::reportFrames(state, rig, drawn);
}
BENCHMARK(BM_GlassFrame)
    ->ArgNames({"scale", "lite", "moving", "full", "compact"})
    ->ArgsProduct({{1, 2}, {0, 1}, {1, 0}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
}  // namespace quibs
BENCHMARK_MAIN();
