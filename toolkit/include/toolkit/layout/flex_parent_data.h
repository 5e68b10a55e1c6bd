// toolkit::FlexParentData: a flex child's flex factor and fit.
#pragma once

#include "toolkit/layout/parent_data.h"

namespace toolkit {

enum class FlexFit {
  tight,  // fills its share (Expanded)
  loose,  // at most its share (Flexible)
};

struct FlexParentData : ParentData {
  // 0: not flexible, laid out at its own size first.
  int flex = 0;
  FlexFit fit = FlexFit::tight;
};

}  // namespace toolkit
