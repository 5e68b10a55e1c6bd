// Profiles as the other features use them: the profile wrapper
// (ProfileApi: a profile, its follow lists, following and blocking).
#pragma once

#include "profile/profile_api.h"
