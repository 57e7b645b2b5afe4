#pragma once
// Every waypoint the pilot can navigate to: those read from files, and the
// site waypoints of a GPS-NAV logger kept apart until they are merged in front.
// Waypoints are addressed by index; indexes hold until the next load or merge.
// The database is large: own it on the heap (std::make_unique<WaypointDb>()).
#include <array>
#include <string>
#include <string_view>

#include "data/DataExtents.h"
#include "data/Waypoint.h"

struct WaypointDb {
    static constexpr int kCapacity = 2000;
    static constexpr int kLoggerCapacity = 250;

    // The extra slot mirrors the original layout; it is never filled here.
    std::array<Waypoint, kCapacity + 1> waypoints;
    int count = 0;

    std::array<Waypoint, kLoggerCapacity> LoggerWaypoints;
    int loggerCount = 0;
    std::string LoggerSetName;

    // Waypoints with turnpoint, start or finish set, in database order.
    std::array<int, kCapacity> taskCapable{};
    int taskCapableCount = 0;

    DataExtents extents;

    // Empties the file waypoints; the logger waypoints stay.
    void ClearFileWaypoints() { count = 0; }
    // The file number of waypoint `index`, or -1 for no waypoint.
    int NumberOf(int index) const {
        return index >= 0 && index < count ? waypoints[static_cast<size_t>(index)].number : -1;
    }
};

// Appends a parsed waypoint. A 2001st shows "Too many waypoints" and answers
// false (the file then ends).
[[nodiscard]] bool StoreWaypoint(WaypointDb& db, const Waypoint& waypoint);

// Puts the logger waypoints in front of the file waypoints and rebuilds what
// depends on them; `dataSetName` then bears the logger's set name. False (and
// nothing changed) when both together exceed the capacity.
bool MergeLoggerWaypoints(WaypointDb& db, struct SuaDb& sua, double ignoreSuasAboveMetres,
                          std::string& dataSetName);

// Copies the first file waypoints (at most 250) into the logger set.
void CopyToLogger(WaypointDb& db);

// The first waypoint flagged home, or 0.
int FindHome(const WaypointDb& db);

// The label settings of the map (ShowTPnumbers and friends); names: 0 none,
// 1 whole name, 2 first five characters.
struct LabelSettings {
    bool showTPnumbers = true;
    bool showOtherWPnumbers = false;
    int showTPnames = 0;
    int showOtherWPnames = 0;
};

// The text the map writes beside a waypoint (8-bit, like the names).
std::string LabelText(const WaypointDb& db, int index, const LabelSettings& settings);
// The same written into `buffer`, without a heap string: the map labels
// two thousand waypoints every frame. The view points into `buffer`.
struct LabelBuffer {
    char text[Waypoint::kNameSize + 16];  // " <number> " and a whole name
};
std::string_view LabelText(const WaypointDb& db, int index, const LabelSettings& settings, LabelBuffer& buffer);
