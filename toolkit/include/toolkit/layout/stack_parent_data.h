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
  // By reading direction; the stack resolves them to left and right.
  std::optional<double> start;
  std::optional<double> end;

  bool isPositioned() const { return left || top || right || bottom || width || height || start || end; }
  friend bool operator==(const StackParentData& a, const StackParentData& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.width == b.width &&
           a.height == b.height && a.start == b.start && a.end == b.end;
  }
};

}  // namespace toolkit
