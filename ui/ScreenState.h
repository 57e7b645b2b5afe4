#pragma once
// The main screen's state: which pages and buttons are open, and where the
// paint last drew each touchable box. The paint that draws a box writes its
// rectangle; a rectangle keeps its last value while its box is not drawn, so
// the touch handling checks the matching flag first.
#include "platform/CanvasTypes.h"

struct TouchRects {
    platform::Rect scale;
    platform::Rect northArrow;
    platform::Rect target;     // the target header
    platform::Rect goTo;
    platform::Rect distance;
    platform::Rect mcCready;
    platform::Rect mcUp, mcDown;
    platform::Rect zoomOut, zoomIn;
    platform::Rect resetPan;
    platform::Rect positionOk;
    platform::Rect ballast, ballastUp, ballastDown;  // also the wind page's wind speed
    platform::Rect bugs, bugsUp, bugsDown;           // also the wind page's wind direction
    platform::Rect pageOk;     // ballast page and wind page
    platform::Rect windIndicator;
    platform::Rect windMode;
    platform::Rect startTask, finishTask;
    platform::Rect shutOff;    // "12 Hour Off"
    platform::Rect list;       // the list of airspace switched off
};

struct ScreenState {
    TouchRects rects;

    // Pages and controls; the times are seconds of the local day of the
    // last touch, which the page timers count from.
    bool positionPageShown = false;   // replaces the navigation boxes
    bool mcAdjustShown = false;
    int mcAdjustTime = 0;
    bool zoomButtonsShown = false;
    int zoomButtonsTime = 0;
    bool zoomButtonsDrawn = false;    // on the back buffer: erased once when hidden
    bool windPageShown = false;
    bool headwindShown = false;
    int windPageTime = 0;
    bool ballastPageShown = false;
    bool taskListShown = false;       // the task list replaces the glide boxes
    bool statsPageShown = false;      // the task statistics page
    bool startButtonShown = false;
    bool finishButtonShown = false;

    // What a touch on the map picked: indexes or -1, and when.
    int pickedWaypoint = -1;
    int pickedSua = -1;
    int pickTime = 0;
    bool goToShown = false;           // waypoint panel with its "Go To" button
    bool anyShutOff = false;          // some airspace is off for twelve hours
};
