#pragma once
// The map view as the user-interface thread keeps it: the glider's pixel,
// orientation, panning and the new-frame flag; and the frame request built
// from each fix.
#include "map/MapRequest.h"
#include "platform/CanvasTypes.h"

class MapRenderer;

struct MapView {
    int gliderX = 120;  // pixel of the glider symbol
    int gliderY = 176;
    int centreX = 120;  // pixel the map is drawn and turned about
    int centreY = 176;
    platform::Rect trackUpVisible{-56, 0, 296, 352};
    float panLatOffset = 0;  // degrees
    float panLonOffset = 0;
    bool panActive = false;  // shows "Reset Pan"
    bool panEnabled = true;  // the inverse of "Panning Off"
    bool trackUp = false;
    bool activeNorthArrow = false;  // "Active North Arrow"
    bool areaEditorActive = false;
    int lastPanSecond = 0;     // second of the local day of the last pan
    bool newMapFrame = false;  // set by the map-ready message
};

// Glider (and map centre) at (120, 256) in track-up, (120, 176) in north-up;
// the track-up visibility rectangle follows. Run when the orientation changes
// and when a pan is reset.
void PlaceGlider(MapView& view);
void ResetPan(MapView& view);
// A pan older than 30 seconds is reset by the next paint; true when it was.
bool ExpirePan(MapView& view, int nowSecond);

// The geographic point drawn at the centre pixel: the aircraft, moved by the
// pan offsets while panning is enabled or the area target editor is active.
struct GeoPoint {
    float lat = 0;
    float lon = 0;
};
GeoPoint MapCentreFor(const MapView& view, float aircraftLat, float aircraftLon);

// The glider's pixel: the aircraft projected about the map centre (the centre
// pixel itself unless the map is panned).
void PlaceGliderAbout(const MapRenderer& renderer, MapView& view, GeoPoint centre, float aircraftLat,
                      float aircraftLon, int trackDegrees);

// What the new-data cycle knows of a fix.
struct MapFix {
    float aircraftLat = 0;
    float aircraftLon = 0;
    float mapCentreLat = 0;  // already moved by the pan offsets
    float mapCentreLon = 0;
    int trackDegrees = 0;
    bool loggerRecording = false;
    int targetIndex = -1;
    float altitude = 0;
};

// Builds the request of one fix (moving the glider pixel to where the
// aircraft lies about a panned centre) and hands it to the map thread.
void RequestFrameForFix(MapRenderer& renderer, MapView& view, const MapFix& fix, const MapTaskView& task,
                        const MapSettings& settings, double turnpointRadius);
