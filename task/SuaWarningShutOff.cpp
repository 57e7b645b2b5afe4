/*
 * Switches areas off for twelve hours, and back on, by clearing and setting `active`, which the
 * warning check and the altitude filter read. The anyShutOff summary is kept in step by rescanning
 * the database whenever an area comes back.
 */
#include "task/SuaWarningShutOff.h"

#include "task/SuaWarning.h"

namespace {

bool ValidIndex(const SuaDb& sua, int index) { return index >= 0 && index < sua.count && index < SuaDb::kCapacity; }

void UpdateAnyShutOff(const SuaDb& sua, SuaWarningState& state) {
    state.anyShutOff = false;
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        if (sua.areas[static_cast<size_t>(i)].shutOff) state.anyShutOff = true;
    }
}

}  // namespace

void ShutOffArea(SuaDb& sua, SuaWarningState& state, int index, const platform::DateTime& localNow) {
    if (!ValidIndex(sua, index)) return;
    SuaArea& area = sua.areas[static_cast<size_t>(index)];
    area.shutOff = true;
    area.active = false;
    area.shutOffTime = localNow;
    state.anyShutOff = true;
}

void SwitchOnArea(SuaDb& sua, SuaWarningState& state, int index) {
    if (!ValidIndex(sua, index)) return;
    SuaArea& area = sua.areas[static_cast<size_t>(index)];
    area.shutOff = false;
    area.active = true;
    // Rescanned because other areas may still be off.
    UpdateAnyShutOff(sua, state);
}

int ExpireShutOffs(SuaDb& sua, SuaWarningState& state, const platform::DateTime& localNow) {
    const int64_t now = platform::EpochMsFromDateTime(localNow);
    int expired = 0;
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        SuaArea& area = sua.areas[static_cast<size_t>(i)];
        if (!area.shutOff) continue;
        // Compares whole epoch milliseconds in 64 bits: an area switched off at 08:00 returns on
        // the first call at 20:00 or later.
        if (now - platform::EpochMsFromDateTime(area.shutOffTime) < int64_t{kShutOffSeconds} * 1000) continue;
        area.shutOff = false;
        area.active = true;
        ++expired;
    }
    UpdateAnyShutOff(sua, state);
    return expired;
}

void ApplySuaAltitudeFilter(SuaDb& sua, const WaypointDb& waypoints, double ignoreAboveMetres,
                            MetresRounding rounding) {
    FilterByFloor(sua, waypoints, IgnoreAboveLimitFeet(ignoreAboveMetres, rounding));
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        SuaArea& area = sua.areas[static_cast<size_t>(i)];
        // This has to run after the filter, which can make a switched-off area active again.
        if (area.shutOff) area.active = false;
    }
}
