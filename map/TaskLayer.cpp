// The task: turnpoint circles, photo sectors, start gates and dotted legs.
#include <array>
#include <cmath>

#include "data/WaypointDb.h"
#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "nav/Constants.h"
#include "nav/ScreenGeometry.h"

namespace {

using platform::Point;

// Truncate, plus one when the fraction exceeds one half.
int Rounded(double x) {
    // Truncation is toward zero, so a negative value never gains one: 2.6 gives 3, 2.5 gives 2 and
    // -2.7 gives -2.
    const int t = static_cast<int>(x);
    return x - t > 0.5 ? t + 1 : t;
}

// Screen angle from the x axis towards positive y, 0 to 2 pi.
double ScreenAngle(double dx, double dy) {
    // A zero vector answers 0. Otherwise a zero dx makes dy / dx infinite, so atan gives pi/2 or
    // -pi/2. The lower-right quadrant adds 2 pi and the left half adds pi, so dx = -1, dy = 1
    // gives 3 pi / 4.
    if (dx == 0 && dy == 0) return 0;
    if (dx >= 0 && dy >= 0) return std::atan(dy / dx);
    if (dx >= 0) return nav::kTwoPi + std::atan(dy / dx);
    return nav::kPi + std::atan(dy / dx);
}

// The 90-degree photo sector at P, on the side away from the previous point.
void DrawFaiSector(platform::Canvas& dc, Point p, Point a, Point c, int r) {
    // b is the plain mean of the two neighbour angles, and q is the point r along it. When q lies
    // nearer a than P does, the sign turns the sector round. The two arms are r long at b plus and
    // minus 45 degrees, rounded to pixels, so the sector spans 90 degrees.
    const double b = (ScreenAngle(a.x - p.x, a.y - p.y) + ScreenAngle(c.x - p.x, c.y - p.y)) / 2;
    const double qx = p.x + r * std::cos(b), qy = p.y + r * std::sin(b);
    const double aqx = a.x - qx, aqy = a.y - qy;
    const double apx = a.x - p.x, apy = a.y - p.y;
    const bool flipped = aqx * aqx + aqy * aqy < apx * apx + apy * apy;
    const double sign = flipped ? -1 : 1;
    const double quarter = nav::kPi / 4;
    const Point u{p.x + Rounded(sign * r * std::cos(b + quarter)), p.y + Rounded(sign * r * std::sin(b + quarter))};
    const Point v{p.x + Rounded(sign * r * std::cos(b - quarter)), p.y + Rounded(sign * r * std::sin(b - quarter))};
    DrawLine(dc, u, p);
    DrawLine(dc, p, v);
}

// Draws all but the last computed arc point as one polyline.
void DrawArcPoints(platform::Canvas& dc, std::span<const nav::Pixel> points, int last) {
    // The buffer holds kMaxScreenArcPoints, so last must not exceed it; nothing is drawn when last
    // is 0.
    std::array<Point, nav::kMaxScreenArcPoints> line;
    for (int i = 0; i < last; ++i) line[i] = {points[i].x, points[i].y};
    if (last > 0) dc.Polyline(std::span<const Point>(line.data(), last));
}

void DrawArcGate(LayerContext& ctx, Point centre) {
    const MapSettings& s = ctx.settings;
    // The setting is in kilometres. The radials are shifted by 90 degrees and, in track-up, by the
    // heading, so the arc turns with the map.
    const int radius = Rounded(ctx.MetresToPixels(s.arcGateRadius * 1000.0));
    const int turn = ctx.centre.trackUp ? ctx.centre.heading : 0;
    std::array<nav::Pixel, nav::kMaxScreenArcPoints> points;
    const int last = nav::ScreenArcByDegrees({centre.x, centre.y}, radius, s.arcGateRadial1 - 90 - turn,
                                             s.arcGateRadial2 - 90 - turn, points);
    DrawArcPoints(ctx.dc, points, last);
}

void DrawArgentineArc(LayerContext& ctx, Point centre, Point start) {
    // The arc passes through the start point at its distance from the centre, and a zero radius
    // returns before the division below. half is the angle whose arc is 10 km in pixels: with 10
    // km as 50 pixels and a radius of 200, it is 0.25 radians either side.
    const int radius = Rounded(std::hypot(start.x - centre.x, start.y - centre.y));
    if (radius <= 0) return;
    const double half = ctx.MetresToPixels(10000) / radius;
    const double angle = std::atan2(start.y - centre.y, start.x - centre.x);
    std::array<nav::Pixel, nav::kMaxScreenArcPoints> points;
    const int last = nav::ScreenArcByRadians({centre.x, centre.y}, radius, angle - half, angle + half, points);
    DrawArcPoints(ctx.dc, points, last);
}

void DrawStartGates(LayerContext& ctx, const std::array<Point, MapTaskView::kMaxPoints>& p, int count) {
    // Every gate needs the first two task points, and both arcs are centred on the second.
    if (count < 2) return;
    const MapSettings& s = ctx.settings;
    if (s.perpendicularGateOn) {
        const nav::Segment gate =
            nav::PerpendicularSegment({p[0].x, p[0].y}, {p[1].x, p[1].y}, ctx.MetresToPixels(s.gateLength));
        DrawLine(ctx.dc, {gate.a.x, gate.a.y}, {gate.b.x, gate.b.y});
    }
    if (s.arcGateOn) DrawArcGate(ctx, p[1]);
    if (s.argentineArcOn) DrawArgentineArc(ctx, p[1], p[0]);
}

}  // namespace

void DrawTask(LayerContext& ctx, const MapTaskView& task, double turnpointRadius) {
    const WaypointDb& db = *ctx.renderer.waypointDb;
    std::array<Point, MapTaskView::kMaxPoints> p{};
    int n = 0;
    // Projection stops at the first point with neither an area target nor a valid waypoint, so n
    // counts only the leading drawable points.
    for (int i = 0; i < task.count && i < MapTaskView::kMaxPoints; ++i) {
        const MapTaskPoint& t = task.points[i];
        float lat = 0, lon = 0;
        if (ctx.settings.areaTaskOn && i < MapTaskView::kMaxAreaPoints) {
            lat = t.targetLat, lon = t.targetLon;
        } else if (t.waypoint >= 0 && t.waypoint < db.count) {
            lat = db.waypoints[t.waypoint].latitude, lon = db.waypoints[t.waypoint].longitude;
        } else {
            break;  // a point without a waypoint ends what can be drawn
        }
        p[n++] = Project(ctx.scale, ctx.centre, lat, lon);
    }
    const int sectorRadius = static_cast<int>(ctx.MetresToPixels(3000));
    for (int i = 0; i < n; ++i) {
        if (ctx.scale.latScale > 1600 && turnpointRadius > 0) {
            DrawCircle(ctx.dc, p[i].x, p[i].y, static_cast<int>(ctx.MetresToPixels(turnpointRadius)));
        }
        // The first and last points have one neighbour, which is used for both sides; that is why
        // at least two points are needed.
        if (ctx.settings.showFaiSector && n >= 2) {
            const Point a = i > 0 ? p[i - 1] : p[i + 1];
            const Point c = i + 1 < n ? p[i + 1] : p[i - 1];
            DrawFaiSector(ctx.dc, p[i], a, c, sectorRadius);
        }
    }
    DrawStartGates(ctx, p, n);
    for (int i = 0; i + 1 < n; ++i) DrawDottedLine(ctx.dc, p[i], p[i + 1]);
}
