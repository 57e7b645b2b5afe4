/*
 * Turns pen messages and arrow keys into actions on the main screen. A pen-down only records where
 * the finger landed. Pen moves start a drag and draw it: they steer the simulator, pan the map or
 * move an area target. A pen-up goes through HandleTouch, which offers the touch first to any open
 * page, then ends a drag, and then tries the airspace panels, the waypoint panel and the screen's
 * fixed regions, in that order. InstallTouchHandlers gives every closure one shared TouchState,
 * and CloseExpiredPages closes the pages whose time stamps are older than their limits.
 */
#include "app/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/MenuActions.h"
#include "app/AreaTargetEditor.h"
#include "app/Menus.h"
#include "app/Shell.h"
#include "app/SuaWarnings.h"
#include "app/TaskPaint.h"
#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "map/Zoom.h"
#include "platform/Clock.h"
#include "platform/Script.h"
#include "platform/Canvas.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "ui/SimulatorControl.h"

namespace {

using platform::Point;

// Page lifetimes in seconds; CloseExpiredPages compares with `>`, so a page stays open one whole
// second past its limit.
constexpr int kMcSeconds = 6;
constexpr int kZoomSeconds = 4;
constexpr int kTaskListSeconds = 6;
constexpr int kWindSeconds = 6;
constexpr int kTargetDragThreshold = 10;  // pixels a drag must exceed to move an area target
constexpr int kHoldFixes = 3;  // fixes during which the instrument's own value is not taken over
constexpr double kMaxWindSpeed = 50;  // metres per second

int Now() { return platform::LocalSecondsOfDay(); }

// Seconds from `then` to `now`, across midnight.
int Since(int now, int then) {
    // e.g. now 10 and then 86390 give -86380, plus 86400 makes 20 seconds. This holds only for
    // gaps shorter than a day.
    int s = now - then;
    if (s < 0) s += 24 * 3600;
    return s;
}

bool FinalGlideInfoOn(const Shell& shell) { return !shell.settings.finalGlideInfoHidden; }

// One step of the McCready value in the lift unit, kept on the step grid so
// that repeated steps land exactly on the limits.
void StepMcCready(Shell& shell, int direction) {
    AppState& app = shell.app;
    const bool knots = shell.settings.units.lift.name == "kts";
    // In knots the steps are 0.5 kt up to 9.5 kt, held in metres per second; otherwise 0.2 m/s up
    // to 5.0.
    const double step = knots ? 0.5 / kKnotsPerMetrePerSecond : 0.2;
    const double max = knots ? 9.5 / kKnotsPerMetrePerSecond : 5.0;
    // e.g. 1.0 m/s / 0.2 = 5 steps, +1 gives 6 × 0.2 = 1.2 m/s; a value off the grid is first
    // rounded onto it.
    const double steps = std::round(app.mcCready / step) + direction;
    app.mcCready = std::clamp(steps * step, 0.0, max);
    // For the next kHoldFixes fixes the instrument's own value is not taken over, so the hand-set
    // value stays.
    app.instrumentHoldMc = kHoldFixes;
    app.screen.mcAdjustTime = Now();
    // Sent in knots, and only with final-glide info shown and MacCready exchange enabled.
    if (FinalGlideInfoOn(shell) && shell.settings.exchangeMacCready) app.instrument.QueueMcCready(app.mcCready * kKnotsPerMetrePerSecond);
}

void StepBallast(Shell& shell, int direction) {
    AppState& app = shell.app;
    // Stepped in tenths between 0 and 1; e.g. 0.34 rounds to 3 tenths, +1 gives 0.4.
    const double tenths = std::round(app.ballast * 10) + direction;
    app.ballast = std::clamp(tenths / 10, 0.0, 1.0);
    app.instrumentHoldBallast = kHoldFixes;
    if (FinalGlideInfoOn(shell)) app.instrument.QueueBallast(app.ballast);
}

void StepBugs(Shell& shell, int direction) {
    AppState& app = shell.app;
    // Stepped in whole units between 70 and 100; any value below 70 starts from 70.
    const double bugs = app.bugs < 70 ? 70 : std::round(app.bugs);  // 0 stands for 70
    app.bugs = std::clamp(bugs + direction, 70.0, 100.0);
    app.instrumentHoldBugs = kHoldFixes;
    if (FinalGlideInfoOn(shell)) app.instrument.QueueBugs(app.bugs);
}

void StepWindDirection(ManualWind& wind, int direction) {
    // Snaps to a 5-degree grid and wraps. e.g. 357 gives 71 + 1 = 72, × 5 = 360, which wraps to 0.
    // Stepping down from 0 gives -5 % 360 = -5, then +360 gives 355.
    wind.direction = ((wind.direction / 5 + direction) * 5 % 360 + 360) % 360;
}

void StepWindSpeed(Shell& shell, int direction) {
    ManualWind& wind = shell.app.manualWind;
    const double factor = shell.settings.units.speed.factor;
    // Steps one whole shown unit; e.g. with a factor of 3.6, 10 m/s shows as 36, and +1 gives 37 /
    // 3.6 ≈ 10.28 m/s, clamped to 0 to 50.
    const double units = std::round(wind.speed * factor) + direction;
    wind.speed = static_cast<float>(std::clamp(units / factor, 0.0, kMaxWindSpeed));
}

// A manual zoom step; with panning enabled the glider pixel follows the scale.
void ZoomByHand(Shell& shell, ZoomDirection direction) {
    ManualZoom(shell.map, shell.autoZoom, direction);
    const AppState& app = shell.app;
    MapView& view = shell.mapView;
    // Without panning the glider's pixel is left where it is.
    if (view.panEnabled) {
        PlaceGliderAbout(shell.map, view, MapCentreFor(view, app.latitude, app.longitude), app.latitude,
                         app.longitude, app.trackDegrees);
    }
}

bool McCreadyTouch(Shell& shell, Point p) {
    ScreenState& s = shell.app.screen;
    // While the page is open every touch is consumed; a touch outside both arrows closes the page.
    if (s.rects.mcUp.Contains(p)) {
        StepMcCready(shell, +1);
    } else if (s.rects.mcDown.Contains(p)) {
        StepMcCready(shell, -1);
    } else {
        s.mcAdjustShown = false;
    }
    return true;
}

bool ZoomTouch(Shell& shell, TouchState& touch, Point p) {
    ScreenState& s = shell.app.screen;
    // Cleared so that a touch on the zoom page is never finished as a pan.
    touch.dragStarted = false;
    if (s.rects.zoomOut.Contains(p)) {
        ZoomByHand(shell, ZoomDirection::Out);
        s.zoomButtonsTime = Now();
    } else if (s.rects.zoomIn.Contains(p)) {
        ZoomByHand(shell, ZoomDirection::In);
        s.zoomButtonsTime = Now();
    } else {
        s.zoomButtonsShown = false;
    }
    return true;
}

bool BallastTouch(Shell& shell, Point p) {
    ScreenState& s = shell.app.screen;
    const TouchRects& r = s.rects;
    if (r.ballastUp.Contains(p)) {
        StepBallast(shell, +1);
    } else if (r.ballastDown.Contains(p)) {
        StepBallast(shell, -1);
    } else if (r.bugsUp.Contains(p)) {
        StepBugs(shell, +1);
    } else if (r.bugsDown.Contains(p)) {
        StepBugs(shell, -1);
    } else {
        s.ballastPageShown = false;
    }
    return true;
}

bool WindTouch(Shell& shell, Point p) {
    ScreenState& s = shell.app.screen;
    const TouchRects& r = s.rects;
    ManualWind& wind = shell.app.manualWind;
    // Every touch resets the page's timer, even the one that closes it.
    s.windPageTime = Now();
    // The spin boxes are drawn only for a manual wind.
    if (r.windMode.Contains(p)) {
        wind.on = !wind.on;
    } else if (wind.on && r.bugsUp.Contains(p)) {
        StepWindDirection(wind, +1);
    } else if (wind.on && r.bugsDown.Contains(p)) {
        StepWindDirection(wind, -1);
    } else if (wind.on && r.ballastUp.Contains(p)) {
        StepWindSpeed(shell, +1);
    } else if (wind.on && r.ballastDown.Contains(p)) {
        StepWindSpeed(shell, -1);
    } else {
        s.windPageShown = false;
        s.headwindShown = false;
    }
    return true;
}

// The end of a drag on the map: a pan when it went far enough.
bool EndDrag(Shell& shell, TouchState& touch, Point end) {
    touch.dragStarted = false;
    const Point start = touch.dragStart;
    const int dx = end.x - start.x, dy = end.y - start.y;
    if (shell.mapView.areaEditorActive) {
        // In the area editor, a drag of up to 10 pixels on both axes counts as a tap and is not
        // used.
        if (std::abs(dx) <= kTargetDragThreshold && std::abs(dy) <= kTargetDragThreshold) return false;
        MoveAreaTarget(shell, dx, dy);
        return true;
    }
    // A pan moves the glider's pixel by the drag and adds the drag, turned into latitude and
    // longitude at the current scale and orientation, to the pan offsets.
    if (std::abs(dx) < kPanThreshold && std::abs(dy) < kPanThreshold) return false;
    MapView& view = shell.mapView;
    view.gliderX += dx;
    view.gliderY += dy;
    const LatLonDelta d = InverseDelta(shell.map.Scale(), view.trackUp, shell.app.mapTrackDegrees, start.x, start.y,
                                       end.x, end.y, view.centreX, view.centreY);
    view.panLatOffset += d.lat;
    view.panLonOffset += d.lon;
    view.panActive = true;
    view.lastPanSecond = Now();
    platform::Invalidate();
    return true;
}

// The fixed regions of the main screen, first match wins.
void RegionTouch(Shell& shell, TouchState& touch, Point p) {
    AppState& app = shell.app;
    ScreenState& s = app.screen;
    const TouchRects& r = s.rects;
    MapView& view = shell.mapView;
    if (view.panActive && r.resetPan.Contains(p)) {
        ResetPan(view);
    } else if (r.windIndicator.Contains(p)) {
        // The wind page opens only with final-glide info shown, with an instrument's wind outside
        // the simulator, or in the simulator.
        const bool instrumentWind = app.instrumentInUse && !app.simulating;
        if (FinalGlideInfoOn(shell) || instrumentWind || app.simulating) {
            s.windPageShown = true;
            s.headwindShown = true;
            s.windPageTime = Now();
            touch.touchConsumed = true;
        }
    } else if (r.distance.Contains(p)) {
        RunFlightMenu(shell);
    } else if (view.activeNorthArrow && r.northArrow.Contains(p)) {
        view.trackUp = !view.trackUp;
        PlaceGlider(view);
    } else if ((s.startButtonShown && r.startTask.Contains(p)) || (s.finishButtonShown && r.finishTask.Contains(p))) {
        (void)OnTaskTouch(shell, p.x, p.y);
    } else if (r.target.Contains(p)) {
        s.taskListShown = true;
        touch.taskListTime = Now();
        touch.touchConsumed = true;
    } else if (r.mcCready.Contains(p)) {
        s.mcAdjustShown = true;
        s.mcAdjustTime = Now();
        touch.touchConsumed = true;
    } else if (PickOnMap(shell, p)) {
        s.pickTime = Now();
    } else {
        return;
    }
    platform::Invalidate();
}

// The buttons of a picked airspace's panel.
bool PickedTouch(Shell& shell, Point p) {
    ScreenState& s = shell.app.screen;
    // pickedSua must index the airspace list; -1 means no panel is shown.
    if (s.pickedSua < 0 || s.pickedSua >= shell.sua.count) return false;
    if (s.rects.shutOff.Contains(p)) {
        OnSuaShutOff(shell, s.pickedSua);
        return true;
    }
    // The list button answers only while some area is shut off.
    if (s.anyShutOff && s.rects.list.Contains(p)) {
        RunShutOffList(shell);
        return true;
    }
    return false;
}

// "Go To" on the waypoint panel makes the picked waypoint the target.
bool GoToTouch(Shell& shell, Point p) {
    AppState& app = shell.app;
    ScreenState& s = app.screen;
    if (!s.goToShown) return false;
    const int picked = s.pickedWaypoint;
    // "Go To" sets the target, and a touch elsewhere that picks something on the map replaces the
    // panel and keeps it open. In every other case, "Go To" included, the panel closes.
    if (s.rects.goTo.Contains(p) && picked >= 0 && picked < shell.Waypoints().count) {
        GoToWaypoint(shell, picked);
    } else if (PickOnMap(shell, p)) {
        s.pickTime = Now();
        return true;
    }
    s.goToShown = false;
    s.pickedWaypoint = -1;
    s.pickTime = Now() - 3600;  // the pick expires
    return true;
}

Point SimulatorControlOrigin(const Shell& shell) {
    // The knob sits at one of two fixed origins, depending on whether the numeric wind direction
    // is shown.
    return shell.settings.showNumericWindDirection ? Point{36, 240} : Point{101, 282};
}

// A drag that began on the simulator's knob, or goes on with one, steers it:
// up and down the speed, left and right the rate of turn.
bool SteerSimulator(Shell& shell, TouchState& touch, Point p) {
    const Point origin = SimulatorControlOrigin(shell);
    // A steering drag starts only if the pen came down on the knob, and once started it goes on
    // even after the finger leaves the knob.
    if (!touch.simDragActive && !InSimulatorKnob(origin, touch.downAt)) return false;
    touch.simDragActive = true;
    touch.dragCurrent = p;
    // Speed is 5 per pixel above the origin; the turn rate is one per 5 pixels to the right,
    // divided as integers. e.g. 20 up and 12 right give 100 and 2.
    shell.app.simSpeed = static_cast<float>(5 * (origin.y - p.y));
    shell.app.simTurnRate = (p.x - origin.x) / 5;
    platform::Invalidate();
    return true;
}

// The drag's rubber band, straight onto the window until the next paint: a
// line from where it began, a plus there while moving an area target, a
// circle there once a pan would follow.
void DrawDragBand(const TouchState& touch, bool editing) {
    const Point a = touch.dragStart, b = touch.dragCurrent;
    // Uses the same kPanThreshold test as EndDrag, so the circle shows exactly when a release
    // would pan.
    const bool panFollows = std::abs(b.x - a.x) >= kPanThreshold || std::abs(b.y - a.y) >= kPanThreshold;
    platform::DrawOnWindow([&](platform::Canvas& dc) {
        dc.SetPen(platform::Pen::Solid(4, platform::kBlack));
        dc.MoveTo(a);
        dc.LineTo(b);
        if (editing) {
            dc.MoveTo({a.x - 6, a.y});
            dc.LineTo({a.x + 7, a.y});
            dc.MoveTo({a.x, a.y - 6});
            dc.LineTo({a.x, a.y + 7});
        } else if (panFollows) {
            dc.SetBrush(platform::Brush::None());
            dc.Ellipse({a.x - 15, a.y - 15, a.x + 16, a.y + 16});
        }
    });
}

}  // namespace

