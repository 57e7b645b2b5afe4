#pragma once
// The target header and the task list at the top of the main screen, and
// the list's touches. The list shows the last waypoint and up to three task
// points around the current one; the current point's button is drawn grey.
#include <array>

#include "platform/CanvasTypes.h"
#include "task/TaskNavigation.h"
#include "task/TaskSettings.h"
#include "ui/DrawKit.h"
#include "ui/NumberFormat.h"
#include "ui/ScreenState.h"

// What the header and the list are drawn from, for one paint.
struct TaskListInput {
    const task::Task& task;
    const WaypointDb& waypoints;
    const task::TaskSettings& settings;
    int currentTaskPoint = 0;
    int previousTaskPoint = 0;
    bool glideToFinish = false;
    bool finalGlideInfoShown = true;
    bool turnHere = false;  // the glider is inside the current or previous point's area
};

// Where the list's buttons were last drawn, for its touches.
struct TaskListRects {
    enum Role { kLastWaypoint, kEarlier, kMiddle, kLater, kToFinish, kRoles };
    std::array<platform::Rect, kRoles> rects{};
    std::array<bool, kRoles> shown{};
};

// The header's text: "Glide To Finish", or the target's (or its area
// target's) number and name.
BoxText TargetHeaderText(const TaskListInput& in);

// While the list is closed: the header (writes state.rects.target).
void DrawTargetHeader(const Painter& p, ScreenState& state, const TaskListInput& in);
// While the list is open.
void DrawTaskList(const Painter& p, ScreenState& state, const TaskListInput& in, TaskListRects& rects);

// The list's touches in their order; `insideArea` answers whether the glider
// is inside point i's assigned area; `pick` offers several waypoint labels
// and answers the chosen line or -1. True when the touch was used.
struct TaskListTouchInput {
    platform::Point at;
    float latitude = 0, longitude = 0;
    bool (*insideArea)(int point, void* context) = nullptr;
    int (*pick)(const std::array<int, 50>& waypoints, int count, void* context) = nullptr;
    void* context = nullptr;
};
bool TaskListTouch(task::NavContext& nav, const TaskListRects& rects, const TaskListTouchInput& touch);
