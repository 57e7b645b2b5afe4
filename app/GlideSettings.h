#pragma once
// Hands the stored glide settings (polar, finish height, "Total Energy FG",
// "Differential Alt.") to the parts of the program that compute with them,
// keeps the polar in step with the bugs and ballast, and gives the
// background computations the glide inputs of each new fix.
#include "app/CycleCollaborators.h"

struct AppState;
struct FlightData;
struct Shell;
namespace settings {
struct Settings;
}

// Called after the settings are loaded and whenever a dialog changed them.
void ApplyGlideSettings(Shell& shell);
void ApplyGlideSettings(AppState& app, const settings::Settings& settings);

// Computes the polar from the settings with the present bugs and ballast and
// hands it to the background computations. Settings that give no polar
// (best-glide speed equal to V2) leave the last valid one in force; answers
// whether the settings gave one.
bool RecomputePolar(AppState& app);

// The wind the glide is flown with: the manual wind when set, else the
// instrument's (or the simulator's), else the estimated one; the energy
// speed is the true airspeed (the simulator's speed) with "Total Energy FG".
GlideInputs CurrentGlideInputs(const AppState& app, const FlightData& fix);

// Once per new fix: recomputes the polar when the bugs, the ballast or the
// polar settings changed, and answers the glide inputs for the hand-over to
// the background computations.
GlideInputs PrepareGlideInputs(AppState& app, const FlightData& fix);
