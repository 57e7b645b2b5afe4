#pragma once
// The airspace warnings in the running program: the check of every paint
// with the glider's pixel, the altitude and the scale of the map, the actions
// of the warning's and the airspace panel's buttons (the touch code calls
// them), the twelve-hour expiry, and the `sua` section of `dump`.
#include "task/SuaWarning.h"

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
// it waited for a frame at a new scale. Also gives back expired shut-offs.
bool CheckSuaWarningsForPaint(Shell& shell);

void OnSuaAlarmOff(Shell& shell);              // "Off" under "SUA Alarm Off"
void OnSuaSnooze(Shell& shell);                // "5 Min" under "SUA Alarm Off"
void OnSuaShutOff(Shell& shell, int index);    // "Off" under "12 Hour Off"
void OnSuaSwitchOn(Shell& shell, int index);   // "ON" in the twelve-hour list

std::string SuaJson(const Shell& shell);
void RegisterSuaDump(Shell& shell);
