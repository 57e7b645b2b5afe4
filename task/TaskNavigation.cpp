/*
 * Moves through the task during flight using NavContext. task.taskIndex is the current leg, and
 * nav.currentTaskPoint is the waypoint being flown to, which may differ when the pilot picks
 * another target. Advancing stamps the reached time and sends the leg over the instrument link.
 * AutoSwitch works in two steps: on arrival it first points the target at the next point, then
 * after kSwitchDelaySeconds it advances the leg. During the hold after a switch, TargetDistance
 * measures to the waypoint rather than the area target. UpdateTaskButtons derives the start and
 * finish buttons from the leg and the distance to the finish.
 */
#include "task/TaskNavigation.h"

#include "data/WaypointDb.h"
#include "link/InstrumentLink.h"
#include "map/MapTypes.h"
#include "nav/Conversions.h"
#include "nav/TimeHelpers.h"
#include "task/TaskSettings.h"

namespace task {

namespace {

// Clamps to [0, pointCount − 1]; an empty task gives 0.
int LimitIndex(const Task& task, int index) {
    if (index > task.pointCount - 1) index = task.pointCount - 1;
    return index < 0 ? 0 : index;
}

void SendLeg(NavContext& nav) {
    if (nav.link) nav.link->SetPendingTaskLeg(0, static_cast<uint8_t>(nav.task.taskIndex));
}

// Returns null for any index outside the database, including the −1 used when no target is set.
const Waypoint* WaypointAt(const NavContext& nav, int index) {
    if (index < 0 || index >= nav.waypoints.count) return nullptr;
    return &nav.waypoints.waypoints[static_cast<size_t>(index)];
}

}  // namespace

void AdvancePoint(NavContext& nav) {
    Task& task = nav.task;
    if (task.taskIndex >= 0 && task.taskIndex < kMaxPoints)
        task.points[static_cast<size_t>(task.taskIndex)].reachedTime = nav::SecondsOfLocalDay();
    task.taskIndex = LimitIndex(task, task.taskIndex + 1);
    SendLeg(nav);
}

void StepBack(NavContext& nav) {
    nav.task.taskIndex = LimitIndex(nav.task, nav.task.taskIndex - 1);
    SendLeg(nav);
}

// The waypoint index is sent one-based, and only when there is a link, exchange is enabled and a
// target is set.
void SendCurrentTarget(NavContext& nav) {
    if (nav.link && nav.exchangeActiveWaypoint && nav.currentTaskPoint >= 0) nav.link->SetPendingWaypoint(static_cast<uint32_t>(nav.currentTaskPoint) + 1);
}

void SetTarget(NavContext& nav, int waypoint, SendTarget send) {
    // Re-selecting the same waypoint keeps the earlier previous target.
    if (waypoint != nav.currentTaskPoint) nav.previousTaskPoint = nav.currentTaskPoint;
    nav.currentTaskPoint = waypoint;
    nav.state.glideToFinish = false;
    if (send == SendTarget::Yes) SendCurrentTarget(nav);
}

bool TargetIsCurrentPoint(const NavContext& nav) {
    // False when the pilot is flying to a waypoint other than the current leg's.
    const int w = PointWaypoint(nav.task, nav.task.taskIndex);
    return w >= 0 && w == nav.currentTaskPoint;
}

nav::DistanceBearing TargetDistance(const NavContext& nav, float latitude, float longitude) {
    const Task& task = nav.task;
    const bool justSwitched =
        SecondsOfDaySince(nav::SecondsOfLocalDay(), nav.state.switchTime) < kSwitchDistanceHoldSeconds &&
        nav.state.switchPending;
    // The area target is used only for an area task, on a leg below kMaxAreaTaskPoints, while
    // flying to the leg's own waypoint and outside the post-switch hold.
    if (nav.settings.PrescrAreaTaskOn && task.pointCount > 0 && task.taskIndex < kMaxAreaTaskPoints &&
        TargetIsCurrentPoint(nav) && !justSwitched) {
        const Waypoint& t = task.points[static_cast<size_t>(task.taskIndex)].areaTarget;
        return nav::GreatCircle(latitude, longitude, t.latitude, t.longitude);
    }
    const Waypoint* w = WaypointAt(nav, nav.currentTaskPoint);
    if (!w) return {};
    return nav::GreatCircle(latitude, longitude, w->latitude, w->longitude);
}

void AutoSwitch(NavContext& nav, float distanceToTarget, bool loggerRecording) {
    if (!nav.settings.AutoSwitchTPs) return;
    Task& task = nav.task;
    const int now = nav::SecondsOfLocalDay();
    // Never switches away from the start or the last point, and only while the logger records.
    // Changing currentTaskPoint here makes TargetIsCurrentPoint false, so this branch cannot fire
    // again until the leg advances.
    if (task.pointCount > 0 && loggerRecording && distanceToTarget < nav.settings.ArrivalRadius &&
        task.taskIndex != 0 && task.taskIndex != task.pointCount - 1 && TargetIsCurrentPoint(nav)) {
        nav.state.switchTime = now;
        nav.state.switchPending = true;
        nav.currentTaskPoint = PointWaypoint(task, task.taskIndex + 1);
    }
    // Second step: after the delay the leg advances, and the target is reset to the new leg's
    // waypoint and sent.
    if (nav.state.switchPending && SecondsOfDaySince(now, nav.state.switchTime) >= kSwitchDelaySeconds) {
        nav.state.switchPending = false;
        AdvancePoint(nav);
        const int w = PointWaypoint(task, task.taskIndex);
        if (w >= 0) {
            nav.currentTaskPoint = w;
            SendCurrentTarget(nav);
        }
    }
}

bool StartOffered(const NavContext& nav) { return nav.task.taskIndex == 0 && nav.task.pointCount > 0; }

void StartTask(NavContext& nav) {
    // Starting advances from leg 0 to leg 1 and targets that point's waypoint.
    AdvancePoint(nav);
    const int w = PointWaypoint(nav.task, nav.task.taskIndex);
    if (w >= 0) {
        if (w != nav.currentTaskPoint) nav.previousTaskPoint = nav.currentTaskPoint;
        nav.currentTaskPoint = w;
        SendCurrentTarget(nav);
    }
    nav.state.startButtonShown = false;
}

bool FinishOfferedAt(const NavContext& nav, float metresToFinish) {
    const Task& task = nav.task;
    // Offered only on the last leg, before the task is finished and within kFinishOfferMetres.
    if (task.pointCount == 0 || task.taskIndex != task.pointCount - 1 || task.finished) return false;
    return metresToFinish < kFinishOfferMetres;
}

bool FinishOffered(const NavContext& nav, float latitude, float longitude) {
    // The finish point's waypoint; when the finish is the target the two are the same.
    const Waypoint* finish = WaypointAt(nav, PointWaypoint(nav.task, nav.task.pointCount - 1));
    if (!finish) return false;
    return FinishOfferedAt(nav, nav::GreatCircleDistance(latitude, longitude, finish->latitude, finish->longitude));
}

void FinishTask(NavContext& nav) {
    nav.task.finished = true;
    nav.state.finishButtonShown = false;
}

void UpdateTaskButtons(NavContext& nav, float latitude, float longitude) {
    nav.state.startButtonShown = StartOffered(nav);
    nav.state.finishButtonShown = FinishOffered(nav, latitude, longitude);
}

bool GateAltitudeWarning(const TaskSettings& settings, float altitudeMetres) {
    if (!settings.GateAltLimitOn) return false;
    // The gate height in feet is turned into metres and lowered by the warning margin. For
    // example, 4000 ft with a margin of 100 gives 1119.2 m before rounding. The warning fires at
    // or above that value.
    const int altitude = nav::RoundHalf(static_cast<int>(altitudeMetres));
    const int limit = nav::RoundHalf(settings.USGateHeight / 3.28084 - settings.suaWarningMargin);
    return altitude >= limit;
}

}  // namespace task
