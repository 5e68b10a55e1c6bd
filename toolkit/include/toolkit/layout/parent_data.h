// toolkit::ParentData: what a parent box keeps on each child (at least where
// it placed it). Boxes with more to keep derive from it.
#pragma once

#include "toolkit/layout/geometry.h"

namespace toolkit {

struct ParentData {
  virtual ~ParentData() = default;
  // The child's top-left corner in the parent's coordinates.
  Offset offset;
};

}  // namespace toolkit
