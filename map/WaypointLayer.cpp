// Waypoints with their reachable marks, labels and symbols; the area target
// points of an area task; the course line to the target.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/WaypointDb.h"
#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"
#include "platform/CanvasSprite.h"

namespace {

using platform::Point;

// Written before the on-screen test in both callers, so an off-screen point still gets its
// rectangle; it spans 35 by 35 pixels, e.g. a point at (100, 50) gives left 88, top 33, right 123,
// bottom 68.
void WriteHitRect(PixelRect& rect, Point p) {
    rect.left = p.x - 12;
    rect.top = p.y - 17;
    rect.right = p.x + 23;
    rect.bottom = p.y + 18;
}

// A two-point polyline drawn with whatever pen the canvas holds.
void Line(platform::Canvas& dc, Point a, Point b) {
    const Point line[2] = {a, b};
    dc.Polyline(line);
}

// Reaches 3 pixels from the centre; the saver puts back the brush on return, so later lines keep
// the caller's fill.
void SmallFilledDiamond(platform::Canvas& dc, int x, int y) {
    platform::CanvasSaver saver(dc);
    dc.SetBrush(platform::Brush::LightGrey());
    const Point diamond[4] = {{x, y + 3}, {x + 3, y}, {x, y - 3}, {x - 3, y}};
    dc.Polygon(diamond);
}

// The first vertex is repeated to close the outline, which reaches 4 pixels and so rings the
// 3-pixel filled diamond drawn at the same point.
void DiamondOutline(platform::Canvas& dc, int x, int y) {
    const Point diamond[5] = {{x, y + 4}, {x + 4, y}, {x, y - 4}, {x - 4, y}, {x, y + 4}};
    dc.Polyline(diamond);
}

// Empty text returns before any setting is changed; otherwise the text starts 4 pixels right of
// and 8 above the point.
void Label(LayerContext& ctx, int x, int y, std::string_view text) {
    if (text.empty()) return;
    // Thousands a frame: put back just the two settings changed rather
    // than the whole canvas state.
    const platform::Font font = ctx.dc.SetFont(ctx.renderer.fontTiny);
    const platform::BackgroundMode mode = ctx.dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    ctx.dc.TextOut({x + 4, y - 8}, text);
    // Restored in the reverse order of setting, leaving font and background mode as the caller had
    // them.
    ctx.dc.SetBackgroundMode(mode);
    ctx.dc.SetFont(font);
}

// A rounded square from 6 left/above to 7 right/below, light grey with a 1-pixel near-black
// outline, drawn first so the symbol lies over it.
void ReachableMark(platform::Canvas& dc, int x, int y) {
    platform::CanvasSaver saver(dc);
    dc.SetBrush(platform::Brush::LightGrey());
    dc.SetPen(platform::Pen::Solid(1, kMapNearBlack));
    dc.RoundRect({x - 6, y - 6, x + 7, y + 7}, 3, 3);
}

// Needs final-glide info on, a landable or airport, and an altitude above -900 (a NaN altitude
// also fails). With differential altitude the stored margin already is the height left on arrival;
// otherwise it is the altitude required, so e.g. 1500 now against 1200 required gives 300 and
// counts as reachable if the distance is under 200000.
bool Reachable(const LayerContext& ctx, const Waypoint& w, float altitude) {
    if (!ctx.settings.finalGlideInfoOn || !(w.landable || w.airport) || !(altitude > -900)) return false;
    const double margin = ctx.settings.differentialAlt ? w.arrivalMargin.load() : altitude - w.arrivalMargin.load();
    return margin > 0 && w.distance.load() < 200000;
}

// Guards every index into the waypoint array; negative indexes and those at or beyond count are
// rejected.
bool ValidWaypoint(const WaypointDb& db, int index) { return index >= 0 && index < db.count; }

// The parts of a waypoint's symbol, drawn in this order.
constexpr int kReachable = 1, kTurnpoint = 2, kLandable = 4, kAirport = 8, kPlain = 16;

// The order of the tests is the drawing order, so the reachable mark lies under the diamond and
// the lines.
void DrawSymbolShapes(platform::Canvas& dc, int parts, int x, int y) {
    if ((parts & kReachable) != 0) ReachableMark(dc, x, y);
    if ((parts & kTurnpoint) != 0) SmallFilledDiamond(dc, x, y);
    if ((parts & kLandable) != 0) {
        Line(dc, {x - 4, y}, {x + 5, y});
        Line(dc, {x, y - 4}, {x, y + 5});
    }
    if ((parts & kAirport) != 0) {
        Line(dc, {x - 6, y}, {x + 7, y});
        Line(dc, {x - 5, y - 5}, {x + 4, y + 4});
    }
    if ((parts & kPlain) != 0) DiamondOutline(dc, x, y);
}

// The symbols as sprites, made on first use for each set of parts and pen
// (the lines take the canvas's pen), kept per thread.
void DrawSymbols(platform::Canvas& dc, int parts, int x, int y) {
    // No parts draws nothing and adds no cache entry.
    if (parts == 0) return;
    struct Kept {
        int parts;
        platform::Pen pen;
        platform::Sprite sprite;
    };
    // One cache per thread, so canvases on different threads need no lock; an entry matches only
    // on parts plus pen style, width and colour, since the recorded lines carry the pen in force
    // when recorded.
    thread_local std::vector<Kept> kept;
    const platform::Pen& pen = dc.State().pen;
    Kept* found = nullptr;
    for (Kept& k : kept) {
        if (k.parts == parts && k.pen.style == pen.style && k.pen.width == pen.width && k.pen.colour == pen.colour) {
            found = &k;
            break;
        }
    }
    // The cache stops at 64 entries; later combinations are drawn shape by shape on every call.
    if (found == nullptr && kept.size() < 64) {
        constexpr int kReach = 8;  // the shapes lie within 7 pixels of the waypoint
        kept.push_back({parts, pen, platform::RecordSprite(dc.State(), kReach, [parts](platform::Canvas& c, Point at) {
                            DrawSymbolShapes(c, parts, at.x, at.y);
                        })});
        found = &kept.back();
    }
    // A sprite is planned for one row stride; stamping onto a target with another stride plans its
    // stores again first.
    if (found != nullptr && found->sprite.stride != dc.Target().Stride()) {
        platform::PlanStores(found->sprite, dc.Target().Stride());
    }
    // Falls back to direct drawing when no sprite exists or the stamp is refused, so the picture
    // is the same either way.
    if (found == nullptr || !dc.Stamp(found->sprite, {x, y})) DrawSymbolShapes(dc, parts, x, y);
}

}  // namespace

