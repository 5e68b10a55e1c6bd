// Test access to the process-wide message facility: puts it back to its
// state at start (no default locale set, no lookup installed), so tests that
// share one process do not see each other's registrations.
#pragma once

#include "services/intl/intl.h"

namespace quibs::intl {

class IntlTestApi {
 public:
  static void reset();
};

}  // namespace quibs::intl
