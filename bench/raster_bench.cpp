// A 1280×720 frame of ~500 boxes with text and two frosted-glass panes:
// paragraphs built and laid out, the picture recorded, then rasterized.
//
//   BM_Frame   everything, as a frame of the app would do it
//   BM_Record  text layout + recording only
//   BM_Raster  rasterizing an already recorded picture
// Each reports the median over repetitions (ms per frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/paragraph_builder.h"

namespace engine {
namespace {

constexpr Size kFrame{1280, 720};
constexpr int kColumns = 25, kRows = 20;  // 500 boxes

Picture recordFrame() {
  Canvas canvas;
  Paint background;
  background.shader =
      std::make_shared<Gradient>(Gradient::linear({0, 0}, {0, kFrame.height}, {Color(0xFF20243A), Color(0xFF7A3E5C)}));
  canvas.drawRect(Rect::fromLTWH(0, 0, kFrame.width, kFrame.height), background);

  // Each cell is the frame split evenly into 25 columns and 20 rows; each box below is inset 2 px
  // on every side, leaving a 4 px gutter between neighbours.
  const double cellW = kFrame.width / kColumns, cellH = kFrame.height / kRows;
  TextStyle label;
  label.fontSize = 11;
  label.color = Color(0xFFFFFFFF);
  label.fontFeatures = {FontFeature::tabularFigures()};
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      int i = row * kColumns + col;
      Rect box = Rect::fromLTWH(col * cellW + 2, row * cellH + 2, cellW - 4, cellH - 4);
      // Each channel varies with the box index but stays below 200, 200 and 210. For example, box
      // 1 gets (77, 113, 119).
      Color fill = Color::fromARGB(255, 40 + (i * 37) % 160, 60 + (i * 53) % 140, 90 + (i * 29) % 120);
      canvas.drawRRect(RRect::fromRectAndRadius(box, Radius::circular(6)), Paint::fill(fill));
      // A fresh style and builder for every box, so each recorded frame builds and lays out 500
      // separate paragraphs.
      ParagraphStyle ps;
      ps.maxLines = 1;
      ps.overflow = TextOverflow::ellipsis;
      ps.textAlign = TextAlign::center;
      ps.defaultStyle = label;
      ParagraphBuilder builder(ps);
      builder.addText("Quib " + std::to_string(i));
      auto paragraph = builder.build();
      // Laid out 4 px narrower than the box so the label keeps 2 px on each side; a label too long
      // for one line ends in an ellipsis.
      paragraph->layout(box.width() - 4);
      // Centred vertically: the box's top plus half the height the paragraph leaves free.
      canvas.drawParagraph(paragraph, {box.left + 2, box.top + (box.height() - paragraph->height()) / 2});
    }
  }

  // Two glass panes: a blurred backdrop under a rounded clip, a translucent
  // fill, a soft shadow and a title.
  const RRect panes[2] = {
      RRect::fromRectAndRadius(Rect::fromLTWH(80, 120, 420, 480), Radius::circular(28)),
      RRect::fromRectAndRadius(Rect::fromLTWH(0, 640, 1280, 80), Radius::circular(0)),
  };
  // The large floating pane gets a heavier blur than the thin bar along the bottom edge.
  const double sigmas[2] = {18, 5};
  for (int k = 0; k < 2; ++k) {
    // The shadow is drawn before the clip and shifted 12 px down, so it shows below the pane's
    // shape.
    Paint shadow = Paint::fill(Color(0x40000000));
    shadow.maskBlurSigma = blurRadiusToSigma(30);
    canvas.drawRRect(panes[k].shift({0, 12}), shadow);
    canvas.save();
    Path shape;
    // The corner radius is read from the rounded rect's top-left corner: 28 for the floating pane,
    // 0 for the bar.
    shape.addRoundedSuperellipse(panes[k].rect, panes[k].topLeft.x);
    canvas.clipPath(shape);
    // The backdrop layer blurs what is already drawn beneath, inside the clip; the translucent
    // fill then tints it, and the restore that follows composites the layer.
    canvas.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(sigmas[k], sigmas[k]));
    canvas.drawPaint(Paint::fill(Color(0x8CFFFFFF)));
    canvas.restore();
    TextStyle title;
    title.fontSize = 24;
    title.fontWeight = FontWeight::w700;
    title.color = Color(0xFF16161A);
    ParagraphStyle ps;
    ps.defaultStyle = title;
    ParagraphBuilder builder(ps);
    builder.addText("Glass pane " + std::to_string(k + 1));
    auto paragraph = builder.build();
    paragraph->layout(panes[k].rect.width() - 48);
    canvas.drawParagraph(paragraph, {panes[k].rect.left + 24, panes[k].rect.top + 24});
    // Pops the save made before the clip, so the next pane and the end of the picture draw
    // unclipped.
    canvas.restore();
  }
  return canvas.finishRecording();
}

void BM_Frame(benchmark::State& state) {
  // The argument is a percentage: 100 renders at ratio 1.0, 200 at ratio 2.0.
  double ratio = double(state.range(0)) / 100;
  Rasterizer rasterizer;
  for (auto _ : state) {
    // Recording inside the timed loop makes this roughly the sum of BM_Record and BM_Raster.
    Image frame = rasterizer.render(recordFrame(), kFrame, ratio, Color(0xFF000000));
    benchmark::DoNotOptimize(frame.pixels());
  }
}

void BM_Record(benchmark::State& state) {
  for (auto _ : state) {
    Picture picture = recordFrame();
    benchmark::DoNotOptimize(picture.operationCount());
  }
}

void BM_Raster(benchmark::State& state) {
  double ratio = double(state.range(0)) / 100;
  // Recorded once, before the timed loop, so only rasterizing is measured.
  Picture picture = recordFrame();
  Rasterizer rasterizer;
  for (auto _ : state) {
    Image frame = rasterizer.render(picture, kFrame, ratio, Color(0xFF000000));
    benchmark::DoNotOptimize(frame.pixels());
  }
}

// Nine repetitions each, and only their aggregates are reported.
BENCHMARK(BM_Frame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Raster)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
