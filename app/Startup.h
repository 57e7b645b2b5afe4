#pragma once
// The main window's start-up work (on its creation) and its shutdown (on
// close), in their fixed orders.
#include "data/DataLoad.h"

struct Shell;
struct StartChoices;

// What a load of the data files works on, all owned by the shell.
DataLoadContext DataLoadContextFor(Shell& shell);
// Starts the simulator at the home waypoint (at 0, 0 without waypoints).
void StartSimulatorAtHome(Shell& shell);

// Reads the configuration over the defaults and copies the settings the
// new-data cycle reads into the application object.
void LoadSettings(Shell& shell);
// Copies the application's copies back and writes the configuration.
void SaveSettings(Shell& shell);

// The start-up work: start-up box, receiver or simulator, data files, home,
// map and background threads; clears `initialising` at the end.
void RunStartup(Shell& shell, const StartChoices& choices);

// Closes the recorder's file and saves the settings (the caller destroys the window).
void RunShutdown(Shell& shell);
