/*
 * Builds the dark theme on first call; later calls return that instance.
 */
#include "kit/theme/dark.h"

#include "kit/theme/base.h"

namespace quibs {

const toolkit::ThemeData& darkTheme() {
  static const toolkit::ThemeData theme = buildAppTheme(toolkit::Brightness::dark);
  return theme;
}

}  // namespace quibs
