#pragma once
// The `task` section of the script's `dump`: the task's name, its points with
// their waypoint numbers, the point flown to, the finish, the target and the
// legs, as the task code holds them.
#include <string>

struct Shell;

std::string TaskJson(Shell& shell);
void RegisterTaskDump(Shell& shell);
