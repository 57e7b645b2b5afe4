/*
 * Picks the cells of the lower navigation numbers from the settings and draws each enabled number
 * there, converted to the chosen units; the altitude, McCready and distance boxes use fixed cells,
 * and the McCready and distance boxes also store their rects in ScreenState.
 */
#include "ui/NavigationBoxes.h"

#include "map/ScreenLayout.h"
#include "ui/NumberFormat.h"

LowerNumberCells LowerCells(const ScreenSettings& s) {
    const bool b = s.showBearing, t = s.showTrack, n = s.showAverageNetto;
    // any counts track error but not netto, so netto and speed-to-fly move only when one of the
    // three direction numbers is on.
    const bool any = b || t || s.showTrackError;
    LowerNumberCells c;
    // Example with final glide info on and only bearing and netto on: bearing (2, 9, 4), netto (3,
    // 1, 3), speed-to-fly (3, 4, 3).
    if (s.finalGlideInfoOn) {
        c.bearing = CellRect(2, 9, 4);
        c.track = b ? CellRect(3, 9, 4) : CellRect(2, 9, 4);
        c.netto = any ? CellRect(3, 1, 3) : CellRect(2, 9, 4);
        if (any) {
            c.speedToFly = n ? CellRect(3, 4, 3) : CellRect(3, 1, 3);
        } else {
            c.speedToFly = n ? CellRect(3, 1, 3) : CellRect(2, 9, 4);
        }
    } else {
        c.bearing = CellRect(2, 1, 3);
        c.track = b ? CellRect(2, 4, 3) : CellRect(2, 1, 3);
        // With both bearing and track on, those two fill (2, 1, 3) and (2, 4, 3), so netto moves
        // on to (2, 9, 4).
        c.netto = (b && t) ? CellRect(2, 9, 4) : any ? CellRect(2, 4, 3) : CellRect(2, 1, 3);
        if (b && t) {
            c.speedToFly = n ? CellRect(3, 1, 3) : CellRect(2, 9, 4);
        } else if (any) {
            c.speedToFly = n ? CellRect(2, 9, 3) : CellRect(2, 4, 3);
        } else {
            c.speedToFly = n ? CellRect(2, 4, 3) : CellRect(2, 1, 3);
        }
    }
    // Track error shares the track's cell; when both are on, track error is drawn later and covers
    // the track.
    c.trackError = c.track;
    return c;
}

int TrackError(int bearingDegrees, int trackDegrees) {
    // Example: bearing 10 and track 350 give -340, raised once to 20; exactly 180 and -180 are
    // left as they are.
    int error = bearingDegrees - trackDegrees;
    while (error > 180) error -= 360;
    while (error < -180) error += 360;
    return error;
}

void DrawLowerNumbers(const Painter& p, const ScreenInput& in, int bearingDegrees) {
    const ScreenSettings& s = in.settings;
    const LowerNumberCells cells = LowerCells(s);
    if (s.showBearing) DrawIntBox(p, bearingDegrees, "Bearing", cells.bearing, Edge::None);
    if (s.showTrack) DrawIntBox(p, in.trackDegrees, "Track", cells.track, Edge::None);
    if (s.showTrackError) {
        DrawIntBox(p, TrackError(bearingDegrees, in.trackDegrees), "Track Error", cells.trackError, Edge::None);
    }
    if (s.showAverageNetto) DrawNumberBox(p, in.nettoVario, 1, "Avg. Netto", cells.netto, Edge::None);
    if (s.showSpeedToFly) {
        DrawIntBox(p, Rounded(in.speedToFly * s.units.speed.factor), "Speed-to-fly", cells.speedToFly, Edge::None);
    }
}

void DrawAltitudeBox(const Painter& p, const ScreenInput& in, const PaintTarget& target) {
    const double factor = in.settings.units.altitude.factor;
    int value = target.altitudeRequired;
    const char* title = "Alt. Required";
    if (in.settings.differentialAlt) {
        // The current altitude is converted and rounded; e.g. 1000 with factor 3.28084 gives 3281,
        // so a requirement of 2500 shows 781.
        value = Rounded(in.altitude * factor) - target.altitudeRequired;
        title = "Alt. Differential";
    }
    const BoxText text = Printf("%d", value);
    DrawBox(p, text.View(), title, CellRect(1, 1, 5), ScreenFont::Huge, platform::Brush::White(), Edge::None);
}

void DrawMcCreadyBox(const Painter& p, const ScreenInput& in, ScreenState& state) {
    const double mc = in.mcCready * in.settings.units.lift.factor;
    if (!state.mcAdjustShown) {
        state.rects.mcCready = CellRect(1, 6, 3);
        DrawNumberBox(p, mc, 1, "MC", state.rects.mcCready, Edge::Raised);
        return;
    }
    // While adjusting, the value moves to (2, 6, 3) between the buttons, and all three rects are
    // stored.
    state.rects.mcUp = CellRect(1, 6, 3);
    state.rects.mcDown = CellRect(3, 6, 3);
    state.rects.mcCready = CellRect(2, 6, 3);
    DrawUpButton(p, state.rects.mcUp);
    DrawDownButton(p, state.rects.mcDown);
    DrawNumberBox(p, mc, 1, "MC", state.rects.mcCready, Edge::Raised);
}

void DrawDistanceBox(const Painter& p, const ScreenInput& in, const PaintTarget& target, ScreenState& state) {
    const double distance = target.shownDistance * in.settings.units.distance.factor;
    // Example: 0.456 shows 2 decimals, 7.3 one, 12.6 none; a negative value also takes 2.
    const int decimals = distance < 1 ? 2 : distance < 10 ? 1 : 0;
    state.rects.distance = CellRect(1, 9, 4);
    DrawNumberBox(p, distance, decimals, "Distance", state.rects.distance, Edge::Raised);
}
