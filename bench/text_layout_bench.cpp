// 500 ellipsized one-line labels laid out, as a frame of the app lays out
// its labels, timed in turn in every iteration so machine load weighs on
// all alike:
//   engine_ms       the engine's paragraphs with texts never seen before
//   engine_kept_ms  the same labels as the frame before (kept layouts)
//   engine_fit_ms   new texts that fit, not cut (the cost of the ellipsis)
//   engine_box_ms   new texts laid out and measured for their box, as a
//                   text box does on its first frame (layout, then the
//                   width the text needs within the width offered)
//   before_ms       Pango as the engine used it before: the whole text laid
//                   out, then a second, cut layout that Pango ellipsizes
//   pango_ms        Pango alone: one layout that ellipsizes itself
// Counters are milliseconds per 500 labels.
//
// BM_KeptLayoutsMemory: the heap the engine's kept layouts take. Rounds of
// 2,048 new labels (as many layouts as the engine keeps) laid out; the
// counters are the heap in use after the first round and after the fourth
// (the kept layouts of the first three are gone by then), in MB, and the
// bytes per kept layout.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/text/paragraph_builder.h"
#include "text/paragraph_layout_cache.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLabels = 500;
constexpr double kWidth = 60;
constexpr double kSize = 11;

// Pango with the engine's settings: unhinted metrics, the same families.
struct PangoAlone {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = [this] {
    PangoContext* c = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  PangoFontDescription* font = [] {
    PangoFontDescription* d = pango_font_description_from_string("Inter,Noto Sans");
    pango_font_description_set_absolute_size(d, kSize * PANGO_SCALE);
    return d;
  }();
  ~PangoAlone() {
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
  }

  PangoLayout* layout(const std::string& text) const {
    PangoLayout* l = pango_layout_new(context);
    pango_layout_set_font_description(l, font);
    pango_layout_set_text(l, text.data(), int(text.size()));
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
    pango_layout_set_width(l, int(kWidth * PANGO_SCALE));
    return l;
  }

  // One layout, ellipsized at its first line.
  int once(const std::string& text) const {
    PangoLayout* l = layout(text);
    pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(l, -1);
    int lines = pango_layout_get_line_count(l);
    g_object_unref(l);
    return lines;
  }

  // The whole text wrapped, then, when it takes more than a line, a second
  // layout ellipsized within the first line's height.
  int twice(const std::string& text) const {
    PangoLayout* full = layout(text);
    int lines = pango_layout_get_line_count(full);
    if (lines > 1) {
      PangoLayoutIter* it = pango_layout_get_iter(full);
      int y0 = 0, y1 = 0;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      pango_layout_iter_free(it);
      PangoLayout* cut = layout(text);
      pango_layout_set_ellipsize(cut, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(cut, y1 + y1 / 2);
      lines = pango_layout_get_line_count(cut);
      g_object_unref(cut);
    }
    g_object_unref(full);
    return lines;
  }
};

std::string label(long frame, int i) {
  return "Quib " + std::to_string(i) + " take " + std::to_string(frame) + " with a long title";
}
std::string shortLabel(long frame, int i) { return std::to_string(frame % 1000) + "/" + std::to_string(i); }

ParagraphStyle labelStyle() {
  ParagraphStyle ps;
  ps.maxLines = 1;
  ps.overflow = TextOverflow::ellipsis;
  ps.textAlign = TextAlign::center;
  ps.defaultStyle.fontSize = kSize;
  return ps;
}

// Each text laid out as a label; with Measure::box also measured for its
// box as a text box does on its first frame.
enum class Measure { height, box };
double engineLabels(const std::vector<std::string>& texts, Measure measure = Measure::height) {
  const ParagraphStyle ps = labelStyle();
  double total = 0;
  for (const auto& t : texts) {
    ParagraphBuilder b(ps);
    b.addText(t);
    auto p = b.build();
    p->layout(kWidth);
    if (measure == Measure::box) total += p->maxIntrinsicWidthWithin(kWidth);
    total += p->height();
  }
  return total;
}

void BM_Labels(benchmark::State& state) {
  PangoAlone pango;
  std::vector<double> engineNew, engineKept, engineFit, engineBox, before, alone;
  long frame = 0;
  std::vector<std::string> kept(kLabels);
  for (int i = 0; i < kLabels; ++i) kept[std::size_t(i)] = label(-1, i);
  engineLabels(kept);
  auto time = [](std::vector<double>& into, auto&& f) {
    auto start = Clock::now();
    f();
    into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  };
  for (auto _ : state) {
    ++frame;
    std::vector<std::string> fresh(kLabels), fit(kLabels), boxed(kLabels);
    for (int i = 0; i < kLabels; ++i) {
      fresh[std::size_t(i)] = label(frame, i);
      fit[std::size_t(i)] = shortLabel(frame, i);
      boxed[std::size_t(i)] = label(frame, i) + " in a box";
    }
    time(engineNew, [&] { benchmark::DoNotOptimize(engineLabels(fresh)); });
    time(engineKept, [&] { benchmark::DoNotOptimize(engineLabels(kept)); });
    time(engineFit, [&] { benchmark::DoNotOptimize(engineLabels(fit)); });
    time(engineBox, [&] { benchmark::DoNotOptimize(engineLabels(boxed, Measure::box)); });
    // Pango's own texts differ from the engine's so none is shaped warm.
    for (auto& t : fresh) t += " ";
    time(before, [&] {
      for (const auto& t : fresh) benchmark::DoNotOptimize(pango.twice(t));
    });
    for (auto& t : fresh) t += " ";
    time(alone, [&] {
      for (const auto& t : fresh) benchmark::DoNotOptimize(pango.once(t));
    });
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["engine_ms"] = median(engineNew);
  state.counters["engine_kept_ms"] = median(engineKept);
  state.counters["engine_fit_ms"] = median(engineFit);
  state.counters["engine_box_ms"] = median(engineBox);
  state.counters["before_ms"] = median(before);
  state.counters["pango_ms"] = median(alone);
}
BENCHMARK(BM_Labels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_KeptLayoutsMemory(benchmark::State& state) {
  constexpr int kRounds = 4;
  constexpr long kPerRound = long(kCachedParagraphLayouts);
  double firstMb = 0, lastMb = 0;
  for (auto _ : state) {
    engineLabels({label(-2, 0)});  // fonts loaded before the first reading
    const std::size_t base = heapInUse();
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::string> texts;
      for (long i = 0; i < kPerRound; ++i) texts.push_back(label(long(round) * kPerRound + i, int(i)));
      engineLabels(texts);
      const double mb = double(heapInUse() - base) / 1e6;
      if (round == 0) firstMb = mb;
      lastMb = mb;
    }
  }
  state.counters["kept_mb"] = firstMb;
  state.counters["after_four_rounds_mb"] = lastMb;
  state.counters["bytes_per_layout"] = firstMb * 1e6 / double(kPerRound);
}
BENCHMARK(BM_KeptLayoutsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
