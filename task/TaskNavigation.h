#pragma once
// Moving along the task: starting, advancing and stepping back, the target
// and what the instrument is told of it, the automatic turnpoint switch, the
// finish, the distance to the target and the start-gate altitude warning.
// All on the user-interface thread (paint and touch handling).
#include "nav/Geodesy.h"
#include "task/Task.h"

class InstrumentLink;
struct WaypointDb;

namespace task {

struct TaskSettings;

inline constexpr int kSwitchDelaySeconds = 11;
inline constexpr int kSwitchDistanceHoldSeconds = 2;
inline constexpr float kFinishOfferMetres = 10000.0f;

struct NavigationState {
    bool glideToFinish = false;
    bool switchPending = false;
    int switchTime = 0;  // seconds of the local day
    bool startButtonShown = false;
    bool finishButtonShown = false;
    bool taskListShown = false;
};

// What navigation works on; the target fields belong to the application.
struct NavContext {
    Task& task;
    const WaypointDb& waypoints;
    const TaskSettings& settings;
    int& currentTaskPoint;   // waypoint index of the target
    int& previousTaskPoint;  // the target before the last change
    NavigationState& state;
    InstrumentLink* link = nullptr;  // null: the instrument is told nothing
    bool exchangeActiveWaypoint = true;  // the target goes to the instrument
};

enum class SendTarget { No, Yes };

void AdvancePoint(NavContext& nav);
void StepBack(NavContext& nav);
void SetTarget(NavContext& nav, int waypoint, SendTarget send);
// Hands the target number (waypoint index + 1) to the instrument.
void SendCurrentTarget(NavContext& nav);

// True while the target is the current task point's waypoint.
bool TargetIsCurrentPoint(const NavContext& nav);

// Distance and bearing from the glider to the target (to the area target
// on area tasks, except in the first seconds after an automatic switch).
nav::DistanceBearing TargetDistance(const NavContext& nav, float latitude, float longitude);

// Run on every paint while AutoSwitchTPs is set.
void AutoSwitch(NavContext& nav, float distanceToTarget, bool loggerRecording);

// The on-screen buttons: whether each is offered now, and what a touch does.
bool StartOffered(const NavContext& nav);
void StartTask(NavContext& nav);
bool FinishOffered(const NavContext& nav, float latitude, float longitude);
// The same with the distance to the finish already measured.
bool FinishOfferedAt(const NavContext& nav, float metresToFinish);
void FinishTask(NavContext& nav);
// Sets startButtonShown and finishButtonShown for this paint.
void UpdateTaskButtons(NavContext& nav, float latitude, float longitude);

// The glider above the maximum start altitude (less the SUA margin).
bool GateAltitudeWarning(const TaskSettings& settings, float altitudeMetres);

}  // namespace task
