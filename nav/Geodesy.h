#pragma once
// Distances and bearings on the sphere and the flat nautical-mile grid that
// outlines and sectors are built on. Angles in are degrees, north and east
// positive; bearings out are radians from true north, clockwise.

namespace nav {

struct DistanceBearing {
    float distance = 0;  // metres
    float bearing = 0;   // radians, 0 to 2 pi
};

// Computed in double precision, answered in single precision. Coincident
// points give 0 and 0. The 180 degree meridian is not handled: a point at
// -179 seen from +179 counts as lying to the west.
DistanceBearing GreatCircle(double lat1, double lon1, double lat2, double lon2);
float GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);

// Angle of the vector (x, y) in radians, 0 to 2 pi, counted from the x axis
// towards the y axis. The zero vector gives 0.
double Atan2Positive(double x, double y);

// Nautical-mile grid: y = 60 * lat, x = 60 * lon * cos(lat); each point uses
// its own latitude, there is no common reference latitude.
struct GridPoint {
    double x = 0, y = 0;
};
struct GridPointF {
    float x = 0, y = 0;
};
struct LatLon {
    double latitude = 0, longitude = 0;
};
struct LatLonF {
    float latitude = 0, longitude = 0;
};

GridPoint ToGrid(double latitude, double longitude);
GridPointF ToGrid(float latitude, float longitude);
LatLon FromGrid(double x, double y);
LatLonF FromGrid(float x, float y);

}  // namespace nav
