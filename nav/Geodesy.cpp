/*
 * Distance on the sphere by the spherical law of cosines, with the bearing derived from that
 * distance, plus conversions to and from the flat nautical-mile grid. Both distance functions
 * share the radian conversion and the domain-guarded arccosine, and answer coincident points
 * directly.
 */
#include "nav/Geodesy.h"

#include <cmath>

#include "nav/Constants.h"

namespace nav {

namespace {

struct Radians {
    double lon1, lon2;
    double sinLat1, cosLat1, sinLat2, cosLat2;
};

// acos(x) * R, or 0 when rounding pushed x out of acos's domain.
float CentralDistance(const Radians& r) {
    const double x = r.sinLat1 * r.sinLat2 + r.cosLat1 * r.cosLat2 * std::cos(r.lon1 - r.lon2);
    if (x > -1 && x < 1) return static_cast<float>(std::acos(x) * kEarthRadius);
    return 0;
}

Radians ToRadians(double lat1, double lon1, double lat2, double lon2) {
    lat1 *= kDegToRad;
    lat2 *= kDegToRad;
    return {lon1 * kDegToRad, lon2 * kDegToRad, std::sin(lat1), std::cos(lat1), std::sin(lat2), std::cos(lat2)};
}

bool SamePoint(double lat1, double lon1, double lat2, double lon2) {
    return lat1 * kDegToRad == lat2 * kDegToRad && lon1 * kDegToRad == lon2 * kDegToRad;
}

}  // namespace

DistanceBearing GreatCircle(double lat1, double lon1, double lat2, double lon2) {
    // Coincident points would give an arccosine argument of 1, outside the open range
    // CentralDistance accepts.
    if (SamePoint(lat1, lon1, lat2, lon2)) return {};
    const Radians r = ToRadians(lat1, lon1, lat2, lon2);

    DistanceBearing result;
    result.distance = CentralDistance(r);
    // The bearing is derived from the rounded distance, as it always was.
    const double d = result.distance / kEarthRadius;
    double c = 0;
    // c is the cosine of the bearing; it stays 0 at a pole or when the distance came out 0, giving
    // a bearing of pi/2 or 3pi/2.
    if (r.cosLat1 != 0 && d != 0) c = (r.sinLat2 - r.sinLat1 * std::cos(d)) / (r.cosLat1 * std::sin(d));
    // Rounding just past ±1 clamps inside the domain; anything further off falls back to 0.
    if (c >= 1) c = c < 1.001 ? 0.9999999 : 0;
    if (c <= -1) c = c > -1.001 ? -0.9999999 : 0;
    double bearing = std::acos(c);
    // acos gives 0 to pi, so targets to the west are mirrored, e.g. c = 0 becomes 3pi/2.
    if (r.lon2 < r.lon1) bearing = kTwoPi - bearing;
    result.bearing = static_cast<float>(bearing);
    return result;
}

float GreatCircleDistance(double lat1, double lon1, double lat2, double lon2) {
    if (SamePoint(lat1, lon1, lat2, lon2)) return 0;
    return CentralDistance(ToRadians(lat1, lon1, lat2, lon2));
}

double Atan2Positive(double x, double y) {
    if (x == 0 && y == 0) return 0;  // 0/0 would give NaN
    // x == 0 (of either sign) is the infinite ratio of a vertical vector.
    const double ratio = x == 0 ? (y > 0 ? INFINITY : -INFINITY) : y / x;
    if (x >= 0) return y >= 0 ? std::atan(ratio) : kTwoPi + std::atan(ratio);
    return kPi + std::atan(ratio);
}

GridPoint ToGrid(double latitude, double longitude) {
    return {kNmPerDegree * longitude * std::cos(latitude * kGridDegToRad), kNmPerDegree * latitude};
}

GridPointF ToGrid(float latitude, float longitude) {
    GridPointF p;
    p.y = 60 * latitude;
    p.x = static_cast<float>(60 * longitude * std::cos(latitude * kGridDegToRad));
    return p;
}

LatLon FromGrid(double x, double y) {
    LatLon p;
    p.latitude = y / kNmPerDegree;
    p.longitude = x / (kNmPerDegree * std::cos(p.latitude * kGridDegToRad));
    return p;
}

LatLonF FromGrid(float x, float y) {
    LatLonF p;
    p.latitude = y / 60;
    p.longitude = static_cast<float>(x / (60 * std::cos(p.latitude * kGridDegToRad)));
    return p;
}

}  // namespace nav
