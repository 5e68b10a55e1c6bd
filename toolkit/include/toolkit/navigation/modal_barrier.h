// toolkit::ModalBarrier: a layer over everything below a dialog or sheet:
// it takes every pointer (nothing below is hit), may be tinted, and calls
// onDismiss when tapped (empty: taps do nothing).
#pragma once

#include <functional>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct ModalBarrier : StatelessView {
  std::optional<Color> color;
  std::function<void()> onDismiss;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
