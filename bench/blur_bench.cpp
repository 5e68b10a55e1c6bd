// The blur against the memory-bandwidth floor: one copy of the frame.
//
//   BM_Blur       a whole frame blurred in place: the blur on the kernels
//                 this CPU picks (after), the same code held to 16-byte
//                 vectors (now16), and a plain copy of the frame, timed in
//                 turn in every iteration so machine load weighs on all alike
//   BM_Backdrop   a backdrop filter over a rounded pane (the frame minus a
//                 margin) as the rasterizer runs it (reduced and blurred,
//                 enlarged straight into the frame under the clip's
//                 coverage), on the kernels this CPU picks and on 16-byte
//                 vectors
//   BM_Stages     the reduced blur's steps one by one, on both kernels, as
//                 the backdrop runs them: reducing the frame, the three box
//                 passes across and the three down on the reduced copy,
//                 enlarging it back into the frame (a whole frame halved
//                 with boxes of 3, σ about 3, takes one seven-tap pass per
//                 axis in bands instead: BM_Blur)
// Arguments: width, height, sigma (device pixels). Counters: milliseconds
// per frame of each, and each as a multiple of the copy (x_copy);
// vector_bytes and the label: the kernels the blur ran (32 = avx2).
//
// The blur as it was before a change is measured by building this
// benchmark at an earlier revision (docs/paint-text-image.md has the
// figures and the revisions they were measured at).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "paint/blur.h"
#include "paint/linux/cairo_paint.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A frame with hard edges and texture: stripes, blocks and a gradient.
std::vector<std::uint8_t> makeFrame(int w, int h) {
  std::vector<std::uint8_t> f(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &f[(std::size_t(y) * w + x) * 4];
      p[0] = std::uint8_t((x / 16 + y / 16) % 2 ? 230 : 30);
      p[1] = std::uint8_t(x * 255 / w);
      p[2] = std::uint8_t(y * 255 / h);
      p[3] = 255;
    }
  }
  return f;
}

