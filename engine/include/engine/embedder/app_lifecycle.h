// engine::AppLifecycleState: where the application's window stands, as the
// platform view reports it.
//
//   resumed   visible and has the input focus
//   inactive  visible, the focus is elsewhere
//   hidden    not visible (minimized, or not shown yet)
//
// A desktop window never reaches the mobile states "paused" or "detached"
// on its own; the toolkit derives what it needs from these three.
#pragma once

namespace engine {

enum class AppLifecycleState { resumed, inactive, hidden };

}  // namespace engine
