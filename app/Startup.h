#pragma once
// The main window's start-up work (on its creation) and its shutdown (on
// close), in their fixed orders.
struct Shell;
struct StartChoices;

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
