/*
 * Builds the one shell that joins the application object to the map renderer, the waypoint and
 * airspace databases and the recorder, and implements the adapters through which the new-data
 * cycle reaches them. The constructor points the application's collaborator slots at the shell's
 * own adapter members and registers the map's dump section. Each adapter holds a reference to the
 * shell, so its calls read and change shell state directly. The map adapter requests nothing until
 * the map thread has started, and it applies the map settings on its first frame if
 * ApplyMapSettings has not yet run.
 */
#include "app/Shell.h"

#include <cstdio>
#include <mutex>

#include "platform/KeepAwake.h"
#include "platform/Script.h"
#include "platform/Window.h"

namespace {

// Set once by CreateShell and never reset, so TheShell is null only before the first CreateShell.
Shell* gShell = nullptr;

// The script's `dump` section of the map: scale, orientation, glider pixel,
// what is loaded and how many frames the map thread has drawn.
std::string MapJson(Shell& shell) {
    const MapRenderer& map = shell.map;
    const MapView& view = shell.mapView;
    // Only the trail position needs the lock; latScale and framesDrawn are read through load().
    int trailPos = 0;
    {
        std::lock_guard lock(map.trail.mutex);  // the map thread records into the ring
        trailPos = map.trail.trailPos;
    }
    // snprintf cuts the text at 400 bytes rather than writing past the buffer.
    char text[400];
    std::snprintf(text, sizeof text,
                  "{\"latScale\":%.3f,\"scaleValue\":%.3f,\"trackUp\":%s,\"gliderX\":%d,\"gliderY\":%d,"
                  "\"waypoints\":%d,\"airspaces\":%d,\"framesDrawn\":%d,\"trailPos\":%d}",
                  static_cast<double>(map.latScale.load()), ScaleValue(map), view.trackUp ? "true" : "false",
                  view.gliderX, view.gliderY, map.waypointDb->count, shell.sua.count, map.framesDrawn.load(),
                  trailPos);
    return text;
}

}  // namespace

Shell::Shell() {
    // A database the renderer already holds is kept; otherwise an empty one is made, since MapJson
    // and the waypoint adapter dereference it.
    if (!map.waypointDb) map.waypointDb = std::make_unique<WaypointDb>();
    map.sua = &sua;
    app.collaborators.recorder = &recorderAdapter;
    app.collaborators.map = &mapAdapter;
    app.collaborators.waypoints = &waypointsAdapter;
    app.collaborators.window = &windowAdapter;
    // Capturing this is sound because CreateShell makes the shell once and never deletes it.
    platform::RegisterDumpSection("map", [this] { return MapJson(*this); });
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
    // The recorder's answer decides whether recording goes on. Declined also zeroes
    // LoggingInterval, so the refusal reaches the saved settings, from which LoadSettings derives
    // pdaRecorderOn as LoggingInterval != 0.
    switch (shell_.recorder.WriteFix(igc)) {
    case recorder::WriteFixResult::Declined:
        shell_.settings.LoggingInterval = 0;
        shell_.app.pdaRecorderOn = false;
        break;
    case recorder::WriteFixResult::Unanswered:
        // Nobody said No: this run goes unrecorded, the stored setting stays
        // on for the next flight.
        shell_.app.pdaRecorderOn = false;
        break;
    case recorder::WriteFixResult::Written:
    // A written or failed fix leaves recording on.
    case recorder::WriteFixResult::Failed:
        break;
    }
}

void ApplyMapSettings(Shell& shell) {
    const settings::Settings& s = shell.settings;
    shell.map.distanceUnitFactor = s.units.distance.factor;
    // Any unit not named exactly "km" counts as not kilometres.
    shell.map.distanceUnitIsKm = s.units.distance.name == "km";
    MapView& view = shell.mapView;
    view.trackUp = s.trackUp;
    view.panEnabled = s.panningAllowed;
    view.activeNorthArrow = s.activeNorthArrow;
    // Runs after the view's orientation and options are set, so the glider is placed for the new
    // orientation.
    PlaceGlider(view);
    // Tells RequestMapFrame that the settings need not be applied again.
    shell.mapSettingsApplied = true;
}