struct Timer {
  double total = 0;
  template <class F>
  void run(F&& f) {
    auto start = Clock::now();
    f();
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
};

// Which kernels `BlurKernels::vector` runs on this CPU.
void labelKernels(benchmark::State& state) {
  const BlurKernels now = resolveBlurKernels(BlurKernels::vector);
  state.SetLabel(now == BlurKernels::avx2 ? "avx2" : now == BlurKernels::vector16 ? "vector16" : "scalar");
  state.counters["vector_bytes"] = now == BlurKernels::avx2 ? 32 : now == BlurKernels::vector16 ? 16 : 0;
}

void report(benchmark::State& state, const Timer& copy, const Timer& now16, const Timer& after) {
  const double n = double(state.iterations());
  state.counters["copy_ms"] = copy.total / n;
  state.counters["now16_ms"] = now16.total / n;
  state.counters["after_ms"] = after.total / n;
  state.counters["now16_x_copy"] = now16.total / copy.total;
  state.counters["after_x_copy"] = after.total / copy.total;
  labelKernels(state);
}

void BM_Blur(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const double sigma = double(state.range(2));
  const std::vector<std::uint8_t> frame = makeFrame(w, h);
  std::vector<std::uint8_t> target(frame.size()), work = frame;
  Timer copy, now16, after;
  for (auto _ : state) {
    copy.run([&] { std::memcpy(target.data(), frame.data(), frame.size()); });
    benchmark::DoNotOptimize(target.data());
    now16.run([&] { gaussianBlur(work.data(), w, h, w * 4, 4, sigma, sigma, TileMode::clamp, BlurKernels::vector16); });
    after.run([&] { gaussianBlur(work.data(), w, h, w * 4, 4, sigma, sigma, TileMode::clamp); });
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  report(state, copy, now16, after);
}

// The rasterizer's backdrop steps (filterBackdrop) on `surface` under the
// current clip of `cr`, whose outline is `pane`: the region under the pane
// plus the blur's margin is reduced and blurred, and enlarged straight into
// the frame, through the clip's coverage (painted by cairo) where the pane
// does not cover pixels whole. The reduced copy's memory is kept between
// calls, as the rasterizer's backdrop cache keeps it from frame to frame.
void backdrop(BlurKernels kernels, cairo_t* cr, cairo_surface_t* surface, const Path& pane, double sigma,
              std::vector<std::uint8_t>& copy) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const Rect b = pane.bounds();
  const engine::PixelRect area{int(std::floor(b.left)), int(std::floor(b.top)), int(std::ceil(b.right)),
                               int(std::ceil(b.bottom))};
  const int m = blurMargin(sigma);
  const engine::PixelRect read{std::max(0, area.left - m), std::max(0, area.top - m), std::min(w, area.right + m),
                               std::min(h, area.bottom + m)};
  const int stride = cairo_image_surface_get_stride(surface);
  const int f = blurReduction(sigma, sigma, read.width(), read.height());
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int sw = (read.width() + f - 1) / f, sh = (read.height() + f - 1) / f;
  copy.resize(std::size_t(sw) * sh * 4);
  shrinkAndBlur(pixels + std::size_t(read.top) * stride + std::size_t(read.left) * 4, read.width(), read.height(),
                stride, 4, f, sigma, sigma, TileMode::clamp, copy.data(), sw * 4, kernels);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const engine::PixelRect covered = cairo::coveredByOutline(pane, matrix);
  cairo::enlargeUnderClip(cr, copy.data(), sw, f, read, area, covered, pixels, stride, kernels);
  cairo_surface_mark_dirty_rectangle(surface, area.left, area.top, area.width(), area.height());
}

void BM_Backdrop(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const double sigma = double(state.range(2));
  const std::vector<std::uint8_t> frame = makeFrame(w, h);
  std::vector<std::uint8_t> target(frame.size()), work = frame;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(work.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(surface);
  const int margin = h / 12;
  Path pane;
  pane.addRRect(RRect::fromRectAndRadius(Rect::fromLTWH(margin, margin, w - 2 * margin, h - 2 * margin),
                                         Radius::circular(h / 24.0)));
  cairo::appendPath(cr, pane);
  cairo_clip(cr);
  Timer copy, now16, after;
  std::vector<std::uint8_t> reduced16, reduced;
  for (auto _ : state) {
    copy.run([&] { std::memcpy(target.data(), frame.data(), frame.size()); });
    benchmark::DoNotOptimize(target.data());
    now16.run([&] { backdrop(BlurKernels::vector16, cr, surface, pane, sigma, reduced16); });
    after.run([&] { backdrop(BlurKernels::vector, cr, surface, pane, sigma, reduced); });
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  report(state, copy, now16, after);
}

// The steps of a reduced blur, each timed alone: reducing (a blur of sigma
// 0 on the reduced copy: the reduction only), the box passes across and
// down on the reduced copy with its sigma, and enlarging it into the frame.
struct StageTimers {
  Timer reduce, across, down, enlarge;

  void run(BlurKernels kernels, const std::vector<std::uint8_t>& frame, std::vector<std::uint8_t>& work,
           std::vector<std::uint8_t>& small, int w, int h, int f, double reduced) {
    const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
    reduce.run(
        [&] { shrinkAndBlur(frame.data(), w, h, w * 4, 4, f, 0, 0, TileMode::clamp, small.data(), sw * 4, kernels); });
    across.run([&] { gaussianBlur(small.data(), sw, sh, sw * 4, 4, reduced, 0, TileMode::clamp, kernels); });
    down.run([&] { gaussianBlur(small.data(), sw, sh, sw * 4, 4, 0, reduced, TileMode::clamp, kernels); });
    enlarge.run([&] {
      enlargeInto(small.data(), sw * 4, 4, f, w, h, {0, 0, w, h}, work.data(), w * 4, nullptr, 0, kernels);
    });
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }

  void report(benchmark::State& state, const char* prefix, const Timer& copy) const {
    const double n = double(state.iterations());
    const std::string p = prefix;
    state.counters[p + "reduce_ms"] = reduce.total / n;
    state.counters[p + "across_ms"] = across.total / n;
    state.counters[p + "down_ms"] = down.total / n;
    state.counters[p + "enlarge_ms"] = enlarge.total / n;
    state.counters[p + "x_copy"] = (reduce.total + across.total + down.total + enlarge.total) / copy.total;
  }
};

void BM_Stages(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const double sigma = double(state.range(2));
  const std::vector<std::uint8_t> frame = makeFrame(w, h);
  std::vector<std::uint8_t> target(frame.size()), work = frame;
  const int f = blurReduction(sigma, sigma, w, h);
  const double reduced = reducedSigma(sigma, f);
  std::vector<std::uint8_t> small(std::size_t((w + f - 1) / f) * std::size_t((h + f - 1) / f) * 4);
  Timer copy;
  StageTimers now16, after;
  for (auto _ : state) {
    copy.run([&] { std::memcpy(target.data(), frame.data(), frame.size()); });
    benchmark::DoNotOptimize(target.data());
    now16.run(BlurKernels::vector16, frame, work, small, w, h, f, reduced);
    after.run(BlurKernels::vector, frame, work, small, w, h, f, reduced);
  }
  state.counters["copy_ms"] = copy.total / double(state.iterations());
  state.counters["factor"] = f;
  now16.report(state, "now16_", copy);
  after.report(state, "", copy);
  labelKernels(state);
}

// The device sigmas the app's own blurs come to: glass backdrops of 5, 12
// and 18 logical pixels and blurred pictures of 11 and 40, at pixel ratios
// 1 and 2 (10, 24, 36; 22, 80), and 20; and 3, the smallest, where the
// blur is furthest from the copy (a whole frame there is halved and takes
// the seven-tap kernel; a backdrop keeps the boxes).
void sizes(benchmark::internal::Benchmark* b) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}})
    for (int sigma : {3, 5, 10, 11, 12, 18, 20, 22, 24, 36, 40, 80}) b->Args({w, h, sigma});
}

// The steps for the smallest sigmas, where they weigh most against the copy.
void stageSizes(benchmark::internal::Benchmark* b) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}})
    for (int sigma : {3, 5, 11}) b->Args({w, h, sigma});
}

BENCHMARK(BM_Blur)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Backdrop)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Stages)->Apply(stageSizes)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
