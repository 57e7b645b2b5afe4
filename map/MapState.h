#pragma once
// The map's part of the application object: the renderer (with the waypoint
// database), the view, the automatic zoom's memory, and what the frame
// requests carry besides the fix (settings, task view, turnpoint radius).
// All of it is used on the user-interface thread; the map thread sees only
// copies in its requests.
#include <memory>

#include "map/MapRenderer.h"
#include "map/MapView.h"
#include "map/Zoom.h"

struct MapState {
    std::unique_ptr<MapRenderer> renderer = std::make_unique<MapRenderer>();
    MapView view;
    AutoZoomState autoZoom;
    MapSettings settings;
    MapTaskView task;             // filled by the task code
    double turnpointRadius = 0;   // metres, "Turnpoint radius"

    // Sends one frame request for a fix.
    void RequestFrame(const MapFix& fix) {
        RequestFrameForFix(*renderer, view, fix, task, settings, turnpointRadius);
    }
};
