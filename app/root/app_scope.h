// AppScope: the app-wide shared objects every screen looks up by type, in
// the order the root provides them: the ApiHandler (plain, made on first
// lookup on the configured base address) and the session AuthState (its one
// instance, rebuilding the views that watch it).
//
//   ApiHandler& api = toolkit::read<ApiHandler>(context);
//   AuthState& auth = toolkit::watch<AuthState>(context);
//
// The root view runs under one AppScope; screen tests put their screen
// under one too, so screens never reach these through globals.
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

struct AppScope : toolkit::StatelessView {
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
