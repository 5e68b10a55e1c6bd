// Search as the other features use it: the search wrapper (SearchApi), which
// the station editor's pickers search tags, authors and quibs through, and
// the profile editor's interests picker finds tags through.
#pragma once

#include "search/search_api.h"
