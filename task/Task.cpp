/*
 * Keeps the task's two-level lookup in step: entries map list lines to waypoint indices, and
 * points refer to entries. ComputeLegs turns each pair of points into a leg stored on the later
 * point. Rebuilding the entries empties the task, since the points hold indices into the old list.
 */
#include "task/Task.h"

#include <cstdio>

#include "data/WaypointDb.h"
#include "nav/Geodesy.h"
#include "task/TaskSettings.h"

namespace task {

std::string TaskName(int taskNumber) {
    // Out of range falls back to 1, so 0 gives "Task A", and 3 gives 'A' + 2, "Task C".
    if (taskNumber < 1 || taskNumber > 10) taskNumber = 1;
    return std::string("Task ") + static_cast<char>('A' + taskNumber - 1);
}

void InitTask(Task& task) {
    task.name = "Task A";
    task.taskNumber = 1;
    for (TaskPoint& p : task.points) {
        p.legSpeed = 0;
        p.areaSua = 0;
    }
    task.finished = false;
}

void RebuildTaskEntries(Task& task, const WaypointDb& waypoints) {
    int count = waypoints.taskCapableCount;
    if (count > kMaxEntries) count = kMaxEntries;
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) {
        TaskEntry& e = task.entries[static_cast<size_t>(i)];
        e.waypointIndex = waypoints.taskCapable[static_cast<size_t>(i)];
        const Waypoint& w = waypoints.waypoints[static_cast<size_t>(e.waypointIndex)];
        // snprintf cuts a long name to fit the 50-char label and always ends it with a terminator.
        std::snprintf(e.label, sizeof e.label, "%d %s", static_cast<int>(w.number), w.name);
    }
    task.entryCount = count;
    task.pointCount = 0;
    task.taskIndex = 0;
}

int PointWaypoint(const Task& task, int i) {
    if (i < 0 || i >= task.pointCount) return -1;
    const int entry = task.points[static_cast<size_t>(i)].entry;
    if (entry < 0 || entry >= task.entryCount) return -1;
    return task.entries[static_cast<size_t>(entry)].waypointIndex;
}

void ResetProgress(Task& task) {
    task.finished = false;
    task.finishRecorded = false;
    task.taskIndex = 0;
    for (TaskPoint& p : task.points) p.legSpeed = 0;
}

namespace {

// Where a leg ends or begins: the area target for area-task points below 8.
nav::LatLon LegEnd(const Task& task, const WaypointDb& waypoints, int i, bool areaTask) {
    // Area tasks use the planned target for points 0 to 7; later points use their waypoint.
    if (areaTask && i < kMaxAreaTaskPoints) {
        const Waypoint& t = task.points[static_cast<size_t>(i)].areaTarget;
        return {t.latitude, t.longitude};
    }
    const int w = PointWaypoint(task, i);
    // A point without a valid waypoint yields a default LatLon rather than reading out of range.
    if (w < 0 || w >= waypoints.count) return {};
    const Waypoint& p = waypoints.waypoints[static_cast<size_t>(w)];
    return {p.latitude, p.longitude};
}

}  // namespace

void ComputeLegs(Task& task, const WaypointDb& waypoints, const TaskSettings& settings) {
    double total = 0;
    for (int i = 1; i < task.pointCount; ++i) {
        const nav::LatLon a = LegEnd(task, waypoints, i - 1, settings.PrescrAreaTaskOn);
        const nav::LatLon b = LegEnd(task, waypoints, i, settings.PrescrAreaTaskOn);
        const nav::DistanceBearing leg = nav::GreatCircle(a.latitude, a.longitude, b.latitude, b.longitude);
        TaskPoint& p = task.points[static_cast<size_t>(i)];
        // Point 0 keeps its leg fields; leg i is stored on point i.
        p.legDistance = leg.distance;
        p.legBearing = leg.bearing;
        total += leg.distance;
    }
    if (settings.USGateOn && task.pointCount > 1) {
        // USGateRadius, in miles, is divided by kMilesPerMetre to give metres, which are taken off
        // both the first leg and the total.
        const float radius = static_cast<float>(settings.USGateRadius / kMilesPerMetre);
        task.points[1].legDistance -= radius;
        total -= radius;
    }
    task.taskDistance = static_cast<float>(total);
}

}  // namespace task