void GoToWaypoint(Shell& shell, int index) {
    AppState& app = shell.app;
    if (index < 0 || index >= shell.Waypoints().count) return;
    // The previous point changes only when the target does, so picking the current target again
    // keeps the earlier previous point.
    if (app.currentTaskPoint != index) app.previousTaskPoint = app.currentTaskPoint;
    app.currentTaskPoint = index;
    app.taskNav.glideToFinish = false;
    // The instrument numbers waypoints from 1, so index 0 goes out as 1; nothing is sent in the
    // simulator.
    if (!app.simulating && shell.settings.exchangeActiveWaypoint) app.instrument.SetPendingWaypoint(static_cast<uint32_t>(index) + 1);
}

bool HandlePageTouch(Shell& shell, TouchState& touch, Point p) {
    ScreenState& s = shell.app.screen;
    // Only the first open page in this order gets the touch; the statistics page decides for
    // itself whether it is shown.
    if (s.mcAdjustShown) return McCreadyTouch(shell, p);
    if (s.zoomButtonsShown) return ZoomTouch(shell, touch, p);
    if (OnTaskStatsTouch(shell, p.x, p.y)) return true;
    if (s.ballastPageShown) return BallastTouch(shell, p);
    if (s.windPageShown) return WindTouch(shell, p);
    // Any touch that reaches this point clears the headwind display.
    s.headwindShown = false;
    if (s.positionPageShown) {
        if (s.rects.positionOk.Contains(p)) s.positionPageShown = false;
        return true;
    }
    if (s.taskListShown) {
        // A point chosen in the list becomes the target: the waypoint panel goes.
        if (OnTaskTouch(shell, p.x, p.y)) s.goToShown = false;
        // The list closes on any touch, used or not.
        s.taskListShown = false;
        return true;
    }
    return false;
}

