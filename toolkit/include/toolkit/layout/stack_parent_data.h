// toolkit::StackParentData: where a positioned child of a stack goes.
#pragma once

#include <optional>

#include "toolkit/layout/parent_data.h"

namespace toolkit {

struct StackParentData : ParentData {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> width;
  std::optional<double> height;

  bool isPositioned() const { return left || top || right || bottom || width || height; }
  friend bool operator==(const StackParentData& a, const StackParentData& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.width == b.width &&
           a.height == b.height;
  }
};

}  // namespace toolkit
