/*
 * Computes the shared chip fill from a colour scheme and the two shadows from a brightness. Each
 * shadow function returns a new one-element list holding a black shadow whose alpha depends on the
 * brightness.
 */
#include "kit/theme/style.h"

namespace quibs {

using toolkit::BoxShadow;
using toolkit::Brightness;
using toolkit::Color;

namespace {

constexpr Color kBlack{0xFF000000};

}  // namespace

// The 0.08 replaces the ink's alpha outright; it is not multiplied by the ink's own opacity the
// way UserAvatar does.
Color AppStyle::chipFill(const toolkit::ColorScheme& scheme) { return scheme.secondary.withOpacity(0.08); }

std::vector<BoxShadow> AppStyle::cardShadow(Brightness brightness) {
  // Only the alpha changes with brightness; the offset and blur are the same in both themes.
  const double alpha = brightness == Brightness::dark ? 0.4 : 0.1;
  return {BoxShadow{.color = kBlack.withOpacity(alpha), .offset = {0, 3}, .blurRadius = 10}};
}

std::vector<BoxShadow> AppStyle::floatingShadow(Brightness brightness) {
  const double alpha = brightness == Brightness::dark ? 0.55 : 0.25;
  return {BoxShadow{.color = kBlack.withOpacity(alpha), .offset = {0, 10}, .blurRadius = 24}};
}

}  // namespace quibs
