#include "data/DerivedData.h"

#include <algorithm>

#include "data/SuaDb.h"
#include "data/WaypointDb.h"

namespace {

void SetReferenceValues(DataExtents& e) {
    e.refLat = (e.minLat + e.maxLat) / 2;
    e.startLat = e.refLat;
    e.startLon = (e.minLon + e.maxLon) / 2;
}

// The extents of every SUA point, taken one after the other: the first point
// starts them, and on a tie the earlier point stays. False without points.
bool SuaExtentsPointByPoint(const SuaDb& sua, DataExtents& e) {
    bool any = false;
    for (int i = 0; i < sua.count; ++i) {
        const SuaArea& area = sua.areas[i];
        for (int p = 0; p < area.pointCount; ++p) {
            double lat = area.lat[p], lon = area.lon[p];
            if (!any) {
                e.minLat = e.maxLat = lat;
                e.minLon = e.maxLon = lon;
                any = true;
            }
            e.minLat = std::min(e.minLat, lat);
            e.maxLat = std::max(e.maxLat, lat);
            e.minLon = std::min(e.minLon, lon);
            e.maxLon = std::max(e.maxLon, lon);
        }
    }
    return any;
}

// The same from the areas' boxes, which hold each area's extremes, the
// earlier point's on a tie. An area whose first point is not a number has a
// box of no numbers while its other points still count: then the points are
// taken one by one after all.
bool SuaExtents(const SuaDb& sua, DataExtents& e) {
    bool any = false;
    for (int i = 0; i < sua.count; ++i) {
        const SuaArea& area = sua.areas[i];
        if (area.pointCount <= 0) continue;
        const float* box = area.box;
        if (box[0] != box[0] || box[1] != box[1] || box[2] != box[2] || box[3] != box[3])
            return SuaExtentsPointByPoint(sua, e);
        if (!any) {
            e.minLat = box[1];
            e.maxLat = box[0];
            e.minLon = box[3];
            e.maxLon = box[2];
            any = true;
        }
        e.minLat = std::min<double>(e.minLat, box[1]);
        e.maxLat = std::max<double>(e.maxLat, box[0]);
        e.minLon = std::min<double>(e.minLon, box[3]);
        e.maxLon = std::max<double>(e.maxLon, box[2]);
    }
    return any;
}

}  // namespace

void ComputeExtentsAndTaskCapable(WaypointDb& waypoints, SuaDb& sua) {
    DataExtents& e = waypoints.extents;
    UpdateAreaBoxes(sua);
    const bool any = SuaExtents(sua, e);
    waypoints.taskCapableCount = 0;
    if (waypoints.count <= 0) return;
    const Waypoint& first = waypoints.waypoints[0];
    e.waypointMaxLat = e.waypointMinLat = first.latitude;
    e.waypointMaxLon = e.waypointMinLon = first.longitude;
    if (!any) {
        e.minLat = e.maxLat = first.latitude;
        e.minLon = e.maxLon = first.longitude;
    }
    for (int i = 0; i < waypoints.count; ++i) {
        const Waypoint& w = waypoints.waypoints[i];
        e.minLat = std::min<double>(e.minLat, w.latitude);
        e.maxLat = std::max<double>(e.maxLat, w.latitude);
        e.minLon = std::min<double>(e.minLon, w.longitude);
        e.maxLon = std::max<double>(e.maxLon, w.longitude);
        e.waypointMinLat = std::min(e.waypointMinLat, w.latitude);
        e.waypointMaxLat = std::max(e.waypointMaxLat, w.latitude);
        e.waypointMinLon = std::min(e.waypointMinLon, w.longitude);
        e.waypointMaxLon = std::max(e.waypointMaxLon, w.longitude);
        if (w.turnpoint || w.start || w.finish) waypoints.taskCapable[waypoints.taskCapableCount++] = i;
    }
}

void ApplyLoadFilters(WaypointDb& waypoints, SuaDb& sua, double ignoreSuasAboveMetres) {
    FilterByFloor(sua, waypoints, IgnoreAboveLimitFeet(ignoreSuasAboveMetres, MetresRounding::Truncate));
    if (waypoints.count <= 0) return;
    DataExtents& e = waypoints.extents;
    e.minLat = e.waypointMinLat;
    e.maxLat = e.waypointMaxLat;
    e.minLon = e.waypointMinLon;
    e.maxLon = e.waypointMaxLon;
}

void RebuildDerived(WaypointDb& waypoints, SuaDb& sua, double ignoreSuasAboveMetres) {
    ComputeExtentsAndTaskCapable(waypoints, sua);
    ApplyLoadFilters(waypoints, sua, ignoreSuasAboveMetres);
    UpdateClosedFlags(sua);
    SetReferenceValues(waypoints.extents);
    NotifyMapReference(waypoints.extents, MapUpdate::ResetView);
}
