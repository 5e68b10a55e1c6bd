// toolkit::RenderFlex: lays its children out in a row or a column.
//
//   main axis ──────────────────────────────►
//   ┌────────┬──────────────────┬──────┐
//   │ fixed  │ flex 1 (share)   │fixed │  cross axis: start/end/center/stretch
//   └────────┴──────────────────┴──────┘
//
// Children without a flex factor are laid out first, unbounded along the
// main axis; the space left is shared among the flexible ones by their
// factors (a tight fit fills its share, a loose one may stay smaller). With
// MainAxisSize::max the box takes all the main-axis space it is allowed;
// with min only what the children need. Free space is placed by the main
// axis alignment; `spacing` goes between children. Children that need more
// than the box has overflow it: they keep their sizes and paint past the
// end (overflow() tells by how much; a debug line reports it once).
// A horizontal flex runs right to left when its text direction is rtl.
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/layout/flex_parent_data.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/layout/multi_child_render_box.h"

namespace toolkit {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };
enum class MainAxisSize { min, max };

struct FlexSettings {
  Axis direction = Axis::horizontal;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  double spacing = 0;
  friend bool operator==(const FlexSettings&, const FlexSettings&) = default;
};

class RenderFlex final : public MultiChildRenderBox {
 public:
  explicit RenderFlex(FlexSettings settings) : settings_(settings) {}

  const FlexSettings& settings() const { return settings_; }
  void setSettings(const FlexSettings& settings);
  // How far the children reach past the end of the main axis (0 = fits).
  double overflow() const { return overflow_; }

  const char* debugName() const override { return "RenderFlex"; }

 protected:
  void performLayout() override;
  std::unique_ptr<ParentData> createChildParentData() const override;

 private:
  FlexSettings settings_;
  double overflow_ = 0;
  bool reportedOverflow_ = false;
};

}  // namespace toolkit
