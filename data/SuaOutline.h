#pragma once
// The generated parts of SUA outlines: circles, arcs and airway corridors,
// appended to an area's points within its 400-point limit.
struct SuaArea;

struct SuaPoint {
    float latitude = 0, longitude = 0;
};

enum class ArcTurn { Clockwise, Anticlockwise };

// A polygon enclosing the circle, closed: 106 points for a full circle. False
// (nothing added) when the area would reach 400 points.
[[nodiscard]] bool AppendCircle(SuaArea& area, double radiusNm, SuaPoint centre);

// An arc from the area's last point around `centre` to `end`, end included.
void AppendArc(SuaArea& area, double radiusNm, SuaPoint centre, SuaPoint end, ArcTurn turn);

// The rectangle of an airway segment from `from` to `to`, `widthNm` wide,
// closed with a copy of the area's first point (5 points). False (nothing
// added) when the area would reach 400 points.
[[nodiscard]] bool AppendAirwaySegment(SuaArea& area, SuaPoint from, SuaPoint to, double widthNm);
