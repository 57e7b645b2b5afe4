#pragma once
// Earth to screen and back: an equirectangular projection about the map
// centre with a fixed reference latitude, turned for track-up. Single
// precision where the program has always used it, so pixels match exactly.
#include <algorithm>
#include <span>

#include "map/MapTypes.h"
#include "platform/CanvasTypes.h"

class MapRenderer;

// A pixel coordinate from a computed one. Points absurdly far away (or not
// numbers, from broken data) saturate beyond the layers' 1,000,000,000 limit,
// so they are never drawn, instead of overflowing the integer; the bound
// leaves room to turn such a point without overflow.
constexpr int kFarPixel = 1'200'000'000;
inline int ToPixel(double v) {
    if (v > -kFarPixel && v < kFarPixel) return static_cast<int>(v);
    return v < 0 ? -kFarPixel : kFarPixel;
}

// The pixel of (lat, lon), not turned. Inline: airspace outlines project
// hundreds of thousands of points per frame.
inline platform::Point ProjectFlat(const MapScale& scale, const MapCentre& centre, float lat, float lon) {
    const float dLon = lon - centre.lon;
    const double x = static_cast<double>(dLon) * scale.lonScale + centre.x;
    const float dLat = centre.lat - lat;
    const float y = dLat * scale.latScale + static_cast<float>(centre.y);
    // Both in range, as nearly always: one test for the pair.
    if (x > -kFarPixel && x < kFarPixel && y > -kFarPixel && y < kFarPixel) {
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    return {ToPixel(x), ToPixel(y)};
}
// The pixel of (lat, lon), turned by 360 - heading about the centre in track-up.
platform::Point Project(const MapScale& scale, const MapCentre& centre, float lat, float lon);
platform::Point Project(const MapRenderer& renderer, float centreLat, float centreLon, int heading, float lat,
                        float lon, bool trackUp, int centreX, int centreY);

// The pixel turned clockwise on the screen by `angle` degrees about (cx, cy)
// using the degree tables; unchanged when the angle is below 0 or above 360.
platform::Point RotatePoint(int x, int y, int angle, int cx, int cy);
// Turns every point in place unless the angle is 0 or 360.
void RotatePoints(std::span<platform::Point> points, int angle, int cx, int cy);

// The smallest and largest x and y of some pixels.
struct PixelExtent {
    int minX, maxX, minY, maxY;
    constexpr bool operator==(const PixelExtent&) const = default;
    // Widened to take in p.
    void Include(const platform::Point& p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
};
// RotatePoints on at least one point, answering their extent after the turn;
// `extent` is theirs before it.
PixelExtent RotatePointsMeasured(std::span<platform::Point> points, const PixelExtent& extent, int angle, int cx,
                                 int cy);

struct LatLonDelta {
    float lat = 0;
    float lon = 0;
};
// The latitude and longitude difference from pixel 0 to pixel 1 (panning,
// dragging an area target); in track-up the pixels are first turned back.
LatLonDelta InverseDelta(const MapScale& scale, bool trackUp, int heading, int x1, int y1, int x0, int y0,
                         int centreX, int centreY);
