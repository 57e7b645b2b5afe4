#pragma once
// The task's parts of the main screen's paint: the distance to the target
// (area targets, the legs still to fly when gliding to the finish), the
// automatic switch, the start and finish buttons' state, the target header,
// the task list, the start-gate altitude check and the statistics page.
struct Shell;

void InstallTaskPaintHooks(Shell& shell);
