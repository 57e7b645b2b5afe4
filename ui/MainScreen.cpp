/*
 * Paints the main screen's overlay onto the back buffer. PaintMainScreen clears the record and
 * resets the start and finish flags. It then computes the target through the hooks (again after an
 * auto switch), lets auto zoom act, and copies the map frame. After that it draws the glider, the
 * scale and the zoom arrows, then the flight boxes unless the area editor is active, and finally
 * the gate warning, SUA warnings, area marks and statistics. The helpers write touch rectangles
 * and shown flags into ScreenState, and later steps read flags that earlier steps set. A null hook
 * simply skips its feature.
 */
#include "ui/MainScreen.h"

#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "map/MapScreen.h"
#include "map/ScreenLayout.h"
#include "ui/InfoPanels.h"
#include "ui/NavigationBoxes.h"
#include "ui/Pages.h"
#include "ui/WindDisplay.h"

namespace {

using platform::Point;
using platform::Rect;

// The Finish button appears only on the last leg and closer than this to the finish.
constexpr double kFinishButtonRange = 10000;  // metres
// A picked item's panel stays for this many seconds after state.pickTime.
constexpr int kPickSeconds = 5;

// Without the hook, a value-initialised PaintTarget is used.
PaintTarget ComputeTarget(const PaintHooks& hooks) { return hooks.computeTarget ? hooks.computeTarget() : PaintTarget{}; }

void DrawScaleBox(const Painter& p, const ScreenInput& in, ScreenState& state) {
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    const Rect r = kScaleRect;
    // The rectangle is stored on every paint, so touch handling finds it in the state.
    state.rects.scale = r;
    dc.FillRect(r, platform::Brush::White());
    const BoxText text = ScaleText(in.scaleValue);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetFont(p.fonts.medium);
    dc.DrawText(r, text.View(), platform::TextFormat::Centre | platform::TextFormat::Bottom);
    const int x = r.left, y = r.top;
    // A bracket 60 pixels wide, with 7-pixel ticks rising at both ends.
    const Point ruler[4] = {{x, y + 15}, {x, y + 22}, {x + 60, y + 22}, {x + 60, y + 15}};
    dc.SetPen(platform::Pen::Solid(1, platform::kBlack));
    dc.Polyline(ruler);
    p.Note(DrawnKind::Scale, r, "", text.View());
}

void DrawZoomArrows(const Painter& p, ScreenState& state) {
    state.rects.zoomOut = kZoomOutRect;
    state.rects.zoomIn = kZoomInRect;
    // When the arrows are hidden after being drawn, they are erased once; zoomButtonsDrawn stops
    // the erase from repeating on later paints.
    if (state.zoomButtonsShown) {
        DrawUpButton(p, kZoomOutRect);
        DrawDownButton(p, kZoomInRect);
        state.zoomButtonsDrawn = true;
    } else if (state.zoomButtonsDrawn) {
        p.dc.FillRect(kZoomOutRect, platform::Brush::White());
        p.dc.FillRect(kZoomInRect, platform::Brush::White());
        state.zoomButtonsDrawn = false;
    }
}

void DrawGliderAndArrow(const Painter& p, const ScreenInput& in, ScreenState& state) {
    // The glider is hidden in the area editor; the north arrow is always drawn.
    if (!in.areaEditorActive) {
        DrawGliderSymbol(p.dc, in.gliderX, in.gliderY, in.trackUp, in.trackDegrees);
        p.Note(DrawnKind::Glider, {in.gliderX, in.gliderY, in.gliderX, in.gliderY}, "",
               in.trackUp ? "track-up" : "north-up");
    }
    // Track-up turns the arrow against the track: a track of 90 gives 270, and a track of 0 gives
    // 360. North-up always gives 0.
    const int angle = in.trackUp ? 360 - in.trackDegrees : 0;
    DrawNorthArrow(p.dc, angle);
    state.rects.northArrow = kNorthArrowRect;
    p.Note(DrawnKind::NorthArrow, kNorthArrowRect, "", Printf("%d", angle).View());
}

void DrawTaskButtons(const Painter& p, const ScreenInput& in, const PaintTaskState& task, ScreenState& state) {
    if (task.pointCount <= 0) return;
    // Row 3 is used when the task list and final glide info are both on; otherwise row 2.
    const int row = state.taskListShown && in.settings.finalGlideInfoOn ? 3 : 2;
    // Start is offered only while the first task point is current.
    if (task.taskIndex == 0) {
        state.rects.startTask = CellRect(row, 9, 4);
        DrawButton(p, "Start", "Start Task", state.rects.startTask, Edge::Raised);
        state.startButtonShown = true;
    }
    if (task.onLastLeg && task.finishDistance < kFinishButtonRange && !task.finished) {
        state.rects.finishTask = CellRect(row, 9, 4);
        DrawButton(p, "Finish", "Finish Task", state.rects.finishTask, Edge::Raised);
        state.finishButtonShown = true;
    }
}

void DrawGlideBoxes(const Painter& p, const ScreenInput& in, const PaintHooks& hooks, const PaintTarget& target,
                    ScreenState& state) {
    // The position page replaces every glide box, including the distance box.
    if (state.positionPageShown) {
        DrawPositionPage(p, in, state);
        return;
    }
    if (hooks.drawTargetHeader) hooks.drawTargetHeader(p, state);
    if (hooks.drawTaskList) hooks.drawTaskList(p, state);
    // The McCready, altitude and Reset Pan boxes are drawn only without the task list; the
    // distance box is drawn either way.
    if (!state.taskListShown) {
        if (in.settings.finalGlideInfoOn) {
            DrawMcCreadyBox(p, in, state);
            DrawAltitudeBox(p, in, target);
        }
        if (in.panActive) {
            state.rects.resetPan = CellRect(2, 9, 4);
            DrawSmallButton(p, "Reset Pan", "", state.rects.resetPan, ScreenFont::Small, Edge::Raised);
        }
    }
    DrawDistanceBox(p, in, target, state);
}

void DrawPicked(const Painter& p, const ScreenInput& in, const PaintHooks& hooks, ScreenState& state) {
    // Once the time has passed, the go-to flag and the SUA pick are cleared and nothing is drawn.
    // pickedWaypoint is left unchanged.
    if (in.nowSecond - state.pickTime > kPickSeconds) {
        state.goToShown = false;
        state.pickedSua = -1;
        return;
    }
    // A waypoint pick is tried first. Each pick needs both the index in the state and the pointer
    // in the input.
    if (state.pickedWaypoint >= 0 && in.pickedWaypoint) {
        DrawWaypointPanel(p, *in.pickedWaypoint, in.settings);
        state.rects.goTo = CellRect(2, 9, 4);
        DrawButton(p, "Go To", "Navigate", state.rects.goTo, Edge::Raised);
        state.goToShown = true;
    } else if (state.pickedSua >= 0 && in.pickedSua && in.pickedSua->closed.load()) {
        DrawSuaPanel(p, *in.pickedSua, in.settings.units, kInfoPanelRect);
        state.rects.shutOff = CellRect(3, 9, 4);
        DrawButton(p, "Off", "12 Hour Off", state.rects.shutOff, Edge::Raised);
        // List appears only when some airspace is already shut off.
        if (state.anyShutOff) {
            state.rects.list = CellRect(2, 9, 4);
            DrawButton(p, "List", "12 Hour Off", state.rects.list, Edge::Raised);
        }
        if (hooks.drawSuaOutline) hooks.drawSuaOutline(p, state.pickedSua);
    }
}

// Step 9: everything that belongs to flying, left out while an area target is edited.
void DrawFlightBoxes(const Painter& p, const ScreenInput& in, const PaintHooks& hooks, const PaintTarget& target,
                     const PaintTaskState& task, ScreenState& state) {
    // The bearing is truncated toward zero.
    const int bearing = static_cast<int>(target.bearing);
    DrawLowerNumbers(p, in, bearing);
    DrawTaskButtons(p, in, task, state);
    DrawGlideBoxes(p, in, hooks, target, state);
    DrawPicked(p, in, hooks, state);
    // Expiry runs after DrawPicked, which may have drawn a List button from the same anyShutOff
    // flag.
    if (state.anyShutOff && hooks.expireShutOffs) hooks.expireShutOffs(state);
    if (state.ballastPageShown) DrawBallastPage(p, in, state);
    if (state.windPageShown) DrawWindPage(p, in, state);
    if (state.headwindShown) DrawHeadwindBoxes(p, in);
    // Status is drawn only when not simulating and the fix is neither Fix nor Fix3d.
    if (!in.simulating && in.fixStatus != FixStatus::Fix && in.fixStatus != FixStatus::Fix3d) {
        DrawGpsStatus(p, in.fixStatus);
    }
    DrawWindIndicator(p, in, state);
}

}  // namespace

