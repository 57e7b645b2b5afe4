/*
 * Keeps the view state on the user-interface thread and turns each fix into a frame request.
 * PlaceGlider sets the glider and centre pixel by orientation. Pan offsets move the geographic
 * centre, and ExpirePan drops them after 30 seconds. PlaceGliderAbout projects the aircraft about
 * that centre, so the symbol leaves the centre pixel while panned. RequestFrameForFix does this,
 * then copies the fix, the view and the settings into one request.
 */
#include "map/MapView.h"

#include "map/MapLayers.h"
#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"

void PlaceGlider(MapView& view) {
    view.gliderX = kScreenW / 2;
    // Track-up puts the glider lower on the screen, leaving more map ahead of it.
    view.gliderY = view.trackUp ? kScreenH * 4 / 5 : kScreenH * 11 / 20;
    view.centreX = view.gliderX;
    view.centreY = view.gliderY;
    view.trackUpVisible = TrackUpVisibleRect(view.centreX, view.centreY);
}

void ResetPan(MapView& view) {
    view.panActive = false;
    view.panLatOffset = 0;
    view.panLonOffset = 0;
    PlaceGlider(view);
}

bool ExpirePan(MapView& view, int nowSecond) {
    // SecondsOfDaySince wraps across midnight: a pan at second 86390 seen at second 25 is 35
    // seconds old and expires.
    if (!view.panActive || SecondsOfDaySince(nowSecond, view.lastPanSecond) <= 30) return false;
    ResetPan(view);
    return true;
}

GeoPoint MapCentreFor(const MapView& view, float aircraftLat, float aircraftLon) {
    if (view.panEnabled || view.areaEditorActive) {
        // The offsets are added even when no pan is active; ResetPan leaves them at zero.
        return {aircraftLat + view.panLatOffset, aircraftLon + view.panLonOffset};
    }
    return {aircraftLat, aircraftLon};
}

void PlaceGliderAbout(const MapRenderer& renderer, MapView& view, GeoPoint centre, float aircraftLat,
                      float aircraftLon, int trackDegrees) {
    const MapCentre about{centre.lat, centre.lon, trackDegrees, view.trackUp, view.centreX, view.centreY};
    const platform::Point glider = Project(renderer.Scale(), about, aircraftLat, aircraftLon);
    view.gliderX = glider.x;
    view.gliderY = glider.y;
}

void RequestFrameForFix(MapRenderer& renderer, MapView& view, const MapFix& fix, const MapTaskView& task,
                        const MapSettings& settings, double turnpointRadius) {
    PlaceGliderAbout(renderer, view, {fix.mapCentreLat, fix.mapCentreLon}, fix.aircraftLat, fix.aircraftLon,
                     fix.trackDegrees);

    MapRequest q;
    q.aircraftLat = fix.aircraftLat;
    q.aircraftLon = fix.aircraftLon;
    q.aircraftTrack = fix.trackDegrees;
    q.centreX = view.centreX;
    q.centreY = view.centreY;
    q.mapCentreLat = fix.mapCentreLat;
    q.mapCentreLon = fix.mapCentreLon;
    q.mapHeading = fix.trackDegrees;
    q.loggerRecording = fix.loggerRecording;
    q.targetIndex = fix.targetIndex;
    q.task = task;
    q.turnpointRadius = turnpointRadius;
    q.trackUp = view.trackUp;
    q.altitude = fix.altitude;
    q.settings = settings;
    RequestMapFrame(renderer, q);
}
