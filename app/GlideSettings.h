#pragma once
// Hands the stored glide settings (polar, finish height, "Total Energy FG",
// "Differential Alt.") to the parts of the program that compute with them.
struct Shell;

// Called after the settings are loaded and whenever a dialog changed them.
void ApplyGlideSettings(Shell& shell);
