#include "map/Projection.h"

#include "map/MapRenderer.h"
#include "nav/TrigTables.h"

platform::Point ProjectFlat(const MapScale& scale, const MapCentre& centre, float lat, float lon) {
    const float dLon = lon - centre.lon;
    const int x = static_cast<int>(static_cast<double>(dLon) * scale.lonScale + centre.x);
    const float dLat = centre.lat - lat;
    const float yf = dLat * scale.latScale + static_cast<float>(centre.y);
    return {x, static_cast<int>(yf)};
}

platform::Point Project(const MapScale& scale, const MapCentre& centre, float lat, float lon) {
    const platform::Point p = ProjectFlat(scale, centre, lat, lon);
    if (!centre.trackUp) return p;
    return RotatePoint(p.x, p.y, 360 - centre.heading, centre.x, centre.y);
}

platform::Point Project(const MapRenderer& renderer, float centreLat, float centreLon, int heading, float lat,
                        float lon, bool trackUp, int centreX, int centreY) {
    return Project(renderer.Scale(), MapCentre{centreLat, centreLon, heading, trackUp, centreX, centreY}, lat, lon);
}

platform::Point RotatePoint(int x, int y, int angle, int cx, int cy) {
    if (angle < 0 || angle > 360) return {x, y};
    const int p = 360 - angle;
    const double c = nav::CosTable()[p];
    const double s = nav::SinTable()[p];
    const double dx = x - cx;
    const double dy = y - cy;
    return {cx + static_cast<int>(dx * c + dy * s), cy + static_cast<int>(-dx * s + dy * c)};
}

void RotatePoints(std::span<platform::Point> points, int angle, int cx, int cy) {
    if (angle == 0 || angle == 360) return;
    for (platform::Point& p : points) p = RotatePoint(p.x, p.y, angle, cx, cy);
}

LatLonDelta InverseDelta(const MapScale& scale, bool trackUp, int heading, int x1, int y1, int x0, int y0,
                         int centreX, int centreY) {
    if (trackUp) {
        const platform::Point a = RotatePoint(x1, y1, heading, centreX, centreY);
        const platform::Point b = RotatePoint(x0, y0, heading, centreX, centreY);
        x1 = a.x, y1 = a.y, x0 = b.x, y0 = b.y;
    }
    LatLonDelta d;
    d.lon = static_cast<float>((x1 - x0) / scale.lonScale);
    d.lat = static_cast<float>(y0 - y1) / scale.latScale;
    return d;
}
