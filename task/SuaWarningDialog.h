#pragma once
// The SUA altitude dialog: the warning margin added to the glider's altitude
// and the "Ignore SUAs above" limit, shown and stepped in the SUA altitude
// unit ("SUA_ALTS_FT" with feet, "SUA_ALTS_M" otherwise), kept in metres.
#include "nav/Units.h"

namespace sua_altitude_ids {
inline constexpr int kMargin = 101, kLimit = 102;
inline constexpr int kLimitUp = 1062, kLimitDown = 1063;
inline constexpr int kMarginUp = 1064, kMarginDown = 1065;
inline constexpr int kOk = 1, kMenu = 1083;
}  // namespace sua_altitude_ids

inline constexpr int kSuaAltitudesMenuRequest = 41;

// Steps and ranges in the shown unit.
struct SuaAltitudeSteps {
    int marginStep, marginMax, limitStep, limitMax;
};
SuaAltitudeSteps SuaAltitudeStepsFor(const nav::UnitSetting& suaUnit);

void RegisterSuaAltitudeTemplates();

// Runs the dialog modally; on opening each value is rounded to its step and
// held to its range, Up and Dwn step it within the range, a typed number is
// taken (held to the range) when the dialog closes. The values are stored
// back in metres whether "OK" or "Menu" closed it. Answers kSuaAltitudesMenuRequest after
// "Menu", else 0. The caller applies the "Ignore SUAs above" filter again.
int EditSuaAltitudes(double& warningMarginMetres, double& ignoreAboveMetres, const nav::UnitSetting& suaUnit);
