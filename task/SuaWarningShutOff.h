#pragma once
// The twelve-hour shut-off of an airspace area, chosen by the pilot from the
// airspace information panel ("Off" under "12 Hour Off"): the area is neither
// drawn nor warned until twelve hours of local time have passed, the pilot
// switches it on again from the list, or the data files are reloaded.
#include "data/SuaDb.h"
#include "platform/Clock.h"

struct SuaWarningState;

inline constexpr int kShutOffSeconds = 43200;

void ShutOffArea(SuaDb& sua, SuaWarningState& state, int index, const platform::DateTime& localNow);
// The list's "ON": the area is active again at once.
void SwitchOnArea(SuaDb& sua, SuaWarningState& state, int index);
// Gives back every area switched off 43200 seconds or more before `localNow`
// (dates included, so across midnight too); clears anyShutOff when none is
// left. Answers how many came back.
int ExpireShutOffs(SuaDb& sua, SuaWarningState& state, const platform::DateTime& localNow);

// The "Ignore SUAs above" filter, after which areas still switched off stay
// inactive (the filter alone makes every area within the limit active).
void ApplySuaAltitudeFilter(SuaDb& sua, const WaypointDb& waypoints, double ignoreAboveMetres,
                            MetresRounding rounding);
