#pragma once
// The current task: a start, turnpoints and a finish chosen from the
// task-capable waypoints, with assigned areas for area tasks, the leg
// geometry and the times and speeds flown. One lives in the application
// object; the functions below and in the other task files work on it.
#include <array>
#include <string>

#include "data/Waypoint.h"

struct WaypointDb;

namespace task {

inline constexpr int kMaxPoints = 14;
inline constexpr int kMaxAreaTaskPoints = 8;  // with PrescrAreaTaskOn
inline constexpr int kMaxEntries = 2000;

// One line of the list of waypoints a task may use.
struct TaskEntry {
    static constexpr int kLabelSize = 50;
    char label[kLabelSize] = {};  // "%d %s": number and name
    int waypointIndex = 0;
};

// One element of the task: 0 is the start, pointCount - 1 the finish.
struct TaskPoint {
    int entry = 0;         // index into Task::entries, not a waypoint index
    bool changed = false;  // inserted, replaced or moved by the last edit
    int areaRadial1 = 0;   // degrees, 0 to 355 in steps of 5; equal radials: full circle
    int areaRadial2 = 0;
    int areaRadius = 0;    // kilometres with the km distance unit, else statute miles
    Waypoint areaTarget;   // where the pilot plans to turn (area tasks, points 0 to 7)
    int areaSua = 0;       // the SuaDb record drawing the area (points 1 to 7)
    float legDistance = 0; // metres from the previous point
    double legBearing = 0; // radians from true north, clockwise
    double legSpeed = 0;   // metres per second flown on the leg into this point
    int reachedTime = 0;   // seconds of the local day; point 0: the start time
};

struct Task {
    std::string name = "Task A";
    int taskNumber = 1;  // 1 = "Task A" ... 10 = "Task J"
    std::array<TaskEntry, kMaxEntries> entries{};
    int entryCount = 0;
    std::array<TaskPoint, kMaxPoints> points{};
    int pointCount = 0;
    int taskIndex = 0;   // the point being flown to
    bool finished = false;
    float taskDistance = 0;  // metres

    // Statistics.
    int finishTime = 0;       // seconds of the local day
    int elapsedTime = 0;      // seconds
    double distanceFlown = 0; // metres
    double averageSpeed = 0;  // metres per second, 0 to 150
    bool finishRecorded = false;
    double finishLegFlown = 0;  // metres flown on the last leg when the finish was recorded

    // How many SuaDb records the last area build appended at the end.
    int appendedAreas = 0;
};

// The task's name for a picker number 1 to 10: "Task A" to "Task J".
std::string TaskName(int taskNumber);

// The start state of the application's task.
void InitTask(Task& task);

// Rebuilds the entries from the task-capable waypoints and empties the task
// (the pilot recalls a stored task through the editor).
void RebuildTaskEntries(Task& task, const WaypointDb& waypoints);

// The waypoint index of point `i`, or -1 when the point or its entry is out of range.
int PointWaypoint(const Task& task, int i);

struct TaskSettings;

// Recomputes the legs and the task distance. Area tasks measure points
// below 8 from their area targets; a US start cylinder shortens the first
// leg by its radius.
void ComputeLegs(Task& task, const WaypointDb& waypoints, const TaskSettings& settings);

// Clears the leg speeds and the finish when another task is chosen.
void ResetProgress(Task& task);

}  // namespace task
