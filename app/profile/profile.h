// Profiles as the other features use them: the profile wrapper
// (ProfileApi: a profile, its follow lists, following and blocking, the
// account's deletion), the blocked-accounts sheet (showBlockedSheet) and
// the devices sheet (showSessionsSheet).
#pragma once

#include "profile/blocked_sheet.h"
#include "profile/profile_api.h"
#include "profile/sessions_sheet.h"
