#pragma once
// What is recomputed from the databases after every load and merge.
struct WaypointDb;
struct SuaDb;

// Steps shared by a load and a merge: the SUA boxes and the data extents over
// every SUA point, then the waypoint box (widening the extents) and the
// task-capable list.
void ComputeExtentsAndTaskCapable(WaypointDb& waypoints, SuaDb& sua);

// The floor filter (limit from the metres truncated) and the waypoint-box
// filter; with waypoints, the data extents become the waypoint box.
void ApplyLoadFilters(WaypointDb& waypoints, SuaDb& sua, double ignoreSuasAboveMetres);

// After a load: extents, task-capable list, filters, closed flags, and the map
// reference values (the map's scale reset goes through its hook).
void RebuildDerived(WaypointDb& waypoints, SuaDb& sua, double ignoreSuasAboveMetres);