MapSettings MapSettingsFrom(const settings::Settings& s, EquipmentType equipment) {
    MapSettings m;
    // The stored flag records hiding, so it is inverted here.
    m.finalGlideInfoOn = !s.finalGlideInfoHidden;
    m.differentialAlt = s.DiffAlt;
    m.labels = LabelSettings{s.ShowTPnumbers, s.ShowOtherWPnumbers, s.ShowTPnames, s.ShowOtherWPnames};
    m.showFaiSector = s.ShowFAIsector;
    m.areaTaskOn = s.PrescrAreaTaskOn;
    m.perpendicularGateOn = s.PerpendicularGateOn;
    m.gateLength = s.GateLength;
    m.arcGateOn = s.ArcGateOn;
    m.arcGateRadius = s.ArcGateRadius;
    m.arcGateRadial1 = s.ArcGateRadial1;
    m.arcGateRadial2 = s.ArcGateRadial2;
    m.argentineArcOn = s.ArgentineArcOn;
    m.tracksOn = s.trackHistoryShown;
    m.tracksLength = s.TracksOnShort;
    // Only a CAI-302 or a GPS-NAV says whether its logger records.
    m.recordTrailEveryFrame = equipment != EquipmentType::Cai302 && equipment != EquipmentType::GpsNav;
    return m;
}

bool OnMapKey(Shell& shell, platform::Key key) {
    // Keys the map does not handle return false at once. The glider is placed again only after a
    // handled key has changed the scale.
    if (!OnMapArrowKey(shell.map, shell.autoZoom, key)) return false;
    const AppState& app = shell.app;
    MapView& view = shell.mapView;
    if (view.panEnabled) {
        PlaceGliderAbout(shell.map, view, MapCentreFor(view, app.latitude, app.longitude), app.latitude,
                         app.longitude, app.trackDegrees);
    }
    return true;
}

MapPosition MapAdapter::PannedCentre(float latitude, float longitude) {
    const GeoPoint centre = MapCentreFor(shell_.mapView, latitude, longitude);
    return {centre.lat, centre.lon};
}

// The passed coordinates are ignored; the glider is placed from the application's own position and
// track, as in OnMapKey.
void MapAdapter::PlaceGlider(float, float) {
    const AppState& app = shell_.app;
    MapView& view = shell_.mapView;
    PlaceGliderAbout(shell_.map, view, MapCentreFor(view, app.latitude, app.longitude), app.latitude,
                     app.longitude, app.trackDegrees);
}

void MapAdapter::RequestMapFrame(const MapFrameRequest& request) {
    // Before StartMapThread has succeeded, or if it failed, every request is dropped.
    if (!shell_.mapThreadStarted) return;
    if (!shell_.mapSettingsApplied) ApplyMapSettings(shell_);
    // The unit may have changed in a dialog since: scale values follow it.
    const settings::Settings& s = shell_.settings;
    shell_.map.distanceUnitFactor = s.units.distance.factor;
    shell_.map.distanceUnitIsKm = s.units.distance.name == "km";

    MapView& view = shell_.mapView;
    // The centre follows the view's pan state, so a panned map keeps its centre while the aircraft
    // moves.
    const GeoPoint centre = MapCentreFor(view, request.latitude, request.longitude);
    MapFix fix;
    fix.aircraftLat = request.latitude;
    fix.aircraftLon = request.longitude;
    fix.mapCentreLat = centre.lat;
    fix.mapCentreLon = centre.lon;
    fix.trackDegrees = request.trackDegrees;
    fix.loggerRecording = request.loggerRecording;
    fix.targetIndex = request.currentTaskPoint;
    fix.altitude = request.altitude;
    // The map settings are rebuilt from the live settings and the current equipment on every fix,
    // so a dialog change shows on the next frame.
    RequestFrameForFix(shell_.map, view, fix, shell_.mapTask, MapSettingsFrom(s, Equipment(shell_.app)),
                       s.ArrivalRadius);
}

int WaypointsAdapter::WaypointCount() const { return shell_.map.waypointDb->count; }

float WaypointsAdapter::HomeElevationFeet() const {
    const WaypointDb& db = *shell_.map.waypointDb;
    int home = shell_.homeIndex;
    // Any index outside the database, including every index when the database is empty, gives
    // elevation 0.
    if (home < 0 || home >= db.count) return 0;
    return static_cast<float>(db.waypoints[static_cast<size_t>(home)].elevation);
}

void WindowAdapter::InvalidateWindow() { platform::Invalidate(); }
void WindowAdapter::KeepAwake() { platform::KeepAwake(); }
