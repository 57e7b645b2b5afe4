/*
 * Pixel geometry for drawing. The two arc generators each enlarge and round the radius, then share
 * ArcPoints to fill the caller's span, at most kMaxScreenArcPoints points. Small helpers measure
 * segments, slopes and boxes.
 */
#include "nav/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "nav/Constants.h"

namespace nav {

namespace {

// Points from `from` in steps of `step` while below `to`, on an already
// enlarged and rounded radius.
int ArcPoints(Pixel centre, double radius, double from, double to, double step, std::span<Pixel> out) {
    const size_t limit = std::min<size_t>(out.size(), kMaxScreenArcPoints);
    size_t n = 0;
    // A radius beyond any screen would overflow the pixel coordinates.
    if (!(step > 0) || !(std::fabs(radius) < 1e8)) return -1;
    for (double angle = from; angle < to && n < limit; angle += step) {
        // The casts truncate towards zero rather than rounding.
        out[n++] = {centre.x + static_cast<int>(radius * std::cos(angle)),
                    centre.y + static_cast<int>(radius * std::sin(angle))};
    }
    return static_cast<int>(n) - 1;
}

}  // namespace

Segment PerpendicularSegment(Pixel p, Pixel q, double length) {
    // The constants approximate pi / 2 and pi; with p equal to q, atan2 gives 0 and the segment is
    // vertical.
    const double angle1 = std::atan2(q.y - p.y, q.x - p.x) + 1.5707965;
    const double angle2 = angle1 + 3.141593;
    const double half = length / 2;
    return {{p.x + static_cast<int>(half * std::cos(angle1)), p.y + static_cast<int>(half * std::sin(angle1))},
            {p.x + static_cast<int>(half * std::cos(angle2)), p.y + static_cast<int>(half * std::sin(angle2))}};
}

int ScreenArcByDegrees(Pixel centre, double radius, double fromDeg, double toDeg, std::span<Pixel> out) {
    const double from = fromDeg * kDegToRad;
    double to = toDeg * kDegToRad;
    // Example: 350 to 10 degrees becomes 350 to 370, a 20-degree arc across zero.
    if (to < from) to += kTwoPi;
    const double r = std::round(radius / std::cos(0.01));
    // A whole circle takes 315 points at 0.02 rad, so 314 is answered.
    return ArcPoints(centre, r, from, to, 0.02, out);
}

int ScreenArcByRadians(Pixel centre, double radius, double from, double to, std::span<Pixel> out) {
    if (to < from) to += kTwoPi;
    // Equal angles give a zero step, which ArcPoints refuses by answering -1.
    const double step = (to - from) / 200;
    const double r = std::round(radius / std::cos(step / 2));
    return ArcPoints(centre, r, from, to, step, out);
}

bool InBox(Pixel p, Pixel a, Pixel b) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

double Slope(Pixel a, Pixel b) {
    // This is tested first, so two equal points also give 0.
    if (b.y == a.y) return 0;
    if (b.x == a.x) return 12345678.0;
    return static_cast<double>(b.y - a.y) / (b.x - a.x);
}

double PixelDistance(Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

Vector2 PolarToCartesian(double r, double degrees) {
    return {r * std::cos(degrees * kDegToRad), r * std::sin(degrees * kDegToRad)};
}

}  // namespace nav
