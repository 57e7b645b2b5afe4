#pragma once
// "Pilot/Glider Settings": the pilot record read from a GPS-NAV, edited in
// the "GpsConfig" dialog and, when the pilot asks, sent back.
#include <functional>
#include <string>

#include "logger/PilotRecord.h"

class InstrumentLink;

// Dialog "GpsConfig" controls.
inline constexpr int kGpsConfigUnits = 1031;
inline constexpr int kGpsConfigPilot = 101;
inline constexpr int kGpsConfigGlider = 102;
inline constexpr int kGpsConfigId = 1067;
inline constexpr int kGpsConfigEnroute = 106;
inline constexpr int kGpsConfigArrivalInterval = 1061;
inline constexpr int kGpsConfigRadiiLabel = 1063;
inline constexpr int kGpsConfigApproach = 105;
inline constexpr int kGpsConfigArrivalRadius = 104;
inline constexpr int kGpsConfigSend = 1;  // "To GPS-NAV"
inline constexpr int kGpsConfigCancel = 2;
inline constexpr int kGpsConfigUpdateRadii = 1070;

// Radii are kept in hundreds of metres and shown in nautical miles (units
// 0), kilometres (1 and 2) or statute miles (3).
const char* RadiiLabel(int units);
double RadiusShown(int stored, int units);
// Typed back: rounded for miles, truncated for kilometres.
int RadiusEntered(double typed, int units);

void RegisterGpsConfigTemplate();
// Runs "GpsConfig" on `record`; true when it ended with "To GPS-NAV" (the
// record then holds what was typed).
bool RunGpsConfig(PilotRecord& record);

// The "Stand By..." panel; the screens decide how it looks.
using ShowStandBy = std::function<void(const std::string& text)>;

// The whole menu action. `held` keeps the last record read, shown when a
// read fails.
void EditPilotSettings(InstrumentLink& link, bool simulating, PilotRecord& held, const ShowStandBy& standBy = {});
