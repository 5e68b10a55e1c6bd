// toolkit::Tooltip: a short text that shows near its child while the mouse
// rests on it (after `waitDuration`), in the window's top overlay: below
// the child, or above it when there is no room below. It goes when the
// mouse leaves or presses. Without an overlay above (no navigator), nothing
// shows. Its colours are the theme's tooltip ones. To assistive
// technology the message names the control it wraps (a glass icon button),
// or describes it when the control shows a name of its own.
//
//   Tooltip{.message = "Report", .child = reportButton}
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/event_loop.h"
#include "toolkit/core/view.h"

namespace toolkit {

struct Tooltip : StatefulView {
  std::string message;
  engine::Duration waitDuration = std::chrono::milliseconds(500);
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
