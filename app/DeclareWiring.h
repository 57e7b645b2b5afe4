#pragma once
// The task declaration as the menus start it: the current task's points
// handed to the logger's declaration.
#include <vector>

#include "logger/DeclareTask.h"

struct Shell;
struct WaypointDb;
namespace task {
struct Task;
}

// The task's points with their waypoints and database indexes; points whose
// waypoint is gone are left out.
std::vector<DeclarationPoint> DeclarationPoints(const task::Task& task, const WaypointDb& waypoints);

// "IGC Task Declaration" (and the declaration after a task edit when
// "Declare Tasks On" is set).
DeclareOutcome DeclareCurrentTask(Shell& shell);

// After a task edit: when every point is one of the logger's waypoints the
// task is noted as in the logger and, with a GPS-NAV in its own mode, its
// task list is handed to the listener; any other point clears the note.
void SendTaskToGpsNav(Shell& shell);
