#pragma once
// "Alts", "Set Logger Altimeter": the QNH in millibars or inches with fine
// and coarse steps, and the altitude it gives for the pressure altitude.
#include "nav/Units.h"

namespace altimeter_ids {
inline constexpr int kAltitude = 1058, kQnh = 1059;
inline constexpr int kFineUp = 1060, kFineDown = 1061, kCoarseUp = 1062, kCoarseDown = 1063;
inline constexpr int kMillibars = 1000, kInches = 1015;
inline constexpr int kOk = 1, kMenu = 1083;
}  // namespace altimeter_ids

void RegisterAltimeterTemplate();

// Edits `qnhMillibars` and the remembered display unit; answers 1 for "OK",
// 41 for "Menu", 0 otherwise.
int SetAltimeter(double& qnhMillibars, bool& showMillibars, double pressureAltitudeMetres,
                 const nav::UnitSetting& altitudeUnit);
