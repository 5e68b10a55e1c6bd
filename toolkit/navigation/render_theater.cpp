/*
 * Lays every child out to the theater's full size at the origin. Painting, semantics and hit
 * testing all start at index skipCount_, so lower children keep their layout but are not painted,
 * read or hit.
 */
#include "render_theater.h"

#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderTheater::setSkipCount(std::size_t count) {
  if (skipCount_ == count) return;
  skipCount_ = count;
  // A new count marks only paint as needed, since layout doesn't depend on it.
  markNeedsPaint();
}

void RenderTheater::performLayout() {
  const Size size = constraints().biggest();
  setSize(size);
  const BoxConstraints tight = BoxConstraints::tight(size);
  for (std::size_t i = 0; i < childCount(); ++i) {
    childAt(i).layout(tight);
    childAt(i).parentData()->offset = {};
  }
}

void RenderTheater::paint(PaintingContext& context, Offset offset) {
  for (std::size_t i = skipCount_; i < childCount(); ++i) context.paintChild(childAt(i), offset);
}

void RenderTheater::visitChildrenForSemantics(const std::function<void(RenderBox&)>& visitor) const {
  for (std::size_t i = skipCount_; i < childCount(); ++i) visitor(childAt(i));
}

bool RenderTheater::hitTestChildren(HitTestResult& result, Offset position) {
  // Hit testing runs from the top child down, and the first hit wins. With five children and
  // skipCount 2, it tests children 4, 3 and 2.
  for (std::size_t i = childCount(); i > skipCount_; --i) {
    RenderBox& child = childAt(i - 1);
    if (child.hitTest(result, position)) return true;
  }
  return false;
}

}  // namespace toolkit
