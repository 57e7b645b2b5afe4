#pragma once
// The airspace warnings in the running program: the check of every paint
// with the glider's pixel, the altitude and the scale of the map, the actions
// of the warning's and the airspace panel's buttons (the touch code calls
// them), the twelve-hour expiry, and the `sua` section of `dump`.
#include "task/SuaWarning.h"

struct Painter;
struct Shell;
namespace settings {
struct Settings;
}

SuaWarningSettings SuaWarningSettingsFrom(const settings::Settings& s);

// The altitude an area's floor is compared with, metres: the pressure
// altitude, or the GPS altitude with Generic GPS, never corrected for QNH;
// in the simulator the simulated altitude.
int SuaAltitudeSource(const Shell& shell);

// Runs the check for one paint (after the map frame was copied); false when
// it waited for a frame at a new scale.
bool CheckSuaWarningsForPaint(Shell& shell);

// The paint's share: the day altitude warning while "Max Altitude" is on,
// then the airspace check and, for each area warned, its emphasised outline,
// its information panel and the warning's boxes and buttons.
void PaintSuaWarnings(Shell& shell, const Painter& p);

// Fills the paint's hooks for the warnings and the twelve-hour expiry, which
// keep the screen's anyShutOff in step.
void InstallSuaWarningHooks(Shell& shell);

// The SUA altitude dialog, then the "Ignore SUAs above" filter again (areas
// switched off for twelve hours stay off). Answers 41 after "Menu".
int RunSuaAltitudesDialog(Shell& shell);

// A touch at (x, y) on the warning's "Off" or "5 Min" while the last paint
// showed a warning: runs its action and answers true; otherwise false (the
// touch is someone else's).
bool OnSuaWarningTouch(Shell& shell, int x, int y);

void OnSuaAlarmOff(Shell& shell);              // "Off" under "SUA Alarm Off"
void OnSuaSnooze(Shell& shell);                // "5 Min" under "SUA Alarm Off"
void OnSuaShutOff(Shell& shell, int index);    // "Off" under "12 Hour Off"
void OnSuaSwitchOn(Shell& shell, int index);   // "ON" in the twelve-hour list

std::string SuaJson(const Shell& shell);
void RegisterSuaDump(Shell& shell);
