// toolkit::CustomPainter: code that paints a box directly on the canvas
// (waveforms, spectra, progress arcs).
//
// paint() draws in the box's coordinates ((0, 0) to `size`). When a new
// painter replaces an old one, shouldRepaint(old) decides whether to paint
// again (it is only asked for painters of the same type). A painter with a
// `repaint` notifier paints again whenever it notifies (animations), without
// a rebuild.
#pragma once

#include "engine/async/change_notifier.h"
#include "engine/paint/canvas.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

class CustomPainter {
 public:
  explicit CustomPainter(engine::ChangeNotifier* repaint = nullptr) : repaint_(repaint) {}
  virtual ~CustomPainter() = default;

  virtual void paint(engine::Canvas& canvas, Size size) const = 0;
  // `old` has the same dynamic type as this painter.
  virtual bool shouldRepaint(const CustomPainter& old) const = 0;
  // Whether `position` hits the painting (default: anywhere in the box).
  virtual bool hitTest(Offset position) const {
    (void)position;
    return true;
  }

  // Not owned; must outlive the painter's use.
  engine::ChangeNotifier* repaint() const { return repaint_; }

 private:
  engine::ChangeNotifier* repaint_;
};

}  // namespace toolkit
