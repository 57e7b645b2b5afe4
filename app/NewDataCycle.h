#pragma once
// The new-data cycle: run by the window for every new-data message (1025) on
// the user-interface thread. Takes the fix into the application, updates the
// settings from the instrument or the wind from the GPS, follows the
// instrument's destination, and hands the fix to the background computations
// (the position, and the altitude, wind, energy speed and McCready that the
// arrival margins are computed with, the polar recomputed when the bugs,
// ballast or polar settings changed), the map thread and the recorder.
struct AppState;

void OnNewData(AppState& app);
