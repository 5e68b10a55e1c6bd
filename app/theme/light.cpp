/*
 * Builds the light theme on the first call, and every later call returns that same instance.
 */
#include "theme/light.h"

#include "theme/base.h"

namespace quibs {

const toolkit::ThemeData& lightTheme() {
  static const toolkit::ThemeData theme = buildAppTheme(toolkit::Brightness::light);
  return theme;
}

}  // namespace quibs
