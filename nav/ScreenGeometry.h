#pragma once
// Small geometry on integer screen pixels (y grows downwards).
#include <span>

namespace nav {

struct Pixel {
    int x = 0, y = 0;
};

struct Segment {
    Pixel a, b;
};

struct Vector2 {
    double x = 0, y = 0;
};

// The two ends of a segment of `length` pixels centred on p and perpendicular
// to p->q (ends truncated to whole pixels).
Segment PerpendicularSegment(Pixel p, Pixel q, double length);

// Arc points around `centre`, angles measured from +x towards +y (clockwise
// on the screen): from `from` while below `to` (2 pi added to `to` when it is
// smaller), at most min(out.size(), 500) points. Answer the index of the last
// point written (-1 when none).
// ByDegrees: steps of 0.02 rad on the radius / cos(0.01), rounded.
int ScreenArcByDegrees(Pixel centre, double radius, double fromDeg, double toDeg, std::span<Pixel> out);
// ByRadians: 200 equal steps on the radius / cos(step / 2), rounded.
int ScreenArcByRadians(Pixel centre, double radius, double from, double to, std::span<Pixel> out);

inline constexpr int kMaxScreenArcPoints = 500;

// p between a and b on both axes, edges included.
bool InBox(Pixel p, Pixel a, Pixel b);
// (by - ay) / (bx - ax); 0 for a horizontal and 12345678.0 for a vertical line.
double Slope(Pixel a, Pixel b);
double PixelDistance(Pixel a, Pixel b);
// r * (cos, sin) of the angle in degrees.
Vector2 PolarToCartesian(double r, double degrees);

}  // namespace nav
