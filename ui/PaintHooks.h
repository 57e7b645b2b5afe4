#pragma once
// The parts of the main screen's paint that belong to the task, the area
// task and the airspace warnings. PaintMainScreen calls each at its place in
// the paint order; an empty entry does nothing (and a check answers false).
#include <functional>

#include "platform/Canvas.h"
#include "ui/DrawKit.h"
#include "ui/ScreenState.h"

// The target the navigation boxes show: the area target point while an area
// task flies to it, else the target waypoint.
struct PaintTarget {
    double distance = 0;         // metres
    double bearing = 0;          // degrees true
    double shownDistance = 0;    // metres: with the remaining legs when the task is followed to the finish
    int altitudeRequired = 0;    // altitude unit, finish height margin included (before "Differential Alt.")
    bool valid = false;          // false: no target; the boxes show what they can
};

// The task as the start and finish buttons need it.
struct PaintTaskState {
    int pointCount = 0;
    int taskIndex = 0;
    bool onLastLeg = false;
    double finishDistance = 0;   // metres
    bool finished = false;
};

struct PaintHooks {
    // Distance and bearing to the target (step 1, and again after a switch).
    std::function<PaintTarget()> computeTarget;
    // The task's state for the start and finish buttons.
    std::function<PaintTaskState()> taskState;
    // The automatic turnpoint switch; true when the target switched less than
    // 2 seconds ago, so the target is computed again.
    std::function<bool()> autoSwitch;
    // The automatic zoom with the distance to the target, metres.
    std::function<void(double distance)> autoZoom;
    // Copies a waiting map frame into the back buffer.
    std::function<void(platform::Canvas& backBuffer)> blitMapFrame;
    // The simulator's control at the given top-left corner.
    std::function<void(const Painter&, platform::Point at)> drawSimulatorControl;
    // The target header (writes rects.target) and the task list while open.
    std::function<void(const Painter&, ScreenState&)> drawTargetHeader;
    std::function<void(const Painter&, ScreenState&)> drawTaskList;
    // The outline of a picked airspace in a 2-pixel black pen.
    std::function<void(const Painter&, int suaIndex)> drawSuaOutline;
    // Gives back the airspace whose twelve hours are over.
    std::function<void(ScreenState&)> expireShutOffs;
    // True when the start gate asks for the altitude box.
    std::function<bool()> checkStartGateAltitude;
    // Evaluates and draws the maximum-altitude and airspace warnings.
    std::function<void(const Painter&, ScreenState&)> checkSuaWarnings;
    // Marks the areas of an active area task for the map.
    std::function<void()> markTaskAreas;
    // The statistics page when open, or the area target editor's page.
    std::function<void(const Painter&, ScreenState&)> drawTaskStats;
};
