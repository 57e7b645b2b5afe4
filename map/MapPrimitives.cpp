/*
 * Draws lines, dotted lines, wide lines, circles and turned shapes on the map canvas. Every line
 * first passes through ClipSegment. It drops segments that lie wholly past one edge or are too
 * large, and pulls a far off-screen end in to 400 pixels from an on-screen one. Single-pixel lines
 * are then stepped in Walk, which sets only the pixels that fall on screen.
 */
#include "map/MapPrimitives.h"

#include <cmath>
#include <cstdlib>

#include "map/Projection.h"
#include "map/ScreenLayout.h"
#include "nav/TrigTables.h"

namespace {

constexpr long long kRejectMagnitude = 1'000'000'001;
constexpr int kWalkLimit = 2'000'000;
constexpr int kShortenTo = 400;

bool AnyBeyond(platform::Point a, platform::Point b, long long limit) {
    return std::llabs(a.x) >= limit || std::llabs(a.y) >= limit || std::llabs(b.x) >= limit ||
           std::llabs(b.y) >= limit;
}

// Moves `far` to kShortenTo pixels from `near` along the segment.
void Shorten(platform::Point near, platform::Point& far) {
    const double angle = std::atan2(static_cast<double>(far.y - near.y), static_cast<double>(far.x - near.x));
    far = {near.x + static_cast<int>(kShortenTo * std::cos(angle)),
           near.y + static_cast<int>(kShortenTo * std::sin(angle))};
}

// Tests the point's own coordinates, not its distance from the other end.
bool FarOut(platform::Point p) { return std::abs(p.x) >= kShortenTo || std::abs(p.y) >= kShortenTo; }

// Steps along the longer axis. The error counter starts at half the major length, loses the minor
// length each step, and moves the minor axis when it goes negative. For example, (0,0) to (4,2)
// sets (0,0), (1,0), (2,1), (3,1), (4,2). With `every` set to 2, only every second step is
// plotted.
void Walk(platform::Canvas& dc, platform::Point a, platform::Point b, int every) {
    if (!ClipSegment(a, b)) return;
    if (AnyBeyond(a, b, kWalkLimit + 1LL)) return;
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    int x = a.x, y = a.y;
    int error = major / 2;
    for (int i = 0; i <= major; ++i) {
        if (i % every == 0 && OnScreen(x, y)) dc.SetPixel({x, y}, platform::kBlack);
        error -= minor;
        if (error < 0) {
            error += major;
            if (alongX) y += sy; else x += sx;
        }
        if (alongX) x += sx; else y += sy;
    }
}

}  // namespace

bool ClipSegment(platform::Point& a, platform::Point& b) {
    if (AnyBeyond(a, b, kRejectMagnitude)) return false;
    // Rejects a segment only when both ends lie beyond the same edge; a segment crossing the
    // screen with both ends outside passes unchanged.
    if (a.x < 0 && b.x < 0) return false;
    if (a.x > kScreenW && b.x > kScreenW) return false;
    if (a.y < 0 && b.y < 0) return false;
    if (a.y > kScreenH && b.y > kScreenH) return false;
    const bool aIn = OnScreen(a.x, a.y), bIn = OnScreen(b.x, b.y);
    // Keeps the direction but limits the off-screen part to 400 pixels.
    if (aIn && !bIn && FarOut(b)) Shorten(a, b);
    if (bIn && !aIn && FarOut(a)) Shorten(b, a);
    return true;
}

void DrawLine(platform::Canvas& dc, platform::Point a, platform::Point b) { Walk(dc, a, b, 1); }

void DrawDottedLine(platform::Canvas& dc, platform::Point a, platform::Point b) { Walk(dc, a, b, 2); }

void DrawWideLine(platform::Canvas& dc, platform::Point a, platform::Point b, int width) {
    if (!ClipSegment(a, b)) return;
    // The rasteriser cannot take coordinates in the millions.
    if (AnyBeyond(a, b, kWalkLimit + 1LL)) return;
    platform::CanvasSaver saver(dc);
    dc.SetPen(platform::Pen::Solid(width, kMapNearBlack));
    const platform::Point line[2] = {a, b};
    dc.Polyline(line);
}

namespace {

// Returns false when no point lies on screen.
bool CirclePoints(int cx, int cy, int radius, platform::Point (&points)[361]) {
    const auto& sine = nav::SinTable();
    const auto& cosine = nav::CosTable();
    bool any = false;
    for (int i = 0; i <= 360; ++i) {
        points[i] = {cx + static_cast<int>(radius * cosine[i]), cy + static_cast<int>(radius * sine[i])};
        any = any || OnScreen(points[i].x, points[i].y);
    }
    return any;
}

}  // namespace

void DrawCircle(platform::Canvas& dc, int cx, int cy, int radius) {
    platform::Point points[361];
    // Skipped when none of the 361 points is on screen.
    if (CirclePoints(cx, cy, radius, points)) dc.Polyline(points);
}

void DrawFilledCircle(platform::Canvas& dc, int cx, int cy, int radius) {
    platform::Point points[361];
    CirclePoints(cx, cy, radius, points);
    // Drawn without the on-screen test, from the first 360 points.
    dc.Polygon(std::span<const platform::Point>(points, 360));
}

void DrawPolylineTurned(platform::Canvas& dc, std::span<platform::Point> points, int angle, int cx, int cy) {
    // Turns the caller's points in place before drawing.
    RotatePoints(points, angle, cx, cy);
    dc.Polyline(points);
}

void DrawPolygonTurned(platform::Canvas& dc, std::span<platform::Point> points, int angle, int cx, int cy) {
    RotatePoints(points, angle, cx, cy);
    dc.Polygon(points);
}
