// The router's own page for a location that shows nothing: what went wrong
// and a way back to the start.
#pragma once

#include <functional>

#include "toolkit/core/view.h"
#include "toolkit/navigation/router_state.h"

namespace toolkit {

struct RouterErrorPage : StatelessView {
  RouterState state;
  std::function<void()> onStart;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
