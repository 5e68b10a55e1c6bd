/*
 * Builds the light theme on first call; later calls return that instance.
 */
#include "kit/theme/light.h"

#include "kit/theme/base.h"

namespace quibs {

const toolkit::ThemeData& lightTheme() {
  static const toolkit::ThemeData theme = buildAppTheme(toolkit::Brightness::light);
  return theme;
}

}  // namespace quibs
