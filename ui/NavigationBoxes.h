#pragma once
// The navigation boxes of the main screen: the glide boxes at the top
// (altitude required, McCready, distance) and the lower numbers (bearing,
// track, track error, average netto, speed-to-fly), whose cells depend on
// which of them are on and on "Final Glide Info On".
#include "ui/DrawKit.h"
#include "ui/PaintHooks.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenState.h"

struct LowerNumberCells {
    platform::Rect bearing, track, trackError, netto, speedToFly;
};
LowerNumberCells LowerCells(const ScreenSettings& s);

// Bearing minus track brought into -180..180.
int TrackError(int bearingDegrees, int trackDegrees);

// Each number that is on, in the order bearing, track, track error, netto,
// speed-to-fly: a later one covers an earlier one in the same cell.
void DrawLowerNumbers(const Painter& p, const ScreenInput& in, int bearingDegrees);

// "Alt. Required" (or "Alt. Differential") at (1, 1, 5).
void DrawAltitudeBox(const Painter& p, const ScreenInput& in, const PaintTarget& target);
// "MC" at (1, 6, 3), or between its up and down buttons while adjusting.
void DrawMcCreadyBox(const Painter& p, const ScreenInput& in, ScreenState& state);
// "Distance" at (1, 9, 4): 2 decimals below 1, 1 below 10, else none.
void DrawDistanceBox(const Painter& p, const ScreenInput& in, const PaintTarget& target, ScreenState& state);
