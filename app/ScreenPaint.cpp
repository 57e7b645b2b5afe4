/*
 * Gathers what the main screen paint needs and runs it. MakeScreenInput copies one snapshot of the
 * link's flight data, together with application state, map view and settings, into a ScreenInput.
 * InstallScreenHooks gives the paint lambdas that call back into the shell for the navigation
 * target, task buttons, automatic zoom, the picked airspace outline and the map frame copy.
 * PaintScreen builds the input, paints onto the screen bitmap and records what was drawn in
 * shell.screenRecord. The hooks capture the shell by reference, so the shell must outlive them.
 */
#include "app/ScreenPaint.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/GlideSettings.h"
#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "map/MapPrimitives.h"
#include "map/MapThread.h"
#include "nav/Constants.h"
#include "nav/Conversions.h"
#include "nav/FinalGlide.h"
#include "nav/Geodesy.h"
#include "nav/WindEstimator.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "ui/MainScreen.h"

namespace {

// Turns the fix's ground speed, in knots, into metres per second for the headwind computation.
constexpr double kMetresPerSecondPerKnot = 1 / kKnotsPerMetrePerSecond;
// 180 divided by pi: target bearings come from the geodesy in radians, and the screen and glide
// calls take degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;

// A field-by-field copy into the screen's own type. finalGlideInfoOn is the one inverted flag,
// because the setting is stored as hidden.
ScreenSettings MakeScreenSettings(const settings::Settings& s) {
    ScreenSettings out;
    out.finalGlideInfoOn = !s.finalGlideInfoHidden;
    out.differentialAlt = s.DiffAlt;
    out.showBearing = s.showBearing;
    out.showTrack = s.showTrack;
    out.showTrackError = s.showTrackError;
    out.showAverageNetto = s.showAverageNetto;
    out.showSpeedToFly = s.showSpeedToFly;
    out.showNumericWindDirection = s.showNumericWindDirection;
    out.showDeltaWind = s.showDeltaWind;
    out.showWaypointComments = s.ShowWPInfoComments;
    out.showWaypointCoordinates = s.ShowWPInfoCoords;
    out.autoSwitchTPs = s.AutoSwitchTPs;
    out.autoZoomTPs = s.AutoZoomTPs;
    out.maxAltitudeWarning = s.maxAltitudeWarning;
    out.units = s.units;
    return out;
}

// Hands the paint every wind source at once and leaves the choice to it. instrumentReports is
// false while simulating, even when an instrument is in use.
WindSources MakeWindSources(const AppState& app, const FlightData& fix) {
    WindSources w;
    w.manualOn = app.manualWind.on;
    w.manual = {app.manualWind.speed, app.manualWind.direction};
    w.instrumentReports = app.instrumentInUse && !app.simulating;
    w.instrument = {fix.instrument.windSpeed, fix.instrument.windDirection};
    w.simulator = w.instrument;  // the simulator fills the instrument's fields
    const nav::WindEstimate estimate = app.wind.Estimate();
    w.computed = {estimate.speed, estimate.direction};
    return w;
}

// The glide conditions of this moment, as the final glide uses them.
nav::GlideConditions Conditions(const AppState& app) {
    // Reads the link anew on each call, so the conditions follow the latest fix rather than the
    // snapshot MakeScreenInput took.
    const GlideInputs in = CurrentGlideInputs(app, ReadFlightData(app.link));
    return {in.windSpeed, static_cast<double>(in.windDirection), in.energySpeed, in.mcCready};
}

}  // namespace

// Sums the legs still to fly after the current target. For kSwitchDelaySeconds after a turnpoint
// switch the target counts as one further on, so the sum starts two past taskIndex instead of one.
// A switch time later than now falls back to one. Example: taskIndex 1, five points, no recent
// switch: legs 2, 3 and 4 are summed. Leg 0 is never counted.
double RemainingLegs(const task::Task& t, int switchTime, int now) {
    const int since = now - switchTime;
    const int first = t.taskIndex + (since >= 0 && since < task::kSwitchDelaySeconds ? 2 : 1);
    double metres = 0;
    for (int i = std::max(first, 1); i < t.pointCount && i < task::kMaxPoints; ++i) {
        metres += t.points[static_cast<size_t>(i)].legDistance;
    }
    return metres;
}

