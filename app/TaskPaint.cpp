/*
 * Plugs the task into the main screen's paint and touch code. InstallTaskPaintHooks fills the
 * shell's paint hooks with closures that build the task settings from the configuration and a
 * navigation context on every call. From those the closures work out the target's distance and
 * bearing, run the automatic switch, report the task state, and draw the target header, the task
 * list and the statistics. A file-local TaskScreen keeps the rectangles where the list and the
 * statistics were last drawn, and the last target distance. OnTaskTouch and OnTaskStatsTouch
 * hit-test against those same rectangles, so a touch acts on what the latest paint showed.
 */
#include "app/TaskPaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/AreaTargetEditor.h"
#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "nav/TimeHelpers.h"
#include "platform/Window.h"
#include "task/OutlineGeometry.h"
#include "task/TaskStatistics.h"
#include "ui/MessageKit.h"
#include "ui/TaskListPage.h"
#include "ui/TaskStatsPage.h"

namespace {

// Turns the bearing from TargetDistance, in radians, into the degrees the paint target carries.
constexpr double kDegreesPerRadian = 57.29577951308232;

// Where the task's pages were last drawn (user-interface thread only).
struct TaskScreen {
    TaskListRects list;
    TaskStatsRects stats;
    double targetDistance = 0;
};

// A function-local static, built on first use, so the paint hooks and the touch handlers share one
// instance.
TaskScreen& Screen() {
    static TaskScreen screen;
    return screen;
}

// The glider inside point i's assigned area as the map last drew it (only
// points 1 to pointCount - 2, below 8, have areas).
bool InsideArea(Shell& shell, int i) {
    const task::Task& t = *shell.app.task;
    if (i < 1 || i > t.pointCount - 2 || i >= task::kMaxAreaTaskPoints) return false;
    const int area = t.points[static_cast<size_t>(i)].areaSua;
    // An area index of -1, or one past the airspace count, answers false instead of reading
    // outside the array.
    if (area < 0 || area >= shell.sua.count) return false;
    return InsideOutline(nav::Pixel{shell.mapView.gliderX, shell.mapView.gliderY},
                         shell.sua.areas[static_cast<size_t>(area)]);
}

// True only with area tasks on and the glider beyond the start, when it is inside the area of the
// target point or of the point before it; e.g. taskIndex 2 checks the areas of points 2 and 1.
bool TurnHere(Shell& shell, const task::TaskSettings& settings) {
    const int i = shell.app.task->taskIndex;
    return settings.PrescrAreaTaskOn && i >= 1 && (InsideArea(shell, i) || InsideArea(shell, i - 1));
}

TaskListInput ListInput(Shell& shell, const task::TaskSettings& settings) {
    const AppState& app = shell.app;
    return TaskListInput{*app.task,
                         shell.Waypoints(),
                         settings,
                         app.currentTaskPoint,
                         app.previousTaskPoint,
                         app.taskNav.glideToFinish,
                         !shell.settings.finalGlideInfoHidden,
                         TurnHere(shell, settings)};
}

}  // namespace

void InstallTaskPaintHooks(Shell& shell) {
    PaintHooks& hooks = shell.paintHooks;
    // The waypoint target hook already installed is captured and called first. The task only
    // overwrites the distance and bearing of a target it reports as valid.
    auto waypointTarget = hooks.computeTarget;
    hooks.computeTarget = [&shell, waypointTarget] {
        PaintTarget target = waypointTarget ? waypointTarget() : PaintTarget{};
        const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
        task::NavContext nav = TaskNavigation(shell, settings);
        const nav::DistanceBearing d = task::TargetDistance(nav, shell.app.latitude, shell.app.longitude);
        if (!target.valid) return target;
        target.distance = d.distance;
        target.bearing = d.bearing * kDegreesPerRadian;
        // While gliding to the finish, the distance shown is task::DistanceToGo over the task and
        // the straight distance to the target; otherwise it is that straight distance.
        target.shownDistance = shell.app.taskNav.glideToFinish ? task::DistanceToGo(*shell.app.task, d.distance)
                                                               : target.distance;
        // Kept for the statistics page, which takes the target distance from here rather than
        // working it out again.
        Screen().targetDistance = d.distance;
        return target;
    };
    hooks.autoSwitch = [&shell] {
        const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
        task::NavContext nav = TaskNavigation(shell, settings);
        const nav::DistanceBearing d = task::TargetDistance(nav, shell.app.latitude, shell.app.longitude);
        // AutoSwitch may change the target, so the map's copy of the task is refreshed before the
        // pending state is read. The hook answers true while a switch is pending and fewer than
        // kSwitchDistanceHoldSeconds have passed since switchTime, counted across midnight.
        task::AutoSwitch(nav, d.distance, shell.app.loggerRecording);
        RefreshMapTask(shell);
        const task::NavigationState& s = shell.app.taskNav;
        return s.switchPending &&
               SecondsOfDaySince(nav::SecondsOfLocalDay(), s.switchTime) < task::kSwitchDistanceHoldSeconds;
    };
    hooks.taskState = [&shell] {
        const task::Task& t = *shell.app.task;
        PaintTaskState state;
        state.pointCount = t.pointCount;
        state.taskIndex = t.taskIndex;
        // e.g. with 3 points, the last leg is flown while taskIndex is 2.
        state.onLastLeg = t.pointCount > 0 && t.taskIndex == t.pointCount - 1;
        state.finished = t.finished;
        const int finish = task::PointWaypoint(t, t.pointCount - 1);
        const WaypointDb& db = shell.Waypoints();
        // finishDistance keeps PaintTaskState's default unless the finish's waypoint index lies
        // inside the database, as it may not for an empty task.
        if (finish >= 0 && finish < db.count)
            state.finishDistance = nav::GreatCircleDistance(shell.app.latitude, shell.app.longitude,
                                                            db.waypoints[static_cast<size_t>(finish)].latitude,
                                                            db.waypoints[static_cast<size_t>(finish)].longitude);
        return state;
    };
    hooks.drawTargetHeader = [&shell](const Painter& p, ScreenState& state) {
        // The header and the list never appear together: the header is drawn only while the list
        // is closed, and the list only while it is open.
        if (state.taskListShown) return;
        const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
        DrawTargetHeader(p, state, ListInput(shell, settings));
    };
    hooks.drawTaskList = [&shell](const Painter& p, ScreenState& state) {
        if (!state.taskListShown) return;
        const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
        DrawTaskList(p, state, ListInput(shell, settings), Screen().list);
    };
    hooks.checkStartGateAltitude = [&shell] {
        return task::GateAltitudeWarning(TaskSettingsFrom(shell.settings), shell.app.altitude);
    };
    hooks.drawTaskStats = [&shell](const Painter& p, ScreenState& state) {
        const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
        // The inputs are built on every paint from the current settings, the saved target distance
        // and the local time of day.
        TaskStatsInput in{*shell.app.task,    shell.app.taskStats,       shell.Waypoints(), settings,
                          shell.settings.units, Screen().targetDistance, nav::SecondsOfLocalDay()};
        // While the area targets are edited only the compact line is drawn.
        if (state.statsPageShown && !shell.mapView.areaEditorActive)
            DrawTaskStats(p, in, Screen().stats);
        else
            DrawTaskEstimate(p, in, Screen().stats);
    };
}

