#pragma once
// The start-gate dialogs: the US start cylinder's radius ("USGate"), the
// perpendicular line's length ("GateLength"), the arc gate ("ArcGate") and
// the maximum start altitude (155 in metres, 156 in feet). Each edits the
// values it is given and answers 41 when left by "Menu", else 0.
#include <string>

namespace task {

namespace gate_ids {
inline constexpr int kUp = 1064;
inline constexpr int kDown = 1065;
inline constexpr int kValue = 1066;
inline constexpr int kOk = 1;
inline constexpr int kMenu = 1083;
// "ArcGate".
inline constexpr int kTurnpoint = 1067;
inline constexpr int kRadial1 = 1068;
inline constexpr int kRadial1Up = 1069;
inline constexpr int kRadial1Down = 1070;
inline constexpr int kRadial2 = 1071;
inline constexpr int kRadial2Up = 1072;
inline constexpr int kRadial2Down = 1073;
// The altitude dialogs: small and large steps.
inline constexpr int kLargeUp = 1074;
inline constexpr int kLargeDown = 1075;
inline constexpr int kTimeLimit = 1076;
inline constexpr int kTimeUp = 1077;
inline constexpr int kTimeDown = 1078;
}  // namespace gate_ids

inline constexpr int kGateMenu = 41;

void RegisterGateDialogTemplates();

int EditUsGateRadius(int& radiusMiles);
int EditGateLength(int& metres);
// `startLabel` is the task's point 0 label ("  " without a task).
int EditArcGate(int& radius, int& radial1, int& radial2, bool distanceInKilometres, const std::string& startLabel);
int EditGateAltitude(int& heightFeet, bool altitudeInMetres);

}  // namespace task
