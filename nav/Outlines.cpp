/*
 * Builds outline polygons on a nautical-mile grid about a centre. Each generator turns angles into
 * grid points and converts them back with FromGrid. The results go into an OutlineSink, which
 * bounds every write by the caller's arrays. CircleOutline reads its angles from a table built
 * once. The two arc builders step towards an end angle adjusted by UnwrapEnd, and hold one place
 * back so the end point is always appended. Grid x is measured from the centre's longitude, so
 * that longitude is added back after each conversion.
 */
#include "nav/Outlines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "nav/Constants.h"
#include "nav/Geodesy.h"
#include "platform/Prompt.h"

namespace nav {

namespace {

// With the vertices on the radius enlarged by 1 / cos(half a step), each chord's midpoint lies on
// the true circle, so the polygon encloses the circle instead of cutting inside it.
const double kEnclosingFactor = 1 / std::cos(kOutlineStep / 2);

// The point at `angle` on the circle of radius `r` (grid) around the centre.
LatLon PointOnCircle(double centreLon, double centreY, double r, double angle) {
    LatLon p = FromGrid(r * std::cos(angle), centreY + r * std::sin(angle));
    p.longitude += centreLon;
    return p;
}

// The cosines and sines of a full circle's angles, 0 and on in steps of
// kOutlineStep below kTwoPi, reached by the same additions as a loop over
// them: the same doubles for every circle, so they are worked out once.
struct CircleAngles {
    static constexpr int kMax = 128;
    double cos[kMax], sin[kMax];
    int count = 0;
};

const CircleAngles& FullCircle() {
    static const CircleAngles angles = [] {
        CircleAngles a;
        // A step of 0.06 rad yields 105 entries, angles 0 to 6.24; kMax only bounds a smaller
        // step.
        for (double angle = 0; angle < kTwoPi && a.count < CircleAngles::kMax; angle += kOutlineStep, ++a.count) {
            a.cos[a.count] = std::cos(angle);
            a.sin[a.count] = std::sin(angle);
        }
        return a;
    }();
    return angles;
}

bool OffTheGlobe(const LatLon& p) {
    return p.latitude < -90 || p.latitude > 90 || p.longitude < -180 || p.longitude > 180;
}

void ReportArcError(const LatLon& p) {
    char text[64];
    std::snprintf(text, sizeof text, "latitude %d, longitude %d", static_cast<int>(p.latitude),
                  static_cast<int>(p.longitude));
    platform::ShowPrompt(text, "Arc calculation error.");
}

// Moves the end angle so that stepping from the start reaches it.
double UnwrapEnd(double start, double end, ArcDirection direction) {
    // Example: clockwise from 1.0 rad to 5.0 rad gives -1.28, which the decreasing angle can
    // reach; an end already on the reachable side is left alone.
    if (direction == ArcDirection::Clockwise && end > start) return end - kTwoPi;
    if (direction == ArcDirection::Anticlockwise && start > end) return end + kTwoPi;
    return end;
}

bool Before(double angle, double end, ArcDirection direction) {
    // The comparison is strict, so an end equal to the start leaves no intermediate points, only
    // the end point.
    return direction == ArcDirection::Clockwise ? angle > end : angle < end;
}

}  // namespace

int OutlineSink::Capacity() const {
    const size_t size = std::min(latitudes.size(), longitudes.size());
    return static_cast<int>(std::min<size_t>(size, kMaxOutlinePoints));
}

bool OutlineSink::Append(double latitude, double longitude) {
    // A negative count is refused as well as a full sink, so no write lands before the start of
    // the arrays.
    if (count < 0 || count >= Capacity()) return false;
    latitudes[count] = static_cast<float>(latitude);
    longitudes[count] = static_cast<float>(longitude);
    ++count;
    return true;
}

int CircleOutline(double centreLat, double centreLon, double radiusNm, OutlineSink& sink) {
    const double r = radiusNm * kEnclosingFactor;
    const double centreY = kNmPerDegree * centreLat;
    // The first point lies due east at the enlarged radius; dividing by cos(latitude) turns grid
    // miles into degrees of longitude.
    const double firstLon = centreLon + r / (kNmPerDegree * std::cos(centreLat * kDegToRad));
    if (!sink.Append(centreLat, firstLon)) return 0;
    int written = 0;
    const CircleAngles& angles = FullCircle();
    for (int k = 0; k < angles.count; ++k) {
        LatLon p = FromGrid(r * angles.cos[k], centreY + r * angles.sin[k]);  // PointOnCircle at the k-th angle
        p.longitude += centreLon;
        // When the sink fills part-way, the count so far is answered and the closing point is not
        // written, leaving the polygon open.
        if (!sink.Append(p.latitude, p.longitude)) return written;
        ++written;
    }
    // Closing with the first point again gives 105 + 1 = 106 for a full circle.
    if (sink.Append(centreLat, firstLon)) ++written;
    return written;
}

int ArcOutline(double startLat, double startLon, double centreLat, double centreLon, double endLat, double endLon,
               double radiusNm, ArcDirection direction, OutlineSink& sink) {
    const double centreY = kNmPerDegree * centreLat;
    const GridPoint s = ToGrid(startLat, startLon - centreLon);
    const GridPoint e = ToGrid(endLat, endLon - centreLon);
    const double startAngle = Atan2Positive(s.x, s.y - centreY);
    const double endAngle = UnwrapEnd(startAngle, Atan2Positive(e.x, e.y - centreY), direction);
    const double step = direction == ArcDirection::Clockwise ? -kOutlineStep : kOutlineStep;
    const double r = radiusNm * kEnclosingFactor;

    int written = 0;
    bool reported = false;
    // One place is always kept for the end point.
    for (double angle = startAngle + step; Before(angle, endAngle, direction) && sink.count < sink.Capacity() - 1;
         angle += step) {
        // The first angle is one step past the start, because the start point is already the
        // outline's last.
        const LatLon p = PointOnCircle(centreLon, centreY, r, angle);
        // Only the first off-globe point is reported; later ones are still appended.
        if (OffTheGlobe(p) && !reported) {
            ReportArcError(p);
            reported = true;
        }
        sink.Append(p.latitude, p.longitude);
        ++written;
    }
    // The end is the caller's exact coordinates, not a point computed on the enlarged circle.
    if (sink.Append(endLat, endLon)) ++written;
    return written;
}

int SectorArcOutline(double centreLat, double centreLon, double radiusNm, double startAngleDeg, double endAngleDeg,
                     ArcDirection direction, OutlineSink& sink) {
    const double centreY = kNmPerDegree * centreLat;
    const double startAngle = startAngleDeg * kDegToRad;
    const double endAngle = UnwrapEnd(startAngle, endAngleDeg * kDegToRad, direction);
    const double step = direction == ArcDirection::Clockwise ? -kOutlineStep : kOutlineStep;

    int written = 0;
    for (double angle = startAngle; Before(angle, endAngle, direction) && sink.count < sink.Capacity() - 1;
         angle += step) {
        // Unlike ArcOutline, the radius is not enlarged and the first point sits at the start
        // angle itself, so every vertex lies on the circle.
        const LatLon p = PointOnCircle(centreLon, centreY, radiusNm, angle);
        sink.Append(p.latitude, p.longitude);
        ++written;
    }
    const LatLon end = PointOnCircle(centreLon, centreY, radiusNm, endAngle);
    if (sink.Append(end.latitude, end.longitude)) ++written;
    return written;
}

int PlaneAngleFromRadial(int radialDegrees) {
    // Example: radial 0 gives 450, over 360, so 90; radial 89 gives 361, so 1; radial 90 gives
    // 360; radial 180 gives 270. Radials from 0 to 360 map to 1 to 360.
    const int angle = 450 - radialDegrees;
    return angle > 360 ? 90 - radialDegrees : angle;
}

}  // namespace nav
