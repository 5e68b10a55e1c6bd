// Stations as the other features use them: the stations wrapper
// (StationsApi), which the station feed loads its quibs through.
#pragma once

#include "stations/stations_api.h"
