#pragma once
// The task's assigned areas and the US start cylinder, kept as SuaArea
// records at the end of the airspace database so the map draws them like
// airspace. Each build replaces exactly what the previous build appended.
#include "task/Task.h"

struct SuaArea;
struct SuaDb;
struct Waypoint;
struct WaypointDb;

namespace task {

struct TaskSettings;

// Names, texts and outline of point `p`'s assigned area around `turnpoint`:
// a full circle when the radials are equal, else the sector clockwise from
// radial 1 to radial 2 closed through the turnpoint.
void BuildAssignedArea(SuaArea& area, const Waypoint& turnpoint, const TaskPoint& p, bool distanceInKilometres);

// The start cylinder around point 0's waypoint.
void BuildStartCylinder(SuaArea& area, const Waypoint& start, int radiusMiles, int heightFeet);

// Drops the records the previous build appended.
void RemoveTaskAreas(Task& task, SuaDb& sua);

// How the assigned areas get their shape when appended.
enum class AreaDialogs {
    Run,   // the pilot edits each area (EditAssignedArea)
    Skip,  // the slots are kept as they were (task only picked with "OK")
};

// Resets the area targets of changed points, appends the intermediate points'
// areas (area tasks) and then the start cylinder (USGateOn). `edit` is called
// for each area with AreaDialogs::Run; it may be empty, the area is then built
// from the point's stored radials. An area that finds no free slot is not built.
using AreaEditor = void (*)(Task& task, int point, void* context);
void AppendTaskAreas(Task& task, SuaDb& sua, const WaypointDb& waypoints, const TaskSettings& settings,
                     AreaDialogs dialogs, AreaEditor edit = nullptr, void* context = nullptr);

// Rebuilds point `point`'s area record from its radials and radius.
void RebuildAssignedArea(const Task& task, SuaDb& sua, const WaypointDb& waypoints, int point,
                         bool distanceInKilometres);

// The area target "reset" to the point's waypoint: " MOVE " written over
// the name's sixth to eleventh characters.
Waypoint MovableTarget(const Waypoint& waypoint);

}  // namespace task
