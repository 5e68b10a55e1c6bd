// Search as the other features use it: the search wrapper (SearchApi), which
// the station editor's pickers search tags, authors and quibs through.
#pragma once

#include "search/search_api.h"
