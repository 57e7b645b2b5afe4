#pragma once
// The layers of one map frame, drawn by the map thread in this order:
// airspace fills, course line, airspace outlines, waypoints, area targets,
// task, trail. Each writes the screen records the touch handling reads
// (waypoint hit rectangles, airspace pixel outlines).
#include <cstdint>
#include <span>
#include <vector>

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

// Track-up outlines as the fill pass turned them, so that the outline pass
// draws them without turning every point a second time. Kept in 16 bits a
// coordinate; an outline reaching beyond that is turned again instead.
struct TurnedOutlines {
    struct Entry {
        const SuaArea* area;
        uint32_t offset;
        uint32_t count;
    };
    using Point16 = platform::ShortPoint;
    std::vector<Entry> entries;  // in the order of the areas
    std::vector<Point16> points;
    size_t next = 0;  // the outline pass's place in `entries`

    void Clear() {
        entries.clear();
        points.clear();
        next = 0;
    }
};

// With `keep`, a closed outline turned for track-up is kept there for
// DrawSuaOutline; the areas must then be filled in array order. With
// `fills` (covering the canvas), the fill is marked there for one
// Canvas::FillMask after the last area instead of drawn, where it can be.
void DrawSuaFill(LayerContext& ctx, SuaArea& area, TurnedOutlines* keep = nullptr,
                 platform::PixelMask* fills = nullptr);
// The projection part of DrawSuaFill, also run without drawing (replay):
// stores the area's pixels, pixelCount, pixelBox and drawn flag, keeping a
// working copy in `work`. Answers the pixel count, -1 when off screen.
int ProjectSuaArea(const MapScale& scale, const MapCentre& centre, SuaArea& area,
                   std::span<platform::Point, 401> work);
// Also used by the main screen for the picked airspace with its own pen.
// With `kept` (filled by DrawSuaFill in this frame), an outline kept there
// is drawn as it is; areas must come in array order.
void DrawSuaOutline(LayerContext& ctx, const SuaArea& area, TurnedOutlines* kept = nullptr);
void DrawCourseLine(LayerContext& ctx, float aircraftLat, float aircraftLon, int targetIndex,
                    const MapTaskView& task, double turnpointRadius);
void DrawWaypoint(LayerContext& ctx, int index, float altitude);
void DrawAreaTarget(LayerContext& ctx, const MapTaskView& task, int position);
void DrawTask(LayerContext& ctx, const MapTaskView& task, double turnpointRadius);
// The caller holds the trail's lock.
void DrawTrail(LayerContext& ctx, const TrackHistory& trail);
