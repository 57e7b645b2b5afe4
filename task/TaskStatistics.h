#pragma once
// The bookkeeping of a task flown: leg speeds, distance flown, average
// speed, the finish, and the estimate of the time still needed.
#include "task/Task.h"

namespace task {

inline constexpr double kMaxTaskSpeed = 150.0;  // metres per second

// Recomputes the statistics at local time `now` with `distanceToTarget`
// metres still to fly on the current leg.
void UpdateStatistics(Task& task, double distanceToTarget, int now);

// The distance to target plus every later leg.
double DistanceToGo(const Task& task, double distanceToTarget);

// The page's speed estimate for the rest of the task.
struct TaskStats {
    bool speedEditorOpen = false;
    double estimateSpeed = 0;  // metres per second, 0 to 150
    bool followAverage = true;
};

// The estimate takes the average speed while it follows it (or is still 0)
// and the editor is closed.
void FollowAverage(TaskStats& stats, const Task& task);

// Seconds still needed at the estimate (0 when the estimate is 0).
int RemainingSeconds(const Task& task, const TaskStats& stats, double distanceToTarget);

}  // namespace task
