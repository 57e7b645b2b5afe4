#pragma once
// The task's parts of the main screen's paint: the distance to the target
// (area targets, the legs still to fly when gliding to the finish), the
// automatic switch, the start and finish buttons' state, the target header,
// the task list, the start-gate altitude check and the statistics page.
struct Shell;

void InstallTaskPaintHooks(Shell& shell);

// The task's touches on the main screen, for the touch code: "Start Task",
// "Finish Task" and, while it is open, the task list (the pick list offers
// several waypoints under the finger). True when the touch was used.
bool OnTaskTouch(Shell& shell, int x, int y);

// The statistics page's touches: its "OK" closes it (or, while the area
// targets are edited, goes on to the next one), the estimate opens the
// speed editor, whose arrows step the speed, "Move Pts" opens the target
// editor. True when the touch was used.
bool OnTaskStatsTouch(Shell& shell, int x, int y);
