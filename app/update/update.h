// The update check as the other features use it: the offered update
// (UpdateController::available, AppUpdate), which the settings screen
// shows, and the sheet that acts on it (showUpdateSheet).
#pragma once

#include "update/app_update.h"
#include "update/update_controller.h"
#include "update/update_sheet.h"
