#pragma once
// The small pages over the map: the position page, the ballast and bugs
// page and the GPS status box; and the coordinate texts they share with the
// waypoint panel.
#include "ui/DrawKit.h"
#include "ui/NumberFormat.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenState.h"

// Whole degrees and minutes with 2 decimals of a coordinate's magnitude;
// minutes that round up to 60 carry into the degrees.
struct DegreesMinutes {
    int degrees = 0;
    BoxText minutes;  // "5.0", "12.34"
};
DegreesMinutes SplitCoordinate(double value, bool leadingZero);

// The position page's texts, each box's title and value.
struct PositionTexts {
    BoxText latitudeTitle, latitude;
    BoxText longitudeTitle, longitude;
    BoxText speedTitle, speed;
    BoxText pressureTitle, pressure;
    BoxText utcTitle, utc;
    BoxText altitudeTitle, altitude;
    BoxText gpsTitle, gps;
};
PositionTexts MakePositionTexts(const ScreenInput& in);

void DrawPositionPage(const Painter& p, const ScreenInput& in, ScreenState& state);
void DrawBallastPage(const Painter& p, const ScreenInput& in, ScreenState& state);
// Caption and subtitle by fix status, at (3, 3, 8).
void DrawGpsStatus(const Painter& p, FixStatus status);
