/*
 * Adapts the program's configuration and shell state to the task code. TaskSettingsFrom and
 * StoreOptionsFrom copy the settings the task code reads, and TaskNavigation bundles the shell's
 * task, waypoints, target and navigation state into a NavContext. The edit and rebuild functions
 * keep the task, its areas in the airspace list, its legs and the map's copy in step. Each of them
 * ends by calling ComputeLegs and then RefreshMapTask, so the map's copy is always taken after the
 * legs are computed.
 */
#include "app/TaskWiring.h"

#include "app/Shell.h"
#include "settings/Settings.h"
#include "task/TaskAreas.h"
#include "task/TaskEditor.h"
#include "task/TaskMapView.h"

task::TaskSettings TaskSettingsFrom(const settings::Settings& s) {
    task::TaskSettings t;
    t.MultTasksOn = s.MultTasksOn;
    t.DeclareTasksOn = s.DeclareTasksOn;
    t.AutoSwitchTPs = s.AutoSwitchTPs;
    t.PrescrAreaTaskOn = s.PrescrAreaTaskOn;
    t.ArrivalRadius = s.ArrivalRadius;
    t.USGateOn = s.USGateOn;
    t.USGateRadius = s.USGateRadius;
    t.USGateHeight = s.USGateHeight;
    t.GateAltLimitOn = s.GateAltLimitOn;
    t.suaWarningMargin = s.suaWarningMargin;
    // The unit is told apart by its name alone; any distance unit not named "km" counts as not
    // kilometres.
    t.distanceInKilometres = s.units.distance.name == "km";
    return t;
}

task::StoreOptions StoreOptionsFrom(const settings::Settings& s) {
    return {s.PrescrAreaTaskOn, s.units.distance.name == "km"};
}

task::NavContext TaskNavigation(Shell& shell, const task::TaskSettings& settings) {
    AppState& app = shell.app;
    return task::NavContext{*app.task,           shell.Waypoints(), settings, app.currentTaskPoint,
                            app.previousTaskPoint, app.taskNav,       &app.instrument,
                            shell.settings.exchangeActiveWaypoint};
}

void RebuildTaskAfterLoad(Shell& shell) {
    // A load empties the airspace database, the task's areas with it.
    shell.app.task->appendedAreas = 0;
    task::RebuildTaskEntries(*shell.app.task, shell.Waypoints());
    task::ComputeLegs(*shell.app.task, shell.Waypoints(), TaskSettingsFrom(shell.settings));
    RefreshMapTask(shell);
}

void RefreshMapTask(Shell& shell) { shell.mapTask = task::MapViewOf(*shell.app.task); }

namespace {

// Carries the waypoints and the unit flag through the void pointer the area dialog callback takes.
// It lives on EditTask's stack and is used only during that call.
struct AreaDialogContext {
    const WaypointDb& waypoints;
    bool km;
};

void RunAreaDialog(task::Task& t, int point, void* context) {
    const auto& c = *static_cast<AreaDialogContext*>(context);
    task::EditAssignedArea(t, point, c.waypoints, c.km);
}

}  // namespace

int EditTask(Shell& shell) {
    task::Task& t = *shell.app.task;
    const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
    // The order matters: the previous build's areas leave the airspace list before the editor
    // runs, and are appended again afterwards from the edited task.
    task::RemoveTaskAreas(t, shell.sua);
    const int code = task::RunTaskEditor(t, settings);
    AreaDialogContext context{shell.Waypoints(), settings.distanceInKilometres};
    // kEditorPicked means the pilot only picked a stored task, so its areas are rebuilt without
    // opening the dialogs.
    task::AppendTaskAreas(t, shell.sua, shell.Waypoints(), settings,
                          code == task::kEditorPicked ? task::AreaDialogs::Skip : task::AreaDialogs::Run,
                          RunAreaDialog, &context);
    // The area dialogs come after the editor's save; store their radii and
    // radials too, or a recalled task would lose them.
    if (settings.PrescrAreaTaskOn && code != task::kEditorPicked)
        (void)task::SaveTask(t, StoreOptionsFrom(shell.settings));
    task::ComputeLegs(t, shell.Waypoints(), settings);
    RefreshMapTask(shell);
    return code;
}

void RebuildTaskAreas(Shell& shell) {
    task::Task& t = *shell.app.task;
    // An empty task has no areas to rebuild, so nothing is touched.
    if (t.pointCount == 0) return;
    const task::TaskSettings settings = TaskSettingsFrom(shell.settings);
    task::RemoveTaskAreas(t, shell.sua);
    task::AppendTaskAreas(t, shell.sua, shell.Waypoints(), settings, task::AreaDialogs::Skip);
    task::ComputeLegs(t, shell.Waypoints(), settings);
    RefreshMapTask(shell);
}

void EmptyTaskForAreaTask(Shell& shell) {
    task::Task& t = *shell.app.task;
    task::RemoveTaskAreas(t, shell.sua);
    t.pointCount = 0;
    t.taskIndex = 0;
    (void)task::SaveTask(t, StoreOptionsFrom(shell.settings));
    task::ComputeLegs(t, shell.Waypoints(), TaskSettingsFrom(shell.settings));
    RefreshMapTask(shell);
}
