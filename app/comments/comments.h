// Comments as the other features use them: the comments sheet of a quib,
// opened as the app's modal (showCommentsModal).
#pragma once

#include "comments/comments_opener.h"