namespace {

// The target of the navigation boxes: the task's target (its area target
// point on area tasks), and with the glide to the finish the legs after it.
PaintTarget TaskTarget(Shell& shell) {
    AppState& app = shell.app;
    PaintTarget target;
    // An out-of-range point returns before valid is set, so callers see the target as constructed.
    if (app.currentTaskPoint < 0 || app.currentTaskPoint >= shell.Waypoints().count) return target;
    const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
    const task::NavContext nav = TaskNavigation(shell, settings);
    const nav::DistanceBearing to = task::TargetDistance(nav, app.latitude, app.longitude);
    target.valid = true;
    target.distance = to.distance;
    // The bearing is kept in degrees and passed in degrees to both glide height functions below.
    target.bearing = to.bearing * kDegreesPerRadian;
    target.shownDistance = target.distance;
    const double factor = shell.settings.units.altitude.factor;
    const nav::GlideConditions glide = Conditions(app);
    const task::Task& t = *app.task;
    int height = 0;
    // On a glide to the finish the legs are copied into a fixed array, capped at kMaxPoints, to
    // form the span the glide takes. The required height then covers the whole remaining task, and
    // shownDistance also gets the legs after the target.
    if (app.taskNav.glideToFinish && t.pointCount > 0) {
        std::array<nav::TaskLeg, task::kMaxPoints> legs{};
        const int count = std::min(t.pointCount, task::kMaxPoints);
        for (int i = 0; i < count; ++i) {
            legs[static_cast<size_t>(i)] = {t.points[static_cast<size_t>(i)].legDistance,
                                            t.points[static_cast<size_t>(i)].legBearing};
        }
        const nav::TaskGlide taskGlide{std::span<const nav::TaskLeg>(legs.data(), static_cast<size_t>(count)),
                                       t.taskIndex, app.taskNav.switchTime};
        height = nav::TaskFinalGlideHeight(app.polar, target.distance, target.bearing, taskGlide, glide, factor);
        target.shownDistance += RemainingLegs(t, app.taskNav.switchTime, platform::LocalSecondsOfDay());
    } else {
        height = nav::FinalGlideHeight(app.polar, target.distance, target.bearing, glide, factor);
    }
    // The height margin is scaled by the altitude unit factor, truncated and added to the glide
    // height.
    target.altitudeRequired = height + TruncateToInt(shell.settings.HeightMargin * factor);
    return target;
}

// onLastLeg holds only when the task index is the last point and that point's waypoint lies in the
// database; otherwise finishDistance keeps its default.
PaintTaskState TaskButtonsState(Shell& shell) {
    const AppState& app = shell.app;
    const task::Task& t = *app.task;
    PaintTaskState state;
    state.pointCount = t.pointCount;
    state.taskIndex = t.taskIndex;
    state.onLastLeg = t.pointCount > 0 && t.taskIndex == t.pointCount - 1;
    state.finished = t.finished;
    const int finish = t.pointCount > 0 ? task::PointWaypoint(t, t.pointCount - 1) : -1;
    const WaypointDb& db = shell.Waypoints();
    if (finish >= 0 && finish < db.count) {
        const Waypoint& w = db.waypoints[static_cast<size_t>(finish)];
        state.finishDistance = nav::GreatCircleDistance(app.latitude, app.longitude, w.latitude, w.longitude);
    } else {
        state.onLastLeg = false;  // no finish waypoint: no finish to offer
    }
    return state;
}

// The picked airspace's outline from the pixels the map stored for its last
// frame, turned as that frame was.
void DrawPickedOutline(Shell& shell, const Painter& p, int index) {
    if (index < 0 || index >= shell.sua.count) return;
    const SuaArea& area = shell.sua.areas[static_cast<size_t>(index)];
    if (!area.drawn.load()) return;
    // Shared between calls, so slots past n can hold stale points; only the first n are drawn.
    static std::array<platform::Point, SuaArea::kMaxPoints + 1> outline;  // UI thread only
    // The count is loaded from an atomic and clamped, so it never exceeds the buffer.
    const int n = std::clamp<int>(area.pixelCount.load(), 0, SuaArea::kMaxPoints);
    for (int i = 0; i < n; ++i) {
        const PixelPoint::Value q = area.pixels[i].Load();
        outline[static_cast<size_t>(i)] = {q.x, q.y};
    }
    const MapView& view = shell.mapView;
    // Track-up turns the outline by 360 minus the map's track about the view centre; north-up
    // passes 0.
    const int angle = view.trackUp ? 360 - shell.app.mapTrackDegrees : 0;
    platform::CanvasSaver saver(p.dc);
    p.dc.SetPen(platform::Pen::Solid(2, platform::kBlack));
    DrawPolylineTurned(p.dc, std::span<platform::Point>(outline.data(), static_cast<size_t>(n)), angle, view.centreX,
                       view.centreY);
}

}  // namespace

