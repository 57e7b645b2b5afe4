#pragma once
// One frame request, written by the user-interface thread after each fix and
// copied whole by the map thread when it wakes. Requests that arrive while a
// frame is drawn merge into the next frame.
#include <cstdint>

#include "map/MapTypes.h"

struct MapRequest {
    float aircraftLat = 0;  // degrees, north and east positive
    float aircraftLon = 0;
    int aircraftTrack = 0;  // whole degrees
    int centreX = 120;      // pixel of the map centre
    int centreY = 176;
    float mapCentreLat = 0;  // aircraft position plus the pan offsets
    float mapCentreLon = 0;
    int mapHeading = 0;      // track-up rotation, whole degrees
    bool loggerRecording = false;
    int targetIndex = -1;    // waypoint index of the navigation target
    MapTaskView task;
    double turnpointRadius = 0;  // metres
    bool trackUp = false;
    float altitude = 0;          // metres, for the reachable marks
    MapSettings settings;
};

class MapRenderer;

// Copies the request for the map thread and wakes it. The only trigger of a
// map redraw.
void RequestMapFrame(MapRenderer& renderer, const MapRequest& request);
// The latest request (what the map thread copies).
MapRequest LatestMapRequest(MapRenderer& renderer);
