/*
 * Keeps the waypoint database: it appends parsed waypoints up to capacity, merges the logger set
 * in front of the file waypoints and copies file waypoints back into that set. It also finds the
 * home waypoint and builds map labels. A merge moves every index, so the extents, the task-capable
 * list and the map reference are rebuilt after it.
 */
#include "data/WaypointDb.h"

#include <algorithm>
#include <charconv>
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
    // With no file waypoints the check is skipped, since the logger set holds at most 250, far
    // below 2000.
    if (db.count > 0 && db.count + logger > WaypointDb::kCapacity) {
        char text[96];
        std::snprintf(text, sizeof text, "Can't load more than %d waypoints, tried to load %d.", WaypointDb::kCapacity,
                      db.count + logger);
        platform::ShowPrompt(text, "Too many waypoints");
        return false;
    }
    // Shifts from the end downward so each waypoint is moved before its new slot is overwritten;
    // with 3 logger waypoints, index 0 lands at 3.
    for (int i = db.count - 1; i >= 0; --i) db.waypoints[i + logger] = db.waypoints[i];
    for (int i = 0; i < logger; ++i) {
        db.waypoints[i] = db.LoggerWaypoints[i];
        db.waypoints[i].shown = true;
    }
    db.count += logger;

    ComputeExtentsAndTaskCapable(db, sua);
    ApplyLoadFilters(db, sua, ignoreSuasAboveMetres);
    DataExtents& e = db.extents;
    // The reference latitude is the midpoint of the extents, e.g. 50 and 54 give 52.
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
    // 0 also comes back when no waypoint is home or the database is empty, the same as a home at
    // index 0.
    return 0;
}

std::string_view LabelText(const WaypointDb& db, int index, const LabelSettings& settings, LabelBuffer& buffer) {
    if (index < 0 || index >= db.count) return {};
    const Waypoint& w = db.waypoints[index];
    bool numbers = w.turnpoint ? settings.showTPnumbers : settings.showOtherWPnumbers;
    int names = w.turnpoint ? settings.showTPnames : settings.showOtherWPnames;
    char* out = buffer.text;
    char* const end = buffer.text + sizeof buffer.text;
    if (numbers) {
        *out++ = ' ';
        out = std::to_chars(out, end, w.number).ptr;  // an int32 always fits
        *out++ = ' ';
    }
    // Name mode 1 copies up to 40 bytes, mode 2 up to 5, any other value none; with the number
    // part (at most 13 bytes) the text stays inside the 56-byte buffer. Example: number 12 and
    // mode 2 on HOLLISTER give " 12 HOLLI".
    const size_t nameLength = names == 1 ? strnlen(w.name, Waypoint::kNameSize) : names == 2 ? strnlen(w.name, 5) : 0;
    std::memcpy(out, w.name, nameLength);
    out += nameLength;
    return {buffer.text, static_cast<size_t>(out - buffer.text)};
}

std::string LabelText(const WaypointDb& db, int index, const LabelSettings& settings) {
    LabelBuffer buffer;
    // Copied into a string before the local buffer the view points into goes out of scope.
    return std::string(LabelText(db, index, settings, buffer));
}
