#include "map/Projection.h"

#include <cmath>
#include <cstdlib>

#include "map/MapRenderer.h"
#include "nav/TrigTables.h"

namespace {

// A turn clockwise on the screen by `angle` degrees (0 to 360) about (cx, cy),
// with the sine and cosine taken once from the degree tables.
class Turn {
public:
    Turn(int angle, int cx, int cy)
        : c_(nav::CosTable()[360 - angle]), s_(nav::SinTable()[360 - angle]), cx_(cx), cy_(cy) {}
    platform::Point Apply(int x, int y) const {
        // A saturated point stays where no layer draws it.
        if (std::abs(x) >= kFarPixel || std::abs(y) >= kFarPixel) return {x, y};
        const double dx = x - cx_;
        const double dy = y - cy_;
        const double tx = dx * c_ + dy * s_;
        const double ty = -dx * s_ + dy * c_;
        // Within reach of the centre the integer conversion truncates as
        // std::trunc does, and nothing can saturate: the common case, and
        // much cheaper than the general one.
        if (nearCentre_ && std::fabs(tx) < kNear && std::fabs(ty) < kNear) {
            return {cx_ + static_cast<int>(tx), cy_ + static_cast<int>(ty)};
        }
        return {ToPixel(cx_ + std::trunc(tx)), ToPixel(cy_ + std::trunc(ty))};
    }

private:
    static constexpr double kNear = 1e9;
    double c_, s_;
    int cx_, cy_;
    bool nearCentre_ = std::abs(cx_) < 100'000'000 && std::abs(cy_) < 100'000'000;
};

}  // namespace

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
    return Turn(angle, cx, cy).Apply(x, y);
}

void RotatePoints(std::span<platform::Point> points, int angle, int cx, int cy) {
    if (angle <= 0 || angle >= 360) return;
    const Turn turn(angle, cx, cy);
    for (platform::Point& p : points) p = turn.Apply(p.x, p.y);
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
