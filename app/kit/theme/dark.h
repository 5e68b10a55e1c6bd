// darkTheme: the app's dark theme (buildAppTheme with dark brightness),
// built on first use and never changed.
#pragma once

#include "toolkit/theme/theme_data.h"

namespace quibs {

[[nodiscard]] const toolkit::ThemeData& darkTheme();

}  // namespace quibs
