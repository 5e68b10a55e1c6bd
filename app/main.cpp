// The application library's exported entry, run by the engine on the UI loop.
#include "engine/app_entry.h"

extern "C" QUIBS_APP_EXPORT void quibs_app_main(int /*argc*/, const char* const* /*argv*/) {
  // The application does not read its arguments.
}
