#pragma once
// Polygon outlines of circles, arcs and sectors, built on the nautical-mile
// grid around a centre and written into a caller's latitude and longitude
// arrays (an airspace or task-area record).
#include <span>

namespace nav {

// No outline holds more than this many points.
inline constexpr int kMaxOutlinePoints = 400;

// The caller's arrays and the index to write from; `count` advances as points
// are written and never passes the arrays' size or kMaxOutlinePoints.
struct OutlineSink {
    std::span<float> latitudes;
    std::span<float> longitudes;
    int count = 0;

    int Capacity() const;
    bool Append(double latitude, double longitude);  // false when full
};

enum class ArcDirection { Clockwise, Anticlockwise };

// A polygon enclosing the circle (radius in nautical miles, enlarged by
// 1 / cos(0.03)): first the point due east, then points every 0.06 rad, then
// the first point again. Answers the points written after the first (106 for
// a full circle). Callers wanting the vertices on the circle pass
// radius * cos(0.03).
int CircleOutline(double centreLat, double centreLon, double radiusNm, OutlineSink& sink);

// An arc from `start` (already the outline's last point) around the centre to
// `end`, which is always the last point written. Answers the points written,
// the end point included. A generated point off the globe is reported once
// per arc with "Arc calculation error.".
int ArcOutline(double startLat, double startLon, double centreLat, double centreLon, double endLat, double endLon,
               double radiusNm, ArcDirection direction, OutlineSink& sink);

// An arc between two plane angles (degrees from east, anticlockwise), all
// points on the circle itself: the point at the start angle, points every
// 0.06 rad, and the point exactly at the end angle. Answers the points written.
int SectorArcOutline(double centreLat, double centreLon, double radiusNm, double startAngleDeg, double endAngleDeg,
                     ArcDirection direction, OutlineSink& sink);

// A true bearing (0 north, 90 east) as the plane angle the sector uses.
int PlaneAngleFromRadial(int radialDegrees);

}  // namespace nav