void HandleTouch(Shell& shell, TouchState& touch, Point p) {
    AppState& app = shell.app;
    ScreenState& s = app.screen;
    touch.touchConsumed = HandlePageTouch(shell, touch, p);
    if (touch.touchConsumed) platform::Invalidate();
    // In the area editor even a consumed touch still ends its drag.
    if (!touch.touchConsumed || shell.mapView.areaEditorActive) {
        // A drag too short to act falls through and is handled as a tap.
        if (touch.dragStarted && EndDrag(shell, touch, p)) return;
        touch.dragStarted = false;
        // The end of a steering drag is no tap.
        if (touch.simDragActive) {
            touch.simDragActive = false;
            platform::Invalidate();
            return;
        }
        // A tap on the scale opens the zoom buttons and starts their timer.
        if (s.rects.scale.Contains(p)) {
            s.zoomButtonsShown = true;
            s.zoomButtonsTime = Now();
            platform::Invalidate();
            return;
        }
    }
    if (touch.touchConsumed) return;
    if (PickedTouch(shell, p)) {
        platform::Invalidate();
        return;
    }
    // The airspace warning gets the touch before the waypoint panel, and the screen's regions come
    // last.
    if (OnSuaWarningTouch(shell, p.x, p.y) || GoToTouch(shell, p)) {
        platform::Invalidate();
        return;
    }
    RegionTouch(shell, touch, p);
}