namespace {

// Half-open test: the left and top edges count as inside, the right and bottom edges do not.
bool In(const platform::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Pick-list callback for the task list. It labels each candidate as "number name", shows the
// labels, and answers the chosen position in `waypoints`, or -1 when nothing was picked. `context`
// must point to the Shell.
int PickWaypoint(const std::array<int, 50>& waypoints, int count, void* context) {
    const WaypointDb& db = static_cast<Shell*>(context)->Waypoints();
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        const Waypoint& w = db.waypoints[static_cast<size_t>(waypoints[static_cast<size_t>(i)])];
        labels.push_back(std::to_string(w.number) + " " + w.name);
    }
    const int chosen = PickOne(labels);
    return chosen == kNothingPicked ? -1 : chosen;
}

// Adapts InsideArea to the void-pointer callback form the list touch takes.
bool InsideForTouch(int point, void* context) { return InsideArea(*static_cast<Shell*>(context), point); }

}  // namespace

bool OnTaskTouch(Shell& shell, int x, int y) {
    ScreenState& screen = shell.app.screen;
    const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
    task::NavContext nav = TaskNavigation(shell, settings);
    bool used = false;
    // The start and finish buttons are tried before the list, and each hides itself once used.
    if (screen.startButtonShown && In(screen.rects.startTask, x, y)) {
        task::StartTask(nav);
        screen.startButtonShown = false;
        used = true;
    } else if (screen.finishButtonShown && In(screen.rects.finishTask, x, y)) {
        task::FinishTask(nav);
        screen.finishButtonShown = false;
        used = true;
    } else if (screen.taskListShown) {
        TaskListTouchInput touch{{x, y}, shell.app.latitude, shell.app.longitude, InsideForTouch, PickWaypoint, &shell};
        used = TaskListTouch(nav, Screen().list, touch);
    }
    // A used touch may have changed the task or the target, so the map's copy is refreshed and the
    // window repainted.
    if (used) {
        RefreshMapTask(shell);
        platform::Invalidate();
    }
    return used;
}

bool OnTaskStatsTouch(Shell& shell, int x, int y) {
    ScreenState& screen = shell.app.screen;
    const bool editing = shell.mapView.areaEditorActive;
    // Only while the page is shown or the area targets are being edited; any other touch is left
    // to other handlers.
    if (!screen.statsPageShown && !editing) return false;
    const TaskStatsRects& r = Screen().stats;
    task::TaskStats& stats = shell.app.taskStats;
    // While the speed editor is open every touch is consumed: an arrow steps the speed and any
    // other touch closes the editor.
    if (stats.speedEditorOpen && !editing) {
        // One step of the speed unit, within 0 to 150 metres per second.
        const double factor = shell.settings.units.speed.factor > 0 ? shell.settings.units.speed.factor : 1;
        // Rounding to a whole shown unit keeps each step on that unit's grid. e.g. with a factor
        // of 3.6, 20 m/s shows as 72; one step up gives 73 / 3.6 ≈ 20.28 m/s, clamped between 0
        // and kMaxTaskSpeed.
        const int shown = static_cast<int>(std::lround(stats.estimateSpeed * factor));
        if (In(r.speedUp, x, y) || In(r.speedDown, x, y)) {
            const int step = In(r.speedUp, x, y) ? 1 : -1;
            stats.estimateSpeed = std::clamp((shown + step) / factor, 0.0, task::kMaxTaskSpeed);
        } else {
            stats.speedEditorOpen = false;
        }
        return true;
    }
    if (In(r.ok, x, y)) {
        if (editing) {
            NextAreaTarget(shell);
        } else {
            screen.statsPageShown = false;
        }
        return true;
    }
    // While the targets are edited, "OK" is the only button handled here.
    if (editing) return false;
    if (In(r.estimate, x, y)) {
        stats.speedEditorOpen = true;
        // Opening the editor also clears followAverage.
        stats.followAverage = false;
        return true;
    }
    // "Move Pts" answers only when the last paint drew it and area tasks are enabled.
    if (r.movePointsShown && shell.settings.PrescrAreaTaskOn && In(r.movePoints, x, y)) {
        (void)OpenAreaEditor(shell);
        return true;
    }
    return false;
}
