// The player as the other features use it: the pager of quib pages every
// feed shows (QuibsFeed) and the row of tag chips (TagsRow).
#pragma once

#include "player/quibs_feed.h"
#include "player/tags_row.h"
