// Stations as the other features use them: the stations wrapper
// (StationsApi), which the station feed loads its quibs through, and the
// cards and grid the lists of quibs and stations share (QuibThumbnail,
// StationThumbnail, ResponsiveTileGrid).
#pragma once

#include "stations/quib_thumbnail.h"
#include "stations/station_thumbnail.h"
#include "stations/stations_api.h"
#include "stations/tile_grid.h"