// The index is not checked here; the caller must pass one below the database count.
void DrawWaypoint(LayerContext& ctx, int index, float altitude) {
    WaypointDb& db = *ctx.renderer.waypointDb;
    Waypoint& w = db.waypoints[index];
    const Point p = Project(ctx.scale, ctx.centre, w.latitude, w.longitude);
    WriteHitRect(w.hitRect, p);
    if (!OnScreen(p.x, p.y)) return;
    const int x = p.x, y = p.y;
    // Marks under the label, then symbols over it.
    const int under = (Reachable(ctx, w, altitude) ? kReachable : 0) | (w.turnpoint ? kTurnpoint : 0);
    const int over = (w.landable ? kLandable : 0) | (w.airport ? kAirport : 0) |
                     (!w.turnpoint && !w.landable && !w.airport ? kPlain : 0);
    DrawSymbols(ctx.dc, under, x, y);
    LabelBuffer label;
    Label(ctx, x, y, LabelText(db, index, ctx.settings.labels, label));
    DrawSymbols(ctx.dc, over, x, y);
}

void DrawAreaTarget(LayerContext& ctx, const MapTaskView& task, int position) {
    // Position also bounds the hit-rectangle array, hence the check against the area-point limit
    // as well as the task count.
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
        // The number is padded with a space each side, so number 12 and name Alpha read " 12
        // Alpha"; 24 bytes hold any long.
        std::snprintf(number, sizeof number, " %ld ", static_cast<long>(w.number));
        Label(ctx, p.x, p.y, std::string(number) + w.name);
    }
    DiamondOutline(ctx.dc, p.x, p.y);
}

// Aims at the waypoint, or at the current point's area target when an area task is on and the
// current task point is that waypoint.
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
    // The turnpoint circle appears only when zoomed in past 1600 pixels per degree and with a
    // positive radius, converted from metres to pixels.
    if (ctx.scale.latScale > 1600 && turnpointRadius > 0) {
        DrawCircle(ctx.dc, target.x, target.y, static_cast<int>(ctx.MetresToPixels(turnpointRadius)));
    }
    DrawWideLine(ctx.dc, aircraft, target, 2);
}
