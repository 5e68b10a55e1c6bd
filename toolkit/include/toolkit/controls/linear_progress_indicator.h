// toolkit::LinearProgressIndicator: a bar filled to `value` (0..1) from the
// start, or, without a value, with a segment that runs along it for as long
// as it is shown. As wide as it is allowed; `minHeight` high.
#pragma once

#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"

namespace toolkit {

struct LinearProgressIndicator : StatefulView {
  std::optional<double> value;
  // Default: the theme's progressIndicator.color.
  std::optional<Color> color;
  // Default: the theme's progressIndicator.linearTrackColor, else the
  // colour at a quarter of its opacity.
  std::optional<Color> backgroundColor;
  double minHeight = 4;
  BorderRadius borderRadius;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
