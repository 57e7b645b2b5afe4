#include "data/WaypointDb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "platform/Prompt.h"

bool StoreWaypoint(WaypointDb& db, const Waypoint& waypoint) {
    if (db.count >= WaypointDb::kCapacity) {
        platform::ShowPrompt("More than 2000 waypoints in this file, only the first 2000 were loaded.",
                             "Too many waypoints");
        return false;
    }
    Waypoint& slot = db.waypoints[db.count++];
    slot = waypoint;
    slot.shown = true;
    return true;
}

bool MergeLoggerWaypoints(WaypointDb& db, SuaDb& sua, double ignoreSuasAboveMetres, std::string& dataSetName) {
    int logger = db.loggerCount;
    if (db.count > 0 && db.count + logger > WaypointDb::kCapacity) {
        char text[96];
        std::snprintf(text, sizeof text, "Can't load more than %d waypoints, tried to load %d.", WaypointDb::kCapacity,
                      db.count + logger);
        platform::ShowPrompt(text, "Too many waypoints");
        return false;
    }
    for (int i = db.count - 1; i >= 0; --i) db.waypoints[i + logger] = db.waypoints[i];
    for (int i = 0; i < logger; ++i) {
        db.waypoints[i] = db.LoggerWaypoints[i];
        db.waypoints[i].shown = true;
    }
    db.count += logger;

    ComputeExtentsAndTaskCapable(db, sua);
    ApplyLoadFilters(db, sua, ignoreSuasAboveMetres);
    DataExtents& e = db.extents;
    e.refLat = (e.minLat + e.maxLat) / 2;
    NotifyMapReference(e, MapUpdate::ReferenceOnly);
    dataSetName = db.LoggerSetName;
    return true;
}

void CopyToLogger(WaypointDb& db) {
    int n = std::min(db.count, WaypointDb::kLoggerCapacity);
    for (int i = 0; i < n; ++i) db.LoggerWaypoints[i] = db.waypoints[i];
    db.loggerCount = n;
}

int FindHome(const WaypointDb& db) {
    for (int i = 0; i < db.count; ++i)
        if (db.waypoints[i].home) return i;
    return 0;
}

std::string LabelText(const WaypointDb& db, int index, const LabelSettings& settings) {
    if (index < 0 || index >= db.count) return {};
    const Waypoint& w = db.waypoints[index];
    bool numbers = w.turnpoint ? settings.showTPnumbers : settings.showOtherWPnumbers;
    int names = w.turnpoint ? settings.showTPnames : settings.showOtherWPnames;
    std::string text;
    if (numbers) text = " " + std::to_string(w.number) + " ";
    if (names == 1) text += w.name;
    if (names == 2) text.append(w.name, strnlen(w.name, 5));
    return text;
}
