/*
 * Collects the boxes a hit test passes through, each with its transform from global to local
 * coordinates. Transforms sit on a stack that starts at identity. addWithPaintOffset and
 * addWithPaintTransform push a combined transform only while a child's hit test runs, then pop it.
 * So add always records the transform of the nesting level it is called from.
 */
#include "toolkit/input/hit_test_result.h"

#include <algorithm>

#include "toolkit/layout/render_box.h"

namespace toolkit {

// The base identity entry keeps transforms_.back() valid for add even outside any nested call.
HitTestResult::HitTestResult() { transforms_.push_back(Matrix::identity()); }

void HitTestResult::add(RenderBox& target) {
  // Keeps the box's alive token so later users of the path can tell the box was destroyed.
  path_.push_back(HitTestEntry{&target, target.aliveToken(), transforms_.back()});
}

bool HitTestResult::contains(const RenderBox& box) const {
  return std::any_of(path_.begin(), path_.end(), [&box](const HitTestEntry& e) { return e.target == &box; });
}

bool HitTestResult::addWithPaintOffset(Offset offset, Offset position,
                                       const std::function<bool(HitTestResult&, Offset)>& hitTest) {
  // Example: an offset of (10, 20) turns the position (15, 25) into (5, 5) for the child.
  transforms_.push_back(Matrix::translation(-offset.x, -offset.y).preConcat(transforms_.back()));
  const bool hit = hitTest(*this, position - offset);
  transforms_.pop_back();
  return hit;
}

bool HitTestResult::addWithPaintTransform(const Matrix& transform, Offset position,
                                          const std::function<bool(HitTestResult&, Offset)>& hitTest) {
  // A singular transform has no inverse, so nothing beneath it can be hit.
  if (transform.determinant() == 0) return false;
  const Matrix inverse = transform.inverted();
  transforms_.push_back(inverse.preConcat(transforms_.back()));
  const bool hit = hitTest(*this, inverse.map(position));
  transforms_.pop_back();
  return hit;
}

}  // namespace toolkit
