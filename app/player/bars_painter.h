// BarsPainter: the bars of the spectrum side (see BarsSide): one vertical
// bar per amplitude, each a stack of rounded blocks standing on a base line.
//
//   auto amplitudes = std::make_shared<BarAmplitudes>();
//   CustomPaint{.painter = std::make_shared<BarsPainter>(amplitudes, ink, kFramedBarBase)}
//   amplitudes->update(next);   // repaints the bars, no rebuild
//
// Geometry on a canvas w × h, for n amplitudes A0 … An−1 and base factor k
// (BarsGeometry):
//
//        0.06·h ─ ─ ─ ─ ─ ─ ─ ─ ─ ─ ─   highest block top stays below this
//            ┌──┐        ┌──┐
//            └──┘ ┌──┐   └──┘           block height c = max(3, 0.024·h)
//            ┌──┐ └──┘   ┌──┐           pitch q = 1.6·c (gap 0.6·c)
//            └──┘ ┌──┐   └──┘
//   k·h  ─ ─ ─ ─ ─└──┘─ ─ ─ ─ ─ ─ ─ ─   base line y0; the lowest block ends
//         g  bw  g  bw  g ...            0.6·c above it
//
// - at most D = max(1, ⌊(y0 − 0.06·h) / q⌋) blocks per bar;
// - gap g = 0.022·w before, between and after the bars; bar width
//   bw = (w − (n + 1)·g) / n; bar i starts at g + i·(bw + g) (bars run
//   left to right in any reading direction: a spectrum is a chart, low
//   bands first);
// - bar i has max(1, round(clamp(Ai, 0, 1)·D)) blocks (halves away from
//   zero), so every bar shows at least one; block j = 1 … count spans
//   y0 − j·q to y0 − j·q + c, corners rounded c / 2;
// - every block is filled with the bar colour. Nothing is drawn for no
//   amplitudes, or when the bars would have no width (more bars than the
//   gaps leave room for).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/async/change_notifier.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/custom_painter.h"

namespace quibs {

// The base factor k of the hero card and of the framed one.
inline constexpr double kHeroBarBase = 0.7;
inline constexpr double kFramedBarBase = 0.86;

struct BarsGeometry {
  double block = 0;     // c
  double pitch = 0;     // q
  double base = 0;      // y0
  int maxBlocks = 1;    // D
  double gap = 0;       // g
  double barWidth = 0;  // bw

  [[nodiscard]] static BarsGeometry of(toolkit::Size size, std::size_t bars, double k);
  [[nodiscard]] double barLeft(std::size_t bar) const { return gap + static_cast<double>(bar) * (barWidth + gap); }
  // How many blocks an amplitude stands for.
  [[nodiscard]] int blocksFor(double amplitude) const;
  // Block `j` (1 = the lowest) of bar `bar`.
  [[nodiscard]] toolkit::Rect blockRect(std::size_t bar, int j) const;
};

// The amplitudes the bars show now: worked out by the side once per frame,
// read by the painter when it paints. Notifies only when they change.
class BarAmplitudes final : public engine::ChangeNotifier {
 public:
  const std::vector<double>& values() const { return values_; }
  // Takes `next` when it differs from the values (the two swap, so `next`
  // comes back holding the old ones: a steady run of frames allocates
  // nothing) and notifies.
  void update(std::vector<double>& next);

 private:
  std::vector<double> values_;
};

class BarsPainter final : public toolkit::CustomPainter {
 public:
  // Repaints whenever `amplitudes` notifies.
  BarsPainter(std::shared_ptr<BarAmplitudes> amplitudes, toolkit::Color color, double k);

  // CustomPainter:
  void paint(engine::Canvas& canvas, toolkit::Size size) const override;
  bool shouldRepaint(const toolkit::CustomPainter& old) const override;

  // What the next paint draws.
  const std::vector<double>& amplitudes() const { return amplitudes_->values(); }
  toolkit::Color color() const { return color_; }
  double k() const { return k_; }

 private:
  std::shared_ptr<BarAmplitudes> amplitudes_;
  toolkit::Color color_;
  double k_;
};

}  // namespace quibs
