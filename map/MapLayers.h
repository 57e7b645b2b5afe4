#pragma once
// The layers of one map frame, drawn by the map thread in this order:
// airspace fills, course line, airspace outlines, waypoints, area targets,
// task, trail. Each writes the screen records the touch handling reads
// (waypoint hit rectangles, airspace pixel outlines).
#include <span>

#include "map/MapTypes.h"
#include "map/TrackHistory.h"
#include "platform/Canvas.h"

class MapRenderer;
struct SuaArea;

struct LayerContext {
    MapRenderer& renderer;
    platform::Canvas& dc;
    MapScale scale;
    MapCentre centre;
    const MapSettings& settings;

    // The angle that turns projected pixels for track-up (0: none).
    int TurnAngle() const { return centre.trackUp ? 360 - centre.heading : 0; }
    // Pixels for a distance in metres at this scale (turnpoint circles, sectors).
    double MetresToPixels(double metres) const;
};

// Screen-visible part used for track-up airspace: what can be on screen
// once the map is turned about the centre.
platform::Rect TrackUpVisibleRect(int centreX, int centreY);

void DrawSuaFill(LayerContext& ctx, SuaArea& area);
// The projection part of DrawSuaFill, also run without drawing (replay):
// stores the area's pixels, pixelCount, pixelBox and drawn flag, keeping a
// working copy in `work`. Answers the pixel count, -1 when off screen.
int ProjectSuaArea(const MapScale& scale, const MapCentre& centre, SuaArea& area,
                   std::span<platform::Point, 401> work);
// Also used by the main screen for the picked airspace with its own pen.
void DrawSuaOutline(LayerContext& ctx, const SuaArea& area);
void DrawCourseLine(LayerContext& ctx, float aircraftLat, float aircraftLon, int targetIndex,
                    const MapTaskView& task, double turnpointRadius);
void DrawWaypoint(LayerContext& ctx, int index, float altitude);
void DrawAreaTarget(LayerContext& ctx, const MapTaskView& task, int position);
void DrawTask(LayerContext& ctx, const MapTaskView& task, double turnpointRadius);
// The caller holds the trail's lock.
void DrawTrail(LayerContext& ctx, const TrackHistory& trail);
