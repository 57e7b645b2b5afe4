#include "app/Shell.h"

#include "platform/KeepAwake.h"
#include "platform/Window.h"

namespace {
Shell* gShell = nullptr;
}  // namespace

Shell::Shell() {
    if (!map.waypointDb) map.waypointDb = std::make_unique<WaypointDb>();
    map.sua = &sua;
    app.collaborators.recorder = &recorderAdapter;
    app.collaborators.map = &mapAdapter;
    app.collaborators.waypoints = &waypointsAdapter;
    app.collaborators.window = &windowAdapter;
}

Shell* TheShell() { return gShell; }

Shell& CreateShell() {
    // Lives to the end of the process: worker threads may still send to the
    // window while the process ends.
    if (!gShell) gShell = new Shell();
    return *gShell;
}

void RecorderAdapter::RecordFix(const RecorderFix& fix) {
    recorder::IgcFix igc{fix.secondsOfDay, fix.latitude, fix.longitude, static_cast<int>(fix.fixStatus), fix.altitude};
    if (shell_.recorder.WriteFix(igc) == recorder::WriteFixResult::Declined) {
        shell_.settings.LoggingInterval = 0;
        shell_.app.pdaRecorderOn = false;
    }
}

void MapAdapter::PlaceGlider(float, float) {}

void MapAdapter::RequestMapFrame(const MapFrameRequest& request) {
    if (!shell_.mapThreadStarted) return;
    MapRequest r;
    r.aircraftLat = request.latitude;
    r.aircraftLon = request.longitude;
    r.aircraftTrack = request.trackDegrees;
    r.mapCentreLat = request.mapLatitude;
    r.mapCentreLon = request.mapLongitude;
    r.loggerRecording = request.loggerRecording;
    r.targetIndex = request.currentTaskPoint;
    r.altitude = request.altitude;
    r.centreX = shell_.mapView.centreX;
    r.centreY = shell_.mapView.centreY;
    r.trackUp = shell_.mapView.trackUp;
    r.mapHeading = r.trackUp ? request.trackDegrees : 0;
    ::RequestMapFrame(shell_.map, r);
}

int WaypointsAdapter::WaypointCount() const { return shell_.map.waypointDb->count; }

float WaypointsAdapter::HomeElevationFeet() const {
    const WaypointDb& db = *shell_.map.waypointDb;
    int home = shell_.homeIndex;
    if (home < 0 || home >= db.count) return 0;
    return static_cast<float>(db.waypoints[static_cast<size_t>(home)].elevation);
}

void WindowAdapter::InvalidateWindow() { platform::Invalidate(); }
void WindowAdapter::KeepAwake() { platform::KeepAwake(); }
