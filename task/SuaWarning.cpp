/*
 * Decides on each paint which airspace areas warn. An area is tested first against its pixel box
 * grown by the margin, then against a copy of its projected outline, and it is listed in `shown`
 * when its floor is within reach. The alarm follows that list after every check that runs, and
 * silencing or snoozing clears it between checks.
 */
#include "task/SuaWarning.h"

#include <cmath>

#include "link/LinkState.h"
#include "map/MapTypes.h"
#include "nav/Conversions.h"
#include "task/OutlineGeometry.h"

namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kNmPerMetre = 0.00053996;

// NaN fails v == v and gives 0; values past the int range are held to its ends, so a huge scale or
// margin cannot make the cast undefined.
int Truncate(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// The glider lies in the area's projected box grown by the margin. An area
// off screen in the last frame keeps stale pixels: it counts as clear.
bool InGrownBox(const SuaArea& area, nav::Pixel g, int margin) {
    if (!area.drawn) return false;
    // The margin is widened to 64 bits so growing a box near the int limits cannot overflow.
    const int64_t m = margin;
    return g.x >= area.pixelBox[0] - m && g.x <= area.pixelBox[2] + m && g.y >= area.pixelBox[1] - m &&
           g.y <= area.pixelBox[3] + m;
}

bool GliderInOrNear(const SuaArea& area, nav::Pixel g, int margin) {
    if (!InGrownBox(area, g, margin)) return false;
    PixelOutline outline;
    CopyProjectedOutline(area, outline);
    return InsideOutline(g, outline.View()) || NearOutline(g, outline.View(), margin);
}

void SetAlarm(SuaWarningState& state, LinkState& link, bool on) {
    state.alarmRequested = on;
    if (on) {
        // RequestAlarm is called on every check while any area warns, not only when the warning
        // starts.
        RequestAlarm(link);
    } else {
        CancelAlarm(link);
    }
}

}  // namespace

int MarginPixels(float latScale, double beepMarginMetres) {
    // Pixels per degree times nautical miles per metre, over 60 nautical miles per degree, times
    // metres: at 6000 pixels per degree a 100 m margin gives 5.3996, truncated to 5 pixels.
    return Truncate(static_cast<double>(latScale) * kNmPerMetre / 60 * beepMarginMetres);
}

int WarningAltitudeFeet(int altitudeSourceMetres, double warningMarginMetres) {
    // Both terms are converted and truncated once: 1000 m with a 30.48 m margin gives 3280.84 +
    // 100.00 = 3380.84, so 3380 feet.
    return Truncate(altitudeSourceMetres * kFeetPerMetre + warningMarginMetres * kFeetPerMetre);
}

bool Snoozed(const SuaWarningState& state, int nowSecond) {
    return state.snoozeTime >= 0 && SecondsOfDaySince(nowSecond, state.snoozeTime) <= kSnoozeSeconds;
}

bool CheckSuaWarnings(SuaDb& sua, SuaWarningState& state, const SuaCheckInputs& in,
                      const SuaWarningSettings& settings, LinkState& link) {
    state.marginPixels = MarginPixels(in.latScale, settings.beepMargin);
    // The pixel margin is refreshed even on a skip, while checkedLatScale moves only when a check
    // runs, so skips repeat until a frame is copied.
    state.lastCheckSkipped = in.latScale != state.checkedLatScale && !in.frameJustCopied;
    if (state.lastCheckSkipped) return false;
    state.checkedLatScale = in.latScale;
    // An ended snooze is forgotten, so the same second a day later is no snooze.
    if (!Snoozed(state, in.nowSecond)) state.snoozeTime = -1;

    const bool snoozed = Snoozed(state, in.nowSecond);
    const int feet = WarningAltitudeFeet(in.altitudeSource, settings.warningMargin);
    const int margin = state.marginPixels;
    state.shownCount = 0;
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        SuaArea& area = sua.areas[static_cast<size_t>(i)];
        // Task areas are silenced again on every pass, so they never warn even if their flag was
        // cleared elsewhere.
        if (i >= in.firstTaskArea) area.silenced = true;
        if (!area.active || !area.closed) continue;
        if (!GliderInOrNear(area, in.glider, margin)) {
            // Leaving an area and its margin lifts an "Off" silence, but task areas keep theirs.
            if (i < in.firstTaskArea) area.silenced = false;
            if (state.warnedSua == i) state.warnedSua = -1;
            continue;
        }
        // No upper limit: an area warns from its floor upwards.
        if (feet < area.floor || area.silenced || snoozed) continue;
        state.warnedSua = i;
        state.shown[static_cast<size_t>(state.shownCount++)] = static_cast<int16_t>(i);
    }
    SetAlarm(state, link, state.shownCount > 0);
    return true;
}

void SilenceWarnedArea(SuaDb& sua, SuaWarningState& state, LinkState& link) {
    if (state.warnedSua >= 0 && state.warnedSua < sua.count) sua.areas[static_cast<size_t>(state.warnedSua)].silenced = true;
    state.warnedSua = -1;
    state.shownCount = 0;
    SetAlarm(state, link, false);
}

void SnoozeWarnings(SuaDb& sua, SuaWarningState& state, LinkState& link, int nowSecond) {
    SilenceWarnedArea(sua, state, link);
    // The snooze starts after the silence, so the next check finds Snoozed true and lists nothing.
    state.snoozeTime = nowSecond;
}

bool DayAltitudeDue(double qnhAltitudeMetres, const SuaWarningSettings& settings) {
    return nav::RoundHalf(qnhAltitudeMetres) >= nav::RoundHalf(settings.dayAltitudeLimit - settings.warningMargin);
}
