#pragma once
// "Mark Point": the current position appended to the waypoint database as a
// new waypoint, after the pilot agrees. Nothing goes to the logger.
#include <functional>
#include <mutex>

struct WaypointDb;

// Holds off the map thread while the database grows (the screens pass the
// map's data lock; empty when nobody else reads the database).
using WaypointDbLock = std::function<std::unique_lock<std::mutex>()>;

// True when the waypoint was added.
bool MarkPoint(WaypointDb& db, float latitude, float longitude, const WaypointDbLock& lock = {});
