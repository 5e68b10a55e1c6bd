// toolkit::RenderWrap: lays children out in runs: along the main axis until
// the next one would not fit, then a new run. `spacing` separates children
// in a run, `runSpacing` the runs. The box is as wide as its widest run
// (for a horizontal wrap) and as tall as its runs. Under rtl the layout is
// mirrored: a horizontal wrap starts each run at the right, a vertical one
// puts its first run at the right.
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/layout/multi_child_render_box.h"

namespace toolkit {

enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };

struct WrapSettings {
  Axis direction = Axis::horizontal;
  WrapAlignment alignment = WrapAlignment::start;
  double spacing = 0;
  WrapAlignment runAlignment = WrapAlignment::start;
  double runSpacing = 0;
  WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  friend bool operator==(const WrapSettings&, const WrapSettings&) = default;
};

class RenderWrap final : public MultiChildRenderBox {
 public:
  explicit RenderWrap(WrapSettings settings) : settings_(settings) {}

  void setSettings(const WrapSettings& settings);
  std::size_t runCount() const { return runCount_; }

  const char* debugName() const override { return "RenderWrap"; }

 protected:
  void performLayout() override;

 private:
  WrapSettings settings_;
  std::size_t runCount_ = 0;
};

}  // namespace toolkit
