// toolkit::Builder: a view built by a function, with its own context (to
// look up what a view above it provides within the same build).
#pragma once

#include <functional>

#include "toolkit/core/view.h"

namespace toolkit {

struct Builder : StatelessView {
  std::function<ViewRef(BuildContext&)> builder;
  Key key;

  ViewRef build(BuildContext& context) const { return builder(context); }
};

}  // namespace toolkit