// One flight data snapshot feeds every fix-derived field, so time, speeds, altitudes and expected
// headwind all come from the same fix.
ScreenInput MakeScreenInput(Shell& shell) {
    const AppState& app = shell.app;
    const FlightData fix = ReadFlightData(app.link);
    ScreenInput in;
    in.settings = MakeScreenSettings(shell.settings);
    in.latitude = app.latitude;
    in.longitude = app.longitude;
    in.trackDegrees = app.trackDegrees;
    const MapView& view = shell.mapView;
    in.trackUp = view.trackUp;
    in.gliderX = view.gliderX;
    in.gliderY = view.gliderY;
    in.areaEditorActive = view.areaEditorActive;
    in.circling = app.circling;
    in.panActive = view.panActive;
    // Below one pixel per degree the scale is meaningless: the box shows that of one.
    in.scaleValue = ScaleValue(std::max(shell.map.latScale.load(), 1.0f), shell.map.distanceUnitFactor);

    in.simulating = app.simulating;
    in.fixStatus = app.fixStatus;
    in.equipment = Equipment(app);
    in.utc = fix.utc;
    in.groundSpeed = fix.groundSpeed;
    in.pressureAltitude = fix.pressureAltitude;
    in.gpsAltitude = fix.gpsAltitude;
    // The QNH altitude is recomputed from the pressure altitude and the current kollsman value on
    // every paint.
    in.qnhAltitude = nav::QnhAltitude(fix.pressureAltitude, app.kollsman);
    in.altitude = app.altitude;
    in.nettoVario = fix.instrument.nettoVario;
    in.headwind = fix.instrument.headwind;

    in.mcCready = app.mcCready;
    // The speed to fly comes from the current polar at the current McCready value.
    in.speedToFly = app.polar.SpeedToFly(app.mcCready);
    in.ballast = app.ballast;
    in.bugs = app.bugs;
    in.wind = MakeWindSources(app, fix);
    const GlideInputs glide = CurrentGlideInputs(app, fix);
    // The expected headwind uses the wind that the glide inputs choose, against the fix's ground
    // speed in metres per second and its track.
    in.expectedHeadwind = nav::HeadwindFromWind(glide.windSpeed, glide.windDirection,
                                                fix.groundSpeed * kMetresPerSecondPerKnot, fix.track);

    const ScreenState& screen = app.screen;
    // Picked indices are checked against the current databases. An index beyond them leaves the
    // pointer as constructed.
    const WaypointDb& db = *shell.map.waypointDb;
    if (screen.pickedWaypoint >= 0 && screen.pickedWaypoint < db.count) {
        in.pickedWaypoint = &db.waypoints[static_cast<size_t>(screen.pickedWaypoint)];
    }
    if (screen.pickedSua >= 0 && screen.pickedSua < shell.sua.count) {
        in.pickedSua = &shell.sua.areas[static_cast<size_t>(screen.pickedSua)];
    }
    in.nowSecond = platform::LocalSecondsOfDay();
    return in;
}

void InstallScreenHooks(Shell& shell) {
    PaintHooks& hooks = shell.paintHooks;
    hooks.computeTarget = [&shell] { return TaskTarget(shell); };
    hooks.taskState = [&shell] { return TaskButtonsState(shell); };
    // Fills the zoom inputs from the current time, view and settings, then hands them to AutoZoom
    // with the distance the paint passes.
    hooks.autoZoom = [&shell](double distance) {
        AutoZoomInputs in;
        in.nowSecond = platform::LocalSecondsOfDay();
        in.trackUp = shell.mapView.trackUp;
        in.turnpointRadius = shell.settings.ArrivalRadius;
        in.autoSwitchTPs = shell.settings.AutoSwitchTPs;
        AutoZoom(shell.map, shell.autoZoom, in, distance);
    };
    hooks.drawSuaOutline = [&shell](const Painter& p, int index) { DrawPickedOutline(shell, p, index); };
    // The map frame is copied once per new frame: the flag is cleared after the copy, so later
    // paints skip it until newMapFrame is set again.
    hooks.blitMapFrame = [&shell](platform::Canvas& backBuffer) {
        if (!shell.mapView.newMapFrame) return;
        BlitMapBitmap(shell.map, backBuffer);
        shell.mapView.newMapFrame = false;
    };
}

// Builds a fresh input on each paint. screenRecord keeps what was drawn, and the "screen" dump
// section reads it.
void PaintScreen(Shell& shell) {
    platform::Canvas canvas(platform::ScreenBitmap());
    const ScreenInput in = MakeScreenInput(shell);
    PaintMainScreen(canvas, in, shell.paintHooks, shell.app.screen, &shell.screenRecord);
}
