#pragma once
// The extents of the loaded data, which the map uses as its data bounds and
// from which it takes its reference latitude and start position.
#include <functional>

struct DataExtents {
    // Of the data as a whole (after a load: the waypoints' box when there are
    // waypoints, otherwise every SUA point).
    double minLat = 0, maxLat = 0, minLon = 0, maxLon = 0;
    // The waypoints' own box.
    float waypointMaxLat = 0, waypointMinLat = 0, waypointMaxLon = 0, waypointMinLon = 0;
    // Derived reference values (middles of the extents).
    double refLat = 0, startLat = 0, startLon = 0;
};

// What the map is to take from new extents.
enum class MapUpdate {
    ReferenceOnly,  // after a merge: refLat only; the view stays
    ResetView,      // after a load: refLat, start position, and the scale reset to 10
};

// The map installs this so that data loads can move its reference values and
// reset its scale; data/ cannot reach the map itself. Default: nothing.
using MapReferenceHook = std::function<void(const DataExtents& extents, MapUpdate update)>;
void InstallMapReferenceHook(MapReferenceHook hook);
void NotifyMapReference(const DataExtents& extents, MapUpdate update);
