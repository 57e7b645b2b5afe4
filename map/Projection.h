#pragma once
// Earth to screen and back: an equirectangular projection about the map
// centre with a fixed reference latitude, turned for track-up. Single
// precision where the program has always used it, so pixels match exactly.
#include <span>

#include "map/MapTypes.h"
#include "platform/CanvasTypes.h"

class MapRenderer;

// The pixel of (lat, lon), not turned.
platform::Point ProjectFlat(const MapScale& scale, const MapCentre& centre, float lat, float lon);
// The pixel of (lat, lon), turned by 360 - heading about the centre in track-up.
platform::Point Project(const MapScale& scale, const MapCentre& centre, float lat, float lon);
platform::Point Project(const MapRenderer& renderer, float centreLat, float centreLon, int heading, float lat,
                        float lon, bool trackUp, int centreX, int centreY);

// The pixel turned clockwise on the screen by `angle` degrees about (cx, cy)
// using the degree tables; unchanged when the angle is below 0 or above 360.
platform::Point RotatePoint(int x, int y, int angle, int cx, int cy);
// Turns every point in place unless the angle is 0 or 360.
void RotatePoints(std::span<platform::Point> points, int angle, int cx, int cy);

struct LatLonDelta {
    float lat = 0;
    float lon = 0;
};
// The latitude and longitude difference from pixel 0 to pixel 1 (panning,
// dragging an area target); in track-up the pixels are first turned back.
LatLonDelta InverseDelta(const MapScale& scale, bool trackUp, int heading, int x1, int y1, int x0, int y0,
                         int centreX, int centreY);
