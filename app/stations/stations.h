// Stations as the other features use them: the cards and grid the lists of
// quibs and stations share (QuibThumbnail, StationThumbnail,
// ResponsiveTileGrid). The stations wrapper itself (StationsApi) is a
// service: services/rest/stations_api.h.
#pragma once

#include "stations/quib_thumbnail.h"
#include "stations/station_thumbnail.h"
#include "stations/tile_grid.h"
