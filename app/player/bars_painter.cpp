/*
 * Works out the bar layout in BarsGeometry from the canvas size, the bar count and the base
 * factor, and paints the values held by BarAmplitudes. The painter passes its BarAmplitudes to
 * CustomPainter as the source to repaint on, so update() leads to a repaint without a rebuild. The
 * geometry is worked out again on every paint from the current size.
 */
#include "player/bars_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/canvas.h"

namespace quibs {

using toolkit::Rect;
using toolkit::Size;

// Example: w 300, h 200, 20 bars, k 0.86 give block 4.8, pitch 7.68, base 172, maxBlocks
// ⌊160/7.68⌋ = 20, gap 6.6, barWidth (300 − 138.6) / 20 = 8.07.
BarsGeometry BarsGeometry::of(Size size, std::size_t bars, double k) {
  const double w = size.width;
  const double h = size.height;
  BarsGeometry g;
  g.block = std::max(3.0, 0.024 * h);
  g.pitch = 1.6 * g.block;
  g.base = k * h;
  // The floor of 1 keeps one block even when the canvas is too short for any.
  g.maxBlocks = std::max(1, static_cast<int>(std::floor((g.base - 0.06 * h) / g.pitch)));
  g.gap = 0.022 * w;
  const double n = static_cast<double>(bars);
  // No bars gives width 0 instead of dividing by zero.
  g.barWidth = bars == 0 ? 0 : (w - (n + 1) * g.gap) / n;
  return g;
}

int BarsGeometry::blocksFor(double amplitude) const {
  // Clamped so that anything not above 0 (NaN too) is the least bar;
  // std::round takes halves away from zero.
  const double a = amplitude > 0 ? std::min(amplitude, 1.0) : 0.0;
  return std::max(1, static_cast<int>(std::round(a * maxBlocks)));
}

Rect BarsGeometry::blockRect(std::size_t bar, int j) const {
  // For j = 1 the block's bottom is at base − pitch + block, which is 0.6 block above the base
  // line.
  const double top = base - j * pitch;
  return Rect::fromLTWH(barLeft(bar), top, barWidth, block);
}

// Equal values neither swap nor notify, so no repaint follows.
void BarAmplitudes::update(std::vector<double>& next) {
  if (next == values_) return;
  values_.swap(next);
  notifyListeners();
}

// The raw pointer registers the notifier as the repaint source; the shared_ptr member keeps it
// alive as long as the painter.
BarsPainter::BarsPainter(std::shared_ptr<BarAmplitudes> amplitudes, toolkit::Color color, double k)
    : CustomPainter(amplitudes.get()), amplitudes_(std::move(amplitudes)), color_(color), k_(k) {}

void BarsPainter::paint(engine::Canvas& canvas, Size size) const {
  const std::vector<double>& amps = amplitudes_->values();
  if (amps.empty()) return;
  const BarsGeometry g = BarsGeometry::of(size, amps.size(), k_);
  // The negated test also stops a NaN width, not just a negative one.
  if (!(g.barWidth > 0)) return;
  const engine::Paint fill = engine::Paint::fill(color_);
  const toolkit::Radius corner = toolkit::Radius::circular(g.block / 2);
  for (std::size_t i = 0; i < amps.size(); ++i) {
    const int count = g.blocksFor(amps[i]);
    for (int j = 1; j <= count; ++j)
      canvas.drawRRect(toolkit::RRect::fromRectAndRadius(g.blockRect(i, j), corner), fill);
  }
}

bool BarsPainter::shouldRepaint(const toolkit::CustomPainter& old) const {
  const auto& before = static_cast<const BarsPainter&>(old);
  // Amplitudes compare by pointer identity: new values in the same holder repaint through the
  // notifier, not here.
  return before.amplitudes_ != amplitudes_ || before.color_ != color_ || before.k_ != k_;
}

}  // namespace quibs
