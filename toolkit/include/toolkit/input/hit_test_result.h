// toolkit::HitTestResult: the boxes under a pointer, deepest first, each
// with the transform from global coordinates into its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/layout/geometry.h"

namespace toolkit {

class RenderBox;

struct HitTestEntry {
  RenderBox* target = nullptr;
  // Expired once the box is destroyed; check before using `target`.
  std::weak_ptr<void> alive;
  // Global (root) coordinates → the target's coordinates.
  Matrix transform;

  RenderBox* liveTarget() const { return alive.expired() ? nullptr : target; }
};

class HitTestResult {
 public:
  HitTestResult();

  void add(RenderBox& target);
  const std::vector<HitTestEntry>& path() const { return path_; }
  bool contains(const RenderBox& box) const;

  // Hit tests a child placed at `offset` in the current box.
  bool addWithPaintOffset(Offset offset, Offset position, const std::function<bool(HitTestResult&, Offset)>& hitTest);
  // Hit tests a child drawn through `transform` (child → parent
  // coordinates); a transform that cannot be inverted hits nothing.
  bool addWithPaintTransform(const Matrix& transform, Offset position,
                             const std::function<bool(HitTestResult&, Offset)>& hitTest);

 private:
  std::vector<HitTestEntry> path_;
  std::vector<Matrix> transforms_;  // global → current local, innermost last
};

}  // namespace toolkit
