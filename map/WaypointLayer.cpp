// Waypoints with their reachable marks, labels and symbols; the area target
// points of an area task; the course line to the target.
#include <cstdio>
#include <string>
#include <string_view>

#include "data/WaypointDb.h"
#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"

namespace {

using platform::Point;

void WriteHitRect(PixelRect& rect, Point p) {
    rect.left = p.x - 12;
    rect.top = p.y - 17;
    rect.right = p.x + 23;
    rect.bottom = p.y + 18;
}

void Line(platform::Canvas& dc, Point a, Point b) {
    const Point line[2] = {a, b};
    dc.Polyline(line);
}

void SmallFilledDiamond(platform::Canvas& dc, int x, int y) {
    platform::CanvasSaver saver(dc);
    dc.SetBrush(platform::Brush::LightGrey());
    const Point diamond[4] = {{x, y + 3}, {x + 3, y}, {x, y - 3}, {x - 3, y}};
    dc.Polygon(diamond);
}

void DiamondOutline(platform::Canvas& dc, int x, int y) {
    const Point diamond[5] = {{x, y + 4}, {x + 4, y}, {x, y - 4}, {x - 4, y}, {x, y + 4}};
    dc.Polyline(diamond);
}

void Label(LayerContext& ctx, int x, int y, std::string_view text) {
    if (text.empty()) return;
    platform::CanvasSaver saver(ctx.dc);
    ctx.dc.SetFont(ctx.renderer.fontTiny);
    ctx.dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    ctx.dc.TextOut({x + 4, y - 8}, text);
}

void ReachableMark(platform::Canvas& dc, int x, int y) {
    platform::CanvasSaver saver(dc);
    dc.SetBrush(platform::Brush::LightGrey());
    dc.SetPen(platform::Pen::Solid(1, kMapNearBlack));
    dc.RoundRect({x - 6, y - 6, x + 7, y + 7}, 3, 3);
}

bool Reachable(const LayerContext& ctx, const Waypoint& w, float altitude) {
    if (!ctx.settings.finalGlideInfoOn || !(w.landable || w.airport) || !(altitude > -900)) return false;
    const double margin = ctx.settings.differentialAlt ? w.arrivalMargin.load() : altitude - w.arrivalMargin.load();
    return margin > 0 && w.distance.load() < 200000;
}

bool ValidWaypoint(const WaypointDb& db, int index) { return index >= 0 && index < db.count; }

}  // namespace

void DrawWaypoint(LayerContext& ctx, int index, float altitude) {
    WaypointDb& db = *ctx.renderer.waypointDb;
    Waypoint& w = db.waypoints[index];
    const Point p = Project(ctx.scale, ctx.centre, w.latitude, w.longitude);
    WriteHitRect(w.hitRect, p);
    if (!OnScreen(p.x, p.y)) return;
    const int x = p.x, y = p.y;
    if (Reachable(ctx, w, altitude)) ReachableMark(ctx.dc, x, y);
    if (w.turnpoint) SmallFilledDiamond(ctx.dc, x, y);
    LabelBuffer label;
    Label(ctx, x, y, LabelText(db, index, ctx.settings.labels, label));
    if (w.landable) {
        Line(ctx.dc, {x - 4, y}, {x + 5, y});
        Line(ctx.dc, {x, y - 4}, {x, y + 5});
    }
    if (w.airport) {
        Line(ctx.dc, {x - 6, y}, {x + 7, y});
        Line(ctx.dc, {x - 5, y - 5}, {x + 4, y + 4});
    }
    if (!w.turnpoint && !w.landable && !w.airport) DiamondOutline(ctx.dc, x, y);
}

void DrawAreaTarget(LayerContext& ctx, const MapTaskView& task, int position) {
    if (position < 0 || position >= task.count || position >= MapTaskView::kMaxAreaPoints) return;
    const MapTaskPoint& t = task.points[position];
    const Point p = Project(ctx.scale, ctx.centre, t.targetLat, t.targetLon);
    WriteHitRect(ctx.renderer.areaTargetHitRects[position], p);
    if (!OnScreen(p.x, p.y)) return;
    SmallFilledDiamond(ctx.dc, p.x, p.y);
    const WaypointDb& db = *ctx.renderer.waypointDb;
    if (ValidWaypoint(db, t.waypoint)) {
        const Waypoint& w = db.waypoints[t.waypoint];
        char number[24];
        std::snprintf(number, sizeof number, " %ld ", static_cast<long>(w.number));
        Label(ctx, p.x, p.y, std::string(number) + w.name);
    }
    DiamondOutline(ctx.dc, p.x, p.y);
}

void DrawCourseLine(LayerContext& ctx, float aircraftLat, float aircraftLon, int targetIndex,
                    const MapTaskView& task, double turnpointRadius) {
    const WaypointDb& db = *ctx.renderer.waypointDb;
    if (!ValidWaypoint(db, targetIndex)) return;
    float lat = db.waypoints[targetIndex].latitude, lon = db.waypoints[targetIndex].longitude;
    const int current = task.taskIndex;
    if (task.count > 0 && ctx.settings.areaTaskOn && current >= 0 && current < task.count &&
        current < MapTaskView::kMaxAreaPoints && task.points[current].waypoint == targetIndex) {
        lat = task.points[current].targetLat;
        lon = task.points[current].targetLon;
    }
    const Point aircraft = Project(ctx.scale, ctx.centre, aircraftLat, aircraftLon);
    const Point target = Project(ctx.scale, ctx.centre, lat, lon);
    if (ctx.scale.latScale > 1600 && turnpointRadius > 0) {
        DrawCircle(ctx.dc, target.x, target.y, static_cast<int>(ctx.MetresToPixels(turnpointRadius)));
    }
    DrawWideLine(ctx.dc, aircraft, target, 2);
}
