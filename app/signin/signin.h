// Sign-in as the other features use it: the sign-in gate (showLoginModal),
// which every action that needs a signed-in user opens for nobody signed in.
#pragma once

#include "signin/login_opener.h"
