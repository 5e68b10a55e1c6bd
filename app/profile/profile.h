// Profiles as the other features use them: the profile wrapper
// (ProfileApi: a profile, its follow lists, following and blocking, the
// account's deletion) and the blocked-accounts sheet (showBlockedSheet).
#pragma once

#include "profile/blocked_sheet.h"
#include "profile/profile_api.h"
