#pragma once
// "SUA12HourList": the airspace switched off for twelve hours, each of which
// the pilot may turn back on with "ON"; "Done" closes.
#include <vector>

struct SuaDb;

inline constexpr const char* kNoShutOffLine = "No SUAs shut off.";

void RegisterShutOffListTemplate();

// Runs the list over the areas whose shutOff flag is set; answers the
// indexes of those the pilot chose to turn back on, in the order chosen.
std::vector<int> ShutOffList(const SuaDb& sua);
