// The update check as the other features use it: the offered update
// (UpdateController::available, AppUpdate), which the settings screen shows.
#pragma once

#include "update/app_update.h"
#include "update/update_controller.h"
