// lightTheme: the app's light theme (buildAppTheme with light brightness),
// built on first use and never changed; the root view hands it to the
// routed app, the gallery and screen pictures show it.
#pragma once

#include "toolkit/theme/theme_data.h"

namespace quibs {

[[nodiscard]] const toolkit::ThemeData& lightTheme();

}  // namespace quibs
