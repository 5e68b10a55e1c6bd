// toolkit::BoxConstraints: the sizes a parent allows a child box, logical
// pixels. A box picks a size within them; "tight" means exactly one size is
// allowed; a max of infinity means unbounded.
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct BoxConstraints {
  double minWidth = 0;
  double maxWidth = kInfinity;
  double minHeight = 0;
  double maxHeight = kInfinity;

  static constexpr BoxConstraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  // Tight on the given axes, unconstrained on the others.
  static constexpr BoxConstraints tightFor(std::optional<double> width, std::optional<double> height) {
    return {width.value_or(0), width.value_or(kInfinity), height.value_or(0), height.value_or(kInfinity)};
  }
  static constexpr BoxConstraints loose(Size s) { return {0, s.width, 0, s.height}; }
  // As big as allowed on the given axes (infinite when not given).
  static constexpr BoxConstraints expand(std::optional<double> width = {}, std::optional<double> height = {}) {
    return {width.value_or(kInfinity), width.value_or(kInfinity), height.value_or(kInfinity),
            height.value_or(kInfinity)};
  }

  constexpr bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  constexpr bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  constexpr bool hasTightWidth() const { return minWidth >= maxWidth; }
  constexpr bool hasTightHeight() const { return minHeight >= maxHeight; }
  constexpr bool isTight() const { return hasTightWidth() && hasTightHeight(); }

  double constrainWidth(double width = kInfinity) const;
  double constrainHeight(double height = kInfinity) const;
  Size constrain(Size size) const;
  // The largest and smallest allowed sizes (biggest may be infinite).
  Size biggest() const { return {constrainWidth(), constrainHeight()}; }
  Size smallest() const { return {constrainWidth(0), constrainHeight(0)}; }
  // Shrinks `size` within the constraints while keeping its proportions as
  // far as they allow.
  Size constrainSizeAndAttemptToPreserveAspectRatio(Size size) const;

  // Less the insets on each axis (never below zero).
  BoxConstraints deflate(const EdgeInsets& insets) const;
  // The same maxima, minima zero.
  BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  // These constraints, moved inside `other` as far as possible.
  BoxConstraints enforce(const BoxConstraints& other) const;
  // Tight on the given axes, within these constraints.
  BoxConstraints tighten(std::optional<double> width, std::optional<double> height) const;
  BoxConstraints widthConstraints() const { return {minWidth, maxWidth, 0, kInfinity}; }
  BoxConstraints heightConstraints() const { return {0, kInfinity, minHeight, maxHeight}; }
  bool isSatisfiedBy(Size size) const;

  std::string describe() const;

  friend constexpr bool operator==(const BoxConstraints&, const BoxConstraints&) = default;
};

}  // namespace toolkit
