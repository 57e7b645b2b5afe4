#include "data/SuaOutline.h"

#include <cmath>
#include <span>

#include "data/SuaDb.h"
#include "nav/Geodesy.h"
#include "nav/Outlines.h"

namespace {

nav::OutlineSink SinkOf(SuaArea& area) {
    return nav::OutlineSink{std::span<float>(area.lat), std::span<float>(area.lon), area.pointCount};
}

void Append(SuaArea& area, double latitude, double longitude) {
    area.lat[area.pointCount] = static_cast<float>(latitude);
    area.lon[area.pointCount] = static_cast<float>(longitude);
    ++area.pointCount;
}

}  // namespace

bool AppendCircle(SuaArea& area, double radiusNm, SuaPoint centre) {
    // The circle's polygon: the point at angle 0, 104 more every 0.06 rad, and
    // the first again to close. The grid helper also writes the point at angle
    // 0 a second time right after the first; that copy is dropped here.
    constexpr int kAdded = 106;
    if (!AddPointLimit(area.pointCount + kAdded)) return false;
    int first = area.pointCount;
    nav::OutlineSink sink = SinkOf(area);
    nav::CircleOutline(centre.latitude, centre.longitude, radiusNm, sink);
    for (int i = first + 1; i + 1 < sink.count; ++i) {
        area.lat[i] = area.lat[i + 1];
        area.lon[i] = area.lon[i + 1];
    }
    area.pointCount = sink.count - 1;
    return true;
}

void AppendArc(SuaArea& area, double radiusNm, SuaPoint centre, SuaPoint end, ArcTurn turn) {
    SuaPoint start = end;
    if (area.pointCount > 0) start = {area.lat[area.pointCount - 1], area.lon[area.pointCount - 1]};
    nav::OutlineSink sink = SinkOf(area);
    auto direction = turn == ArcTurn::Clockwise ? nav::ArcDirection::Clockwise : nav::ArcDirection::Anticlockwise;
    nav::ArcOutline(start.latitude, start.longitude, centre.latitude, centre.longitude, end.latitude, end.longitude,
                    radiusNm, direction, sink);
    area.pointCount = sink.count;
}

// The corners lie half the width to either side of both ends, perpendicular to
// the segment, in a plane of thousandths of a nautical mile around `from`.
bool AppendAirwaySegment(SuaArea& area, SuaPoint from, SuaPoint to, double widthNm) {
    if (!AddPointLimit(area.pointCount + 5)) return false;
    auto toPlane = [&](SuaPoint p) {
        nav::GridPoint g = nav::ToGrid(static_cast<double>(p.latitude), static_cast<double>(p.longitude) - from.longitude);
        return nav::GridPoint{std::trunc(g.x * 1000), std::trunc(g.y * 1000)};
    };
    auto append = [&](double x, double y) {
        nav::LatLon p = nav::FromGrid(x / 1000, y / 1000);
        Append(area, p.latitude, p.longitude + from.longitude);
    };
    nav::GridPoint r = toPlane(from), p = toPlane(to);
    double dx = p.x - r.x, dy = p.y - r.y;
    double length = std::hypot(dx, dy);
    double half = widthNm * 1000 / 2;
    // A segment of no length has no direction: the corridor runs north-south.
    double nx = length > 0 ? -dy / length * half : half, ny = length > 0 ? dx / length * half : 0;
    append(r.x + nx, r.y + ny);
    append(r.x - nx, r.y - ny);
    append(p.x - nx, p.y - ny);
    append(p.x + nx, p.y + ny);
    Append(area, area.lat[0], area.lon[0]);
    return true;
}
