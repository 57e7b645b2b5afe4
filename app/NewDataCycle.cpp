#include "app/NewDataCycle.h"

#include "app/AppState.h"
#include "app/GlideSettings.h"
#include "nav/Conversions.h"

namespace {

constexpr int kKeepAliveMessages = 15;
constexpr float kFeetPerMetre = 3.28084f;
constexpr float kSimulatedHeightFeet = 5000;

// An instrument's value replaces the app's unless the pilot has just changed
// the setting: then a few cycles pass with the hold-off counting down.
void TakeHeld(double& value, double fromInstrument, int& hold) {
    if (fromInstrument == value) return;
    if (hold > 0) {
        --hold;
    } else {
        value = fromInstrument;
    }
}

void TakeInstrumentSettings(AppState& app, const FlightData& fix, LinkMode mode) {
    const InstrumentValues& v = fix.instrument;
    app.instrumentInUse = true;
    app.altitude = static_cast<float>(static_cast<double>(v.instrumentAltitude) - 1000);
    // Tenths of a knot.
    const double mc = v.mcCready / 10.0 / kKnotsPerMetrePerSecond;
    if (app.settings.exchangeMacCready) TakeHeld(app.mcCready, mc, app.instrumentHoldMc);
    const double ballast = mode == LinkMode::Cai302 ? v.ballast / 100.0 : v.ballast / 10.0;
    TakeHeld(app.ballast, ballast, app.instrumentHoldBallast);
    if (mode == LinkMode::GpsNav) TakeHeld(app.bugs, v.bugs, app.instrumentHoldBugs);
}

void TakeGpsSettings(AppState& app, const FlightData& fix) {
    app.instrumentInUse = false;
    app.wind.WindUpdate(SecondsOfDay(fix.utc), fix.latitude, fix.longitude, fix.track);
    app.altitude = static_cast<float>(nav::QnhAltitude(AltitudeSource(fix, Equipment(app)), app.kollsman));
}

// Looks at the previous cycle's status: the device stays awake while a
// receiver talks to us.
void KeepAlive(AppState& app) {
    if (++app.keepAliveCount < kKeepAliveMessages) return;
    app.keepAliveCount = 0;
    if (!app.simulating && ReceiverTalking(app.fixStatus)) app.collaborators.window->KeepAwake();
}

// For a few cycles after the pilot queued a target for the instrument, the
// instrument's old destination does not take it back.
void FollowInstrumentDestination(AppState& app, const FlightData& fix) {
    if (app.simulating || !ReceiverTalking(app.fixStatus)) return;
    if (app.enableLevel != static_cast<int>(LinkMode::GpsNav) || !app.settings.exchangeActiveWaypoint) return;
    // The logger numbers its waypoints as the database does only while it
    // holds exactly the database's waypoints.
    if (app.instrument.loggerWaypointCount.load() != app.collaborators.waypoints->WaypointCount()) return;
    const int destination = fix.destinationNumber;
    if (destination == 0 || static_cast<long long>(destination) == app.currentTaskPoint + 1LL) return;
    // A number outside the database (a garbled or foreign waypoint list) is
    // no waypoint of ours.
    if (destination < 0 || destination > app.collaborators.waypoints->WaypointCount()) return;
    if (app.link.destinationHold.load() > 0) {
        app.link.destinationHold.fetch_sub(1);
        return;
    }
    app.previousTaskPoint = app.currentTaskPoint;
    app.collaborators.waypoints->SwitchOffGlideToFinish();
    app.currentTaskPoint = destination - 1;
}

void MoveSimulator(AppState& app) {
    app.enableLevel = static_cast<int>(LinkMode::GpsNav);
    app.simTrack += static_cast<float>(app.simTurnRate);
    if (app.simTrack > 360) app.simTrack -= 360;
    if (app.simTrack < 0) app.simTrack += 360;
    app.altitude = (app.collaborators.waypoints->HomeElevationFeet() + kSimulatedHeightFeet) / kFeetPerMetre;
    const float speed = app.simSpeed;
    EditFlightData(app.link, [speed](FlightData& d) { d.instrument.trueAirspeed = speed; });
}

void HandOnToMap(AppState& app) {
    // The pan offsets are the map's: it answers where its centre lies.
    const MapPosition centre = app.collaborators.map->PannedCentre(app.latitude, app.longitude);
    app.mapLatitude = centre.latitude;
    app.mapLongitude = centre.longitude;
    app.mapTrackDegrees = app.trackDegrees;
    if (centre.latitude != app.latitude || centre.longitude != app.longitude) {
        app.collaborators.map->PlaceGlider(app.mapLatitude, app.mapLongitude);
    }
    MapFrameRequest request;
    request.latitude = app.latitude;
    request.longitude = app.longitude;
    request.mapLatitude = app.mapLatitude;
    request.mapLongitude = app.mapLongitude;
    request.trackDegrees = app.trackDegrees;
    request.loggerRecording = app.loggerRecording;
    request.currentTaskPoint = app.currentTaskPoint;
    request.altitude = app.altitude;
    app.collaborators.map->RequestMapFrame(request);
}

void HandOnToRecorder(AppState& app, const FlightData& fix) {
    if (!app.pdaRecorderOn) return;
    RecorderFix r;
    r.secondsOfDay = SecondsOfDay(fix.utc);
    r.latitude = fix.latitude;
    r.longitude = fix.longitude;
    r.fixStatus = app.simulating ? FixStatus::Fix : fix.fixStatus;
    r.altitude = AltitudeSource(fix, Equipment(app));
    app.collaborators.recorder->RecordFix(r);
}

}  // namespace

void OnNewData(AppState& app) {
    if (app.initialising) return;
    // The listener waits while the cycle runs; the copy keeps it consistent anyway.
    const FlightData fix = ReadFlightData(app.link);
    const LinkMode mode = app.link.mode.load();

    if (app.link.valuesCurrent.load() || (mode == LinkMode::Cai302 && app.link.wReplySeen.load())) {
        TakeInstrumentSettings(app, fix, mode);
    } else {
        TakeGpsSettings(app, fix);
    }
    KeepAlive(app);

    app.fixStatus = fix.fixStatus;
    if (!app.simulating) app.collaborators.window->InvalidateWindow();

    FollowInstrumentDestination(app, fix);
    if (app.simulating) MoveSimulator(app);

    app.latitude = fix.latitude;
    app.longitude = fix.longitude;
    app.trackDegrees = TruncateToInt(fix.track);
    app.loggerRecording = fix.loggerRecording;

    // The arrival margins follow each fix's position, altitude, wind and
    // settings, and a polar recomputed when the bugs or ballast changed: one
    // hand-over wakes both background threads.
    app.collaborators.background->SetFix(app.latitude, app.longitude, PrepareGlideInputs(app, fix));
    app.circling = app.wind.CirclingDetect(app.trackDegrees);
    HandOnToMap(app);
    HandOnToRecorder(app, fix);
}
