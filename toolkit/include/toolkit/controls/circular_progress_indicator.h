// toolkit::CircularProgressIndicator: a ring that fills to `value` (0..1),
// or, without a value, spins for as long as it is shown (then frames keep
// coming: pump for a time instead of settling).
//
//   SizedBox{.width = 24, .height = 24,
//            .child = CircularProgressIndicator{.strokeWidth = 2.5}}
//
// It is 36 × 36 unless its parent sizes it. The colour defaults to the
// theme's progressIndicator.color; the track (the unfilled ring) shows
// only when given a colour.
#pragma once

#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct CircularProgressIndicator : StatefulView {
  std::optional<double> value;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  double strokeWidth = 4;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
