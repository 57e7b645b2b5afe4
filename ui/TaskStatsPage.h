#pragma once
// The task statistics page (the legs' speeds and distances, the distance to
// go, average speed, the estimate and its speed editor, the times) and the
// compact estimate line drawn while the area targets are moved.
#include "nav/Units.h"
#include "platform/CanvasTypes.h"
#include "task/Task.h"
#include "task/TaskSettings.h"
#include "task/TaskStatistics.h"
#include "ui/DrawKit.h"
#include "ui/NumberFormat.h"

struct WaypointDb;

struct TaskStatsInput {
    task::Task& task;
    task::TaskStats& stats;
    const WaypointDb& waypoints;
    const task::TaskSettings& settings;
    const nav::Units& units;
    double distanceToTarget = 0;  // metres
    int now = 0;                  // seconds of the local day
};

// Where the page's touchable parts were last drawn.
struct TaskStatsRects {
    platform::Rect ok, estimate, speedUp, speedDown, movePoints;
    bool movePointsShown = false;
};

// "%d:%2.2d:%2.2d" of a number of seconds.
BoxText FormatDuration(int seconds);

void DrawTaskStats(const Painter& p, const TaskStatsInput& in, TaskStatsRects& rects);
void DrawTaskEstimate(const Painter& p, const TaskStatsInput& in, TaskStatsRects& rects);