void OnPenMove(Shell& shell, TouchState& touch, Point p) {
    // A move without the pen down cancels any drag in progress.
    if (!shell.penDown) {
        touch.dragStarted = false;
        return;
    }
    const bool editing = shell.mapView.areaEditorActive;
    // A touch a page already used does not drag, except in the area editor.
    if (touch.touchConsumed && !editing) return;
    if (shell.app.simulating && !editing && SteerSimulator(shell, touch, p)) return;
    if (!shell.mapView.panEnabled && !editing) return;
    if (!touch.dragStarted) {
        // Measured from where the finger came down, so the map follows it.
        touch.dragStarted = true;
        // The first move only starts the drag, measured from the pen-down point; the band is drawn
        // from the second move on.
        touch.dragStart = touch.downAt;
        touch.dragCurrent = p;
        return;
    }
    touch.dragCurrent = p;
    DrawDragBand(touch, editing);
}

bool OnArrowKey(Shell& shell, platform::Key key) {
    if (shell.mapView.areaEditorActive) {
        // Each arrow moves the area target 10 pixels on the screen.
        constexpr int kStep = 10;
        switch (key) {
            case platform::Key::Left: MoveAreaTarget(shell, -kStep, 0); return true;
            case platform::Key::Right: MoveAreaTarget(shell, kStep, 0); return true;
            case platform::Key::Up: MoveAreaTarget(shell, 0, -kStep); return true;
            case platform::Key::Down: MoveAreaTarget(shell, 0, kStep); return true;
            default: return false;
        }
    }
    // Up zooms out and down zooms in; left and right do nothing.
    return OnMapKey(shell, key);
}

