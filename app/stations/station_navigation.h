// Leaving a station's page or editor once its change is done.
//
// - closeWithChange(context): pops the top page with the result true, so
//   that its opener reloads; with no page below (an address opened
//   directly) the location becomes "/stations".
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

void closeWithChange(toolkit::BuildContext& context);

}  // namespace quibs
