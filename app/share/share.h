// Sharing as the other features use it: the share sheets of a quib, a
// station and a profile (showShareQuibSheet …).
#pragma once

#include "share/share_sheet.h"
