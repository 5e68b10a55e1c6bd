// AppScope: the app-wide shared objects every screen looks up by type, all
// from one AppServices (root/app_services.h): the run's AppConfig, the ApiHandler, the HTTP
// client's AppHttp (for a download of its own, on the run's transport), the session
// AuthState (rebuilding the views that watch it), the playback settings,
// the modal-sheet flag (ModalState, rebuilding the views that watch it),
// the feed mode, the theme and language controllers, the unread count, the
// push setting, the update check, the shake reporter, the audio service,
// the system's openers, the slot of the one alert on screen, the home feed's
// cache and the glass look.
//
//   ApiHandler& api = toolkit::read<ApiHandler>(context);
//   AuthState& auth = toolkit::watch<AuthState>(context);
//   FeedModeController& modes = toolkit::read<FeedModeController>(context);
//
// The root view runs under one AppScope on the run's services; screen tests
// put their screen under one on theirs (fake transport, in-memory stores),
// so screens never reach these through globals.
#pragma once

#include <memory>

#include "root/app_services.h"
#include "toolkit/core/view.h"

namespace quibs {

struct AppScope : toolkit::StatelessView {
  std::shared_ptr<AppServices> services;
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
