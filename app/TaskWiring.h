#pragma once
// The task code's view of the program: its settings copied from the
// configuration, and the navigation context over the application's target.
#include "task/TaskNavigation.h"
#include "task/TaskSettings.h"
#include "task/TaskStore.h"

struct Shell;
namespace settings {
struct Settings;
}

task::TaskSettings TaskSettingsFrom(const settings::Settings& s);
task::StoreOptions StoreOptionsFrom(const settings::Settings& s);

// Navigation over the shell's task, waypoints and target; `settings` must
// outlive the context.
task::NavContext TaskNavigation(Shell& shell, const task::TaskSettings& settings);

// After a data load: the entries from the new task-capable list, an empty
// task, no task areas appended, and the map's view of the task.
void RebuildTaskAfterLoad(Shell& shell);

// The map's copy of the task after any change to it.
void RefreshMapTask(Shell& shell);

// The menu's task edit: gives up the task areas of the previous build, runs
// the picker and editor, builds the areas again (running the area dialogs
// unless the pilot only picked a task) and the legs. Answers the editor's code.
int EditTask(Shell& shell);
