/*
 * Implements box-constraint arithmetic: clamping sizes into min/max ranges, shrinking for insets,
 * narrowing to another set of constraints, tightening to a fixed size, and fitting a size while
 * keeping its aspect ratio. Every method is const and returns new values.
 */
#include "toolkit/layout/box_constraints.h"

#include <algorithm>
#include <cstdio>

namespace toolkit {

double BoxConstraints::constrainWidth(double width) const {
  // The upper bound is raised to minWidth when max is below min, which keeps std::clamp's
  // precondition; the minimum then wins. For example, min 50 and max 30 turn 100 into 50.
  return std::clamp(width, minWidth, std::max(minWidth, maxWidth));
}

double BoxConstraints::constrainHeight(double height) const {
  return std::clamp(height, minHeight, std::max(minHeight, maxHeight));
}

Size BoxConstraints::constrain(Size size) const { return {constrainWidth(size.width), constrainHeight(size.height)}; }

Size BoxConstraints::constrainSizeAndAttemptToPreserveAspectRatio(Size size) const {
  // Tight constraints allow only one size. A zero or negative side gives no usable ratio, so plain
  // clamping is used instead.
  if (isTight()) return smallest();
  double width = size.width;
  double height = size.height;
  if (width <= 0 || height <= 0) return constrain(size);
  const double ratio = width / height;
  // Scales in this order: max width, max height, min width, min height, each step keeping
  // width/height at the ratio. For example, 200x100 with max 100x100 becomes 100x50. When the
  // bounds can't all hold, the final constrain() wins over the ratio.
  if (width > maxWidth) {
    width = maxWidth;
    height = width / ratio;
  }
  if (height > maxHeight) {
    height = maxHeight;
    width = height * ratio;
  }
  if (width < minWidth) {
    width = minWidth;
    height = width / ratio;
  }
  if (height < minHeight) {
    height = minHeight;
    width = height * ratio;
  }
  return constrain({width, height});
}

BoxConstraints BoxConstraints::deflate(const EdgeInsets& insets) const {
  const double h = insets.horizontalSum();
  const double v = insets.verticalSum();
  // Min and max both shrink by the inset sums. Mins stop at zero, and each max stays at least its
  // deflated min; width 10..100 with 30 of horizontal insets gives 0..70.
  const double deflatedMinWidth = std::max(0.0, minWidth - h);
  const double deflatedMinHeight = std::max(0.0, minHeight - v);
  return {deflatedMinWidth, std::max(deflatedMinWidth, maxWidth - h), deflatedMinHeight,
          std::max(deflatedMinHeight, maxHeight - v)};
}

BoxConstraints BoxConstraints::enforce(const BoxConstraints& o) const {
  // Each bound of this set is clamped into o's range, so the result lies inside o; this 0..500
  // inside o 100..200 gives 100..200.
  return {std::clamp(minWidth, o.minWidth, o.maxWidth), std::clamp(maxWidth, o.minWidth, o.maxWidth),
          std::clamp(minHeight, o.minHeight, o.maxHeight), std::clamp(maxHeight, o.minHeight, o.maxHeight)};
}

BoxConstraints BoxConstraints::tighten(std::optional<double> width, std::optional<double> height) const {
  BoxConstraints c = *this;
  // The given size is first clamped into the current range, then min and max are pinned to it. An
  // absent axis keeps its range.
  if (width) c.minWidth = c.maxWidth = std::clamp(*width, minWidth, maxWidth);
  if (height) c.minHeight = c.maxHeight = std::clamp(*height, minHeight, maxHeight);
  return c;
}

bool BoxConstraints::isSatisfiedBy(Size size) const {
  // Both ends are inclusive.
  return minWidth <= size.width && size.width <= maxWidth && minHeight <= size.height && size.height <= maxHeight;
}

std::string BoxConstraints::describe() const {
  char text[160];
  // snprintf truncates at the buffer size; %g prints each bound in its shortest form.
  std::snprintf(text, sizeof text, "BoxConstraints(%g<=w<=%g, %g<=h<=%g)", minWidth, maxWidth, minHeight, maxHeight);
  return text;
}

}  // namespace toolkit
