// Profiles as the other features use them: the blocked-accounts sheet
// (showBlockedSheet) and the devices sheet (showSessionsSheet). The profile
// wrapper itself (ProfileApi) is a service: services/rest/profile_api.h.
#pragma once

#include "profile/blocked_sheet.h"
#include "profile/sessions_sheet.h"
