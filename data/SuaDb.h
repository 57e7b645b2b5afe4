#pragma once
// The airspace areas read from files (and, at its end, the task's areas).
// The areas live in zero-filled pages (all-zero bytes are an empty area, the
// shut-off time aside, which is read only while the area is shut off), so
// only the areas loaded cost memory.
#include "data/SuaArea.h"
#include "data/ZeroedStore.h"

struct WaypointDb;

struct SuaDb {
    static constexpr int kCapacity = 800;
    ZeroedStore<SuaArea, kCapacity> areas;
    int count = 0;

    // Empties the database and wipes every record, so that no text of an
    // earlier load shows through in a new area.
    void Clear();
};

// Makes `area` a new, empty area, as SuaArea{} would, except that the pixel
// outline's points are left alone: only the first pixelCount of them are
// ever read (and pixelCount becomes 0), and not writing them keeps the pages
// of areas the map never draws out of memory.
void ResetArea(SuaArea& area);

// The record at `index` made a new, empty area for a reader to fill, as
// ResetArea makes it. A record still as the system gave it is zeros already
// and is not cleared: clearing would bring the pages of its whole outline
// into memory, where a small area fills only the first of them.
SuaArea& StartNewArea(SuaDb& sua, int index);

// Shows "Error, too many points"; answers false.
bool RefuseTooManyPoints();

// True when an area may grow to `newCount` points; otherwise shows "Error, too
// many points" and answers false.
[[nodiscard]] inline bool AddPointLimit(int newCount) {
    return newCount < SuaArea::kMaxPoints || RefuseTooManyPoints();
}

// Parses baseText into floor and floorIsFlightLevel; answers the floor in feet.
int ParseFloor(SuaArea& area);

// How the metres of "Ignore SUAs above" become the limit in feet.
enum class MetresRounding {
    Truncate,   // after a load or merge
    RoundHalf,  // after the SUA altitude dialog
};
int IgnoreAboveLimitFeet(double metres, MetresRounding rounding);

// Makes every area active, then inactive when its floor lies above the limit
// (or the limit is 0); then applies the waypoint-box filter.
void FilterByFloor(SuaDb& sua, const WaypointDb& waypoints, int limitFeet);

// Makes inactive every area lying wholly outside the waypoints' box (when
// there are waypoints).
void ApplyWaypointBoxFilter(SuaDb& sua, const WaypointDb& waypoints);

void UpdateClosedFlags(SuaDb& sua);

// Recomputes each area's box over its own points.
void UpdateAreaBoxes(SuaDb& sua);
