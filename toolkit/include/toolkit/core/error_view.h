// toolkit::ErrorView: what a view whose build failed shows instead: a red
// box as large as allowed (the failure itself goes to the event loop's
// uncaught-error handler).
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/render_view.h"

namespace toolkit {

struct ErrorView : RenderView {
  std::string message;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const;
};

}  // namespace toolkit