void CloseExpiredPages(Shell& shell, TouchState& touch) {
    ScreenState& s = shell.app.screen;
    const int now = Now();
    if (s.mcAdjustShown && Since(now, s.mcAdjustTime) > kMcSeconds) {
        s.mcAdjustShown = false;
        platform::Invalidate();
    }
    if (s.zoomButtonsShown && Since(now, s.zoomButtonsTime) > kZoomSeconds) {
        s.zoomButtonsShown = false;
        platform::Invalidate();
        // The zoom buttons are also repainted at once instead of waiting for the next paint.
        platform::UpdateWindow();
    }
    if (s.taskListShown && Since(now, touch.taskListTime) > kTaskListSeconds) {
        s.taskListShown = false;
        platform::Invalidate();
    }
    if (s.windPageShown && Since(now, s.windPageTime) > kWindSeconds) {
        s.windPageShown = false;
        s.headwindShown = false;
        platform::Invalidate();
    }
}

namespace {

std::string TouchJson(const Shell& shell, const TouchState& touch) {
    const AppState& app = shell.app;
    const MapView& view = shell.mapView;
    char text[512];
    // All values are written into one fixed 512-byte buffer as a flat JSON object for the `touch`
    // dump section.
    std::snprintf(text, sizeof text,
                  "{\"mcCready\":%.4f,\"ballast\":%.2f,\"bugs\":%.0f,\"windOn\":%s,\"windSpeed\":%.3f,"
                  "\"windDirection\":%d,\"holdMc\":%d,\"holdBallast\":%d,\"holdBugs\":%d,\"panActive\":%s,"
                  "\"panLat\":%.6f,\"panLon\":%.6f,\"gliderX\":%d,\"gliderY\":%d,\"trackUp\":%s,"
                  "\"touchConsumed\":%s,\"target\":%d,\"pickedWaypoint\":%d,\"pickedSua\":%d,"
                  "\"simSpeed\":%.0f,\"simTurnRate\":%d}",
                  app.mcCready, app.ballast, app.bugs, app.manualWind.on ? "true" : "false",
                  static_cast<double>(app.manualWind.speed), app.manualWind.direction, app.instrumentHoldMc,
                  app.instrumentHoldBallast, app.instrumentHoldBugs, view.panActive ? "true" : "false",
                  static_cast<double>(view.panLatOffset), static_cast<double>(view.panLonOffset), view.gliderX,
                  view.gliderY, view.trackUp ? "true" : "false", touch.touchConsumed ? "true" : "false", app.currentTaskPoint,
                  app.screen.pickedWaypoint, app.screen.pickedSua, static_cast<double>(app.simSpeed), app.simTurnRate);
    return text;
}

}  // namespace

void InstallTouchHandlers(Shell& shell) {
    RegisterMenuTemplates();
    RegisterOptionsDump(shell);
    // Shared so that every closure below works on the same TouchState, which lives as long as any
    // of them does.
    auto touch = std::make_shared<TouchState>();
    // A pen-down only records the point; the actions happen on move and release.
    shell.touch.penDown = [touch](int x, int y) { touch->downAt = {x, y}; };
    shell.touch.penMove = [&shell, touch](int x, int y) { OnPenMove(shell, *touch, {x, y}); };
    shell.touch.penUp = [&shell, touch](int x, int y) { HandleTouch(shell, *touch, {x, y}); };
    shell.paintHooks.drawSimulatorControl = [touch](const Painter& p, Point at) {
        // The simulator's knob is drawn at the finger's position while a steering drag is active,
        // and at rest otherwise.
        DrawSimulatorControl(p, at, touch->simDragActive ? std::optional<Point>(touch->dragCurrent) : std::nullopt);
    };
    shell.touch.closeExpiredPages = [&shell, touch] { CloseExpiredPages(shell, *touch); };
    platform::RegisterDumpSection("touch", [&shell, touch] { return TouchJson(shell, *touch); });
}
