#pragma once
// The airspace warning: on every paint of the main screen the glider is
// checked against every active, closed area on the outlines the map thread
// last projected, so the warning follows exactly what the pilot sees. An area
// warns when the glider is inside it or within the horizontal margin of its
// outline and its altitude plus the warning margin reaches the area's floor.
// User-interface thread only; the map thread writes the pixel outlines.
#include <array>
#include <cstdint>

#include "data/SuaDb.h"
#include "nav/ScreenGeometry.h"

struct LinkState;

// The pilot's settings the check reads (kept in the configuration).
struct SuaWarningSettings {
    double warningMargin = 30.48;  // metres added to the altitude, and taken off the day limit
    double beepMargin = 100;       // `BeepMargin`: metres around each outline
    bool maxAltitudeWarning = false;
    int dayAltitudeLimit = 2150;   // metres
};

inline constexpr int kSnoozeSeconds = 300;  // "5 Min": silent for 300 s, warns again at 301

// The warning state the application object keeps.
struct SuaWarningState {
    int warnedSua = -1;        // index of the area warned, -1 none
    int snoozeTime = -1;       // local second of the day of the last "5 Min"; -1 when no snooze runs
    int marginPixels = 0;      // `BeepMargin` in pixels at the scale of the last check
    float checkedLatScale = 0; // the scale of the last check that ran
    bool anyShutOff = false;   // some area is switched off for twelve hours
    bool alarmRequested = false;  // what this check last asked of the instrument
    bool lastCheckSkipped = false;  // the scale changed and no new frame was copied yet
    int framesAtLastCheck = -1;     // map frames finished when the last check ran

    // The areas that warned in the last check, in database order: the last
    // one is what stays on screen.
    std::array<int16_t, SuaDb::kCapacity> shown{};
    int shownCount = 0;
    int LastShown() const { return shownCount > 0 ? shown[static_cast<size_t>(shownCount - 1)] : -1; }
};

struct SuaCheckInputs {
    nav::Pixel glider;            // among the projected outlines (not turned for track-up)
    float latScale = 0;           // pixels per degree now
    bool frameJustCopied = false; // this paint copied a map frame finished since the last paint
    int altitudeSource = 0;       // metres: pressure altitude, GPS altitude with Generic GPS; no QNH correction
    int nowSecond = 0;            // local second of the day
    // The task's assigned areas and start cylinder sit at the end of the
    // database from this index on: kept silenced, they never warn.
    int firstTaskArea = SuaDb::kCapacity;
};

// `BeepMargin` in pixels at `latScale`: metres to nautical miles to degrees
// of latitude to pixels, truncated.
int MarginPixels(float latScale, double beepMarginMetres);

// Altitude plus margin in feet, truncated: what an area's floor is compared with.
int WarningAltitudeFeet(int altitudeSourceMetres, double warningMarginMetres);

// Runs the check over every area (see the file comment). After a change of
// scale the check waits for the first paint that copies a new map frame, as
// until then the outlines still lie where the old scale put them. The
// instrument's alarm follows the warning on screen: requested while some
// area warns, cancelled when none does. Answers false when skipped.
bool CheckSuaWarnings(SuaDb& sua, SuaWarningState& state, const SuaCheckInputs& in,
                      const SuaWarningSettings& settings, LinkState& link);

// "Off" under "SUA Alarm Off": the warned area stays silent until the glider
// has left it and its margin.
void SilenceWarnedArea(SuaDb& sua, SuaWarningState& state, LinkState& link);
// "5 Min": as "Off", and every area stays silent for 300 seconds.
void SnoozeWarnings(SuaDb& sua, SuaWarningState& state, LinkState& link, int nowSecond);
// True while the last "5 Min" is at most 300 seconds old (across midnight too).
bool Snoozed(const SuaWarningState& state, int nowSecond);

// "Day Alt. Warning" is due when RoundHalf of the QNH altitude reaches
// RoundHalf(day limit - warning margin), metres.
bool DayAltitudeDue(double qnhAltitudeMetres, const SuaWarningSettings& settings);
