// The application library's exported entry, run by the engine on the UI loop.
#include "engine/app_entry.h"
#include "engine/async/future.h"
#include "root/start_app.h"

extern "C" QUIBS_APP_EXPORT void quibs_app_main(int /*argc*/, const char* const* /*argv*/) {
  // The app does not read its arguments. Start-up goes on on the loop after
  // the entry returns; what fails in it is reported there, never thrown here.
  engine::unawaited(quibs::startApp());
}