namespace {

// Too high for the start gate: the warning text across the top cells.
void DrawGateAltitudeWarning(const Painter& p) {
    constexpr platform::Rect kCell = CellRect(1, 1, 8);
    platform::CanvasSaver saver(p.dc);
    p.dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    p.dc.SetFont(p.fonts.large);
    p.dc.DrawText(kCell, "Gate Alt. Warn.", platform::TextFormat::Centre | platform::TextFormat::VCentre);
    p.Note(DrawnKind::TextPanel, kCell, "", "Gate Alt. Warn.");
}

}  // namespace

BoxText ScaleText(double scaleValue) {
    // For example, 0.5 becomes "0.50" and 12.4 becomes "12".
    return scaleValue < 1 ? FormatNumber(scaleValue, 2) : Printf("%i", Rounded(scaleValue));
}

void PaintMainScreen(platform::Canvas& backBuffer, const ScreenInput& in, const PaintHooks& hooks,
                     ScreenState& state, ScreenRecord* record) {
    // Cleared first, so the record lists only this paint's items.
    if (record) record->Clear();
    const Painter p{backBuffer, CreateFonts(), record};
    // The buttons say what is on screen now; this paint draws them again if they still apply.
    state.startButtonShown = false;
    state.finishButtonShown = false;

    PaintTarget target = ComputeTarget(hooks);
    // A true result from autoSwitch means the target moved, so the target is recomputed before
    // auto zoom uses its distance.
    if (in.settings.autoSwitchTPs && hooks.autoSwitch && hooks.autoSwitch()) target = ComputeTarget(hooks);
    // Auto zoom is skipped while circling or while an area target is edited.
    if (in.settings.autoZoomTPs && !in.circling && !in.areaEditorActive && hooks.autoZoom) {
        hooks.autoZoom(target.distance);
    }
    // The map frame is copied before any overlay, so everything after it draws on top.
    if (hooks.blitMapFrame) hooks.blitMapFrame(backBuffer);
    DrawGliderAndArrow(p, in, state);
    if (in.simulating && hooks.drawSimulatorControl) {
        // The simulator control moves when the numeric wind direction is shown.
        hooks.drawSimulatorControl(p, in.settings.showNumericWindDirection ? Point{36, 240} : Point{101, 282});
    }
    DrawScaleBox(p, in, state);
    DrawZoomArrows(p, state);
    // The task state is read once per paint; without the hook it is value-initialised.
    const PaintTaskState task = hooks.taskState ? hooks.taskState() : PaintTaskState{};
    if (!in.areaEditorActive) DrawFlightBoxes(p, in, hooks, target, task, state);
    // startButtonShown was reset above and set only by DrawTaskButtons, so the warning appears
    // only while Start is drawn, and never in the area editor.
    if (state.startButtonShown && hooks.checkStartGateAltitude && hooks.checkStartGateAltitude()) {
        DrawGateAltitudeWarning(p);
        // The unit name is a sized view, hence %.* with its size rather than %s.
        const BoxText title = Printf("Altitude, %.*s", static_cast<int>(in.settings.units.altitude.name.size()),
                                     in.settings.units.altitude.name.data());
        // The QNH altitude is multiplied by the unit's factor and rounded, e.g. 1000 * 3.28084
        // shows 3281.
        DrawIntBox(p, Rounded(in.qnhAltitude * in.settings.units.altitude.factor), title.View(), CellRect(3, 1, 4),
                   Edge::None);
    }
    // The SUA warnings are checked even in the area editor, after every flight box.
    if (hooks.checkSuaWarnings) hooks.checkSuaWarnings(p, state);
    if (hooks.markTaskAreas) hooks.markTaskAreas();
    // The statistics are always drawn in the area editor, whatever statsPageShown says.
    if ((state.statsPageShown || in.areaEditorActive) && hooks.drawTaskStats) hooks.drawTaskStats(p, state);
}
