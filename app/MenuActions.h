#pragma once
// What Menu 2's entries do beyond running their dialogs: the tracks setting
// reaches the map's trail, a data reload keeps the map and the background
// workers off the databases while they are rewritten, the area task rebuilds
// the task, the SUA warnings page runs the dialog its buttons ask for.
// Each entry answers true when the menu that opened it is to run again.
struct Shell;

// Menu 1's "Edit Task": "Stand By...", the picker and editor with the task
// areas rebuilt, the task to a GPS-NAV that holds its points, and the
// declaration offer when "Declare Tasks On".
bool RunEditTaskEntry(Shell& shell);
// Menu 1's "Go To Waypoint": the waypoint picker from the current target.
bool RunGoToEntry(Shell& shell);

// "Tracks": the tracks dialog, then the trail reset with its code.
bool RunTracksEntry(Shell& shell);
// "SUA, WP Files": the Files dialog and the reload of both databases while
// the map thread and the background batches are held off; in the simulator
// the simulator stops first and restarts at the new home waypoint.
void ReloadDataFromMenu(Shell& shell);
// "Task Options": the task configuration; switching "Area Task On" on
// empties the task and starts it again as an area task.
bool RunTaskOptionsEntry(Shell& shell);
// "SUA Warnings": the page and the dialog its button chose.
bool RunSuaWarningsEntry(Shell& shell);

// The twelve-hour list (from the SUA warnings page or the airspace panel's
// "List"): the areas chosen come back on at once.
void RunShutOffList(Shell& shell);

// The small dialogs Menus 3 and 4 open, each answering 41 after "Menu":
// the start-gate types and the chosen gate's dialog (the start cylinder
// rebuilt after the cylinder's), the arrival radius (metres with km, else
// miles), the map orientation (the map takes it over at once), the finish
// height (in the altitude unit) and the altimeter at `altitude` metres.
int RunStartGatesEntry(Shell& shell);
int RunArrivalRadiusEntry(Shell& shell);
int RunMapOrientationEntry(Shell& shell);
int RunFinishHeightEntry(Shell& shell);
int RunAltimeterEntry(Shell& shell, int altitude);

// The settings these dialogs change, as the "options" section of `dump`.
void RegisterOptionsDump(Shell& shell);
