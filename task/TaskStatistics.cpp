/*
 * Keeps the running figures of a task flown, from each point's reached time and leg distance.
 * UpdateStatistics sums the legs already done and the part of the current leg flown, and derives
 * leg and average speeds through SecondsOfDaySince. Once task.finished is set, it freezes the
 * finish a single time through RecordFinish, guarded by finishRecorded. FollowAverage copies the
 * average into the page's estimate, and RemainingSeconds divides DistanceToGo by that estimate;
 * averages and estimates are clamped by Limited.
 */
#include "task/TaskStatistics.h"

#include "map/MapTypes.h"

namespace task {

namespace {

// Clamps to 0..kMaxTaskSpeed: -3 gives 0, 200 gives 150.
double Limited(double speed) { return speed < 0 ? 0 : (speed > kMaxTaskSpeed ? kMaxTaskSpeed : speed); }

void RecordFinish(Task& task, double distanceToTarget, int now) {
    const int n = task.pointCount;
    TaskPoint& last = task.points[static_cast<size_t>(n - 1)];
    last.reachedTime = now;
    task.finishTime = now;
    // Example: a 20000 m last leg with 500 m still to the target gives 19500 m flown; 1950 s since
    // the previous point then gives a leg speed of 10 m/s.
    task.finishLegFlown = last.legDistance - distanceToTarget;
    if (n >= 2) {
        const int legTime = SecondsOfDaySince(task.finishTime, task.points[static_cast<size_t>(n - 2)].reachedTime);
        // A leg time of 0 or less leaves the earlier leg speed as it was rather than dividing by
        // it.
        if (legTime > 0) last.legSpeed = task.finishLegFlown / legTime;
    }
    // Set here and cleared only while finished is false, so each finish is stamped once and later
    // calls reuse finishTime.
    task.finishRecorded = true;
}

}  // namespace

void UpdateStatistics(Task& task, double distanceToTarget, int now) {
    task.distanceFlown = 0;
    const int i = task.taskIndex;
    const int n = task.pointCount;
    // Outside taskIndex 1..pointCount-1 nothing but distanceFlown, now 0, changes.
    if (i <= 0 || n <= 0 || i >= n) return;
    // Must run before the next line, so a finish cleared and set again is recorded anew.
    if (!task.finished) task.finishRecorded = false;
    if (task.finished && !task.finishRecorded) RecordFinish(task, distanceToTarget, now);
    if (task.finished) {
        task.elapsedTime = SecondsOfDaySince(task.finishTime, task.points[0].reachedTime);
        // Example: a 100000 m task with a 20000 m last leg, of which 19500 m were flown, gives
        // 99500 m.
        task.distanceFlown = task.taskDistance - task.points[static_cast<size_t>(n - 1)].legDistance + task.finishLegFlown;
        if (task.elapsedTime != 0) task.averageSpeed = Limited(task.distanceFlown / task.elapsedTime);
        return;
    }
    for (int k = 1; k <= i - 1; ++k) {
        TaskPoint& p = task.points[static_cast<size_t>(k)];
        const int legTime = SecondsOfDaySince(p.reachedTime, task.points[static_cast<size_t>(k - 1)].reachedTime);
        if (legTime > 0) p.legSpeed = p.legDistance / legTime;
        task.distanceFlown += p.legDistance;
    }
    TaskPoint& current = task.points[static_cast<size_t>(i)];
    // The current leg counts only the part flown: its distance less what remains to the target.
    const double flown = current.legDistance - distanceToTarget;
    const int legTime = SecondsOfDaySince(now, task.points[static_cast<size_t>(i - 1)].reachedTime);
    if (legTime > 0) current.legSpeed = flown / legTime;
    task.distanceFlown += flown;
    task.elapsedTime = SecondsOfDaySince(now, task.points[0].reachedTime);
    if (task.elapsedTime != 0) task.averageSpeed = task.distanceFlown / task.elapsedTime;
    task.averageSpeed = Limited(task.averageSpeed);
}

double DistanceToGo(const Task& task, double distanceToTarget) {
    double d = distanceToTarget;
    // Leg k is the leg ending at point k, so this adds every leg after the current one: at
    // taskIndex 2 of 4 points, a 3000 m remainder plus a 10000 m leg 3 gives 13000 m.
    for (int k = task.taskIndex + 1; k < task.pointCount; ++k) d += task.points[static_cast<size_t>(k)].legDistance;
    return d;
}

void FollowAverage(TaskStats& stats, const Task& task) {
    // An open editor keeps the pilot's value untouched, not even clamped.
    if (stats.speedEditorOpen) return;
    if ((stats.estimateSpeed == 0 || stats.followAverage) && task.averageSpeed > 0)
        stats.estimateSpeed = task.averageSpeed;
    stats.estimateSpeed = Limited(stats.estimateSpeed);
}

int RemainingSeconds(const Task& task, const TaskStats& stats, double distanceToTarget) {
    if (task.finished || stats.estimateSpeed <= 0) return 0;
    // Truncates to whole seconds: 13000 m at 25 m/s gives 520 s.
    return static_cast<int>(DistanceToGo(task, distanceToTarget) / stats.estimateSpeed);
}

}  // namespace task
