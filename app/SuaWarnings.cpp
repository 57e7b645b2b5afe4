/*
 * Connects airspace warnings to painting, touches and the script's dump. On each paint, the
 * installed hook draws any due day-altitude warning, then builds the check inputs: glider pixel,
 * scale, altitude source, time of day and where the task's own areas begin. It runs the check and,
 * when areas are shown, draws each warned outline, the last area's panel and the warning box. The
 * silence, snooze, shut-off and switch-on actions change the shared warning state. The shut-off
 * actions and the hooks copy its anyShutOff flag into the screen state.
 */
#include "app/SuaWarnings.h"

#include <algorithm>

#include "app/JsonWriter.h"
#include "app/Shell.h"
#include "map/Projection.h"
#include "platform/Clock.h"
#include "platform/Script.h"
#include "platform/Window.h"
#include "nav/Conversions.h"
#include "task/SuaWarningDialog.h"
#include "task/SuaWarningShutOff.h"
#include "ui/InfoPanels.h"
#include "ui/PaintHooks.h"
#include "ui/SuaWarningPanel.h"

namespace {

// The glider's pixel among the outlines as the map stores them (never
// turned): the aircraft projected flat about the map centre. Unpanned it is
// the centre pixel, where the track-up turn changes nothing.
nav::Pixel GliderPixel(const Shell& shell) {
    const AppState& app = shell.app;
    const MapView& view = shell.mapView;
    const GeoPoint centre = MapCentreFor(view, app.latitude, app.longitude);
    const MapCentre about{centre.lat, centre.lon, 0, false, view.centreX, view.centreY};
    const platform::Point p = ProjectFlat(shell.map.Scale(), about, app.latitude, app.longitude);
    return {p.x, p.y};
}

}  // namespace

SuaWarningSettings SuaWarningSettingsFrom(const settings::Settings& s) {
    SuaWarningSettings w;
    w.warningMargin = s.suaWarningMargin;
    w.beepMargin = s.BeepMargin;
    w.maxAltitudeWarning = s.maxAltitudeWarning;
    w.dayAltitudeLimit = s.dayAltitudeLimit;
    return w;
}

int SuaAltitudeSource(const Shell& shell) {
    const AppState& app = shell.app;
    // The simulator flies at its own altitude; no instrument reports one.
    if (app.simulating) return TruncateToInt(app.altitude);
    // Otherwise the altitude comes from the flight data, chosen by the configured equipment.
    return AltitudeSource(ReadFlightData(app.link), Equipment(app));
}

bool CheckSuaWarningsForPaint(Shell& shell) {
    AppState& app = shell.app;
    SuaWarningState& state = app.suaWarning;
    // A frame finished since the last paint carries outlines at the scale it
    // was drawn at: the check may take up a new scale then.
    const int frames = shell.map.framesDrawn.load();
    SuaCheckInputs in;
    // For example, framesDrawn of 41 at the last check and 42 now marks the frame as just copied.
    // The stored count then hides the change from the next paint until another frame finishes.
    in.frameJustCopied = frames != state.framesAtLastCheck;
    state.framesAtLastCheck = frames;
    in.glider = GliderPixel(shell);
    in.latScale = shell.map.latScale.load();
    in.altitudeSource = SuaAltitudeSource(shell);
    in.nowSecond = platform::LocalSecondsOfDay();
    // The task's areas and start cylinder, appended at the end, never warn.
    const int appended = app.task ? app.task->appendedAreas : 0;
    // For example, 30 areas with 3 appended gives firstTaskArea 27. The max keeps it at 0 if more
    // areas were appended than are counted.
    if (appended > 0) in.firstTaskArea = std::max(0, shell.sua.count - appended);
    return CheckSuaWarnings(shell.sua, state, in, SuaWarningSettingsFrom(shell.settings), app.link);
}

void PaintSuaWarnings(Shell& shell, const Painter& p) {
    const AppState& app = shell.app;
    const nav::Units& units = shell.settings.units;
    const SuaWarningSettings settings = SuaWarningSettingsFrom(shell.settings);
    // The altitude in the display unit, rounded half; for example, 1000 with a factor of 3.28
    // shows 3280.
    const int altitudeShown = nav::RoundHalf(app.altitude * units.altitude.factor);
    // Drawn before the airspace check and apart from it, so it shows even when no area warns.
    if (settings.maxAltitudeWarning && DayAltitudeDue(app.altitude, settings)) {
        ShowDayAltitudeWarning(p, altitudeShown, units.altitude.name);
    }
    // Nothing more is drawn when the check reports nothing, or when no area is listed as shown.
    if (!CheckSuaWarningsForPaint(shell)) return;
    const SuaWarningState& state = app.suaWarning;
    if (state.shownCount == 0) return;
    SuaWarningView view;
    view.altitudeSourceShown = TruncateToInt(SuaAltitudeSource(shell) * units.suaAltitude.factor);
    view.suaUnit = units.suaAltitude.name;
    view.altitudeShown = altitudeShown;
    view.altitudeUnit = units.altitude.name;
    // Several areas can warn in one paint; the last one drawn stays on screen.
    for (int i = 0; i < state.shownCount; ++i) {
        // Outlines are drawn only when a drawing hook is installed.
        if (shell.paintHooks.drawSuaOutline) shell.paintHooks.drawSuaOutline(p, state.shown[static_cast<size_t>(i)]);
    }
    DrawSuaPanel(p, shell.sua.areas[static_cast<size_t>(state.LastShown())], units, kSuaWarningPanelRect);
    ShowSuaWarning(p, view);
}

void InstallSuaWarningHooks(Shell& shell) {
    PaintHooks& hooks = shell.paintHooks;
    // After the paint, the screen's flag is refreshed from the warning state the check may have
    // changed.
    hooks.checkSuaWarnings = [&shell](const Painter& p, ScreenState& screen) {
        PaintSuaWarnings(shell, p);
        screen.anyShutOff = shell.app.suaWarning.anyShutOff;
    };
    // Expiry uses the full local date and time, the same clock that ShutOffArea stamps.
    hooks.expireShutOffs = [&shell](ScreenState& screen) {
        (void)ExpireShutOffs(shell.sua, shell.app.suaWarning, platform::LocalNow());
        screen.anyShutOff = shell.app.suaWarning.anyShutOff;
    };
}

int RunSuaAltitudesDialog(Shell& shell) {
    settings::Settings& s = shell.settings;
    const int answer = EditSuaAltitudes(s.suaWarningMargin, s.ignoreSuasAbove, s.units.suaAltitude);
    // The dialog edits the settings in place. The filter is applied again whatever the answer,
    // under the map data lock.
    const auto lock = LockMapData(shell.map);
    ApplySuaAltitudeFilter(shell.sua, shell.Waypoints(), s.ignoreSuasAbove, MetresRounding::RoundHalf);
    return answer;
}

bool OnSuaWarningTouch(Shell& shell, int x, int y) {
    // Touches are declined while no warning shows, or when they fall outside both rectangles;
    // false leaves the touch to the caller.
    if (shell.app.suaWarning.shownCount == 0) return false;
    if (kSuaOffRect.Contains({x, y})) {
        OnSuaAlarmOff(shell);
    } else if (kSuaSnoozeRect.Contains({x, y})) {
        OnSuaSnooze(shell);
    } else {
        return false;
    }
    return true;
}

void OnSuaAlarmOff(Shell& shell) { SilenceWarnedArea(shell.sua, shell.app.suaWarning, shell.app.link); }

void OnSuaSnooze(Shell& shell) {
    // Snoozing is timed in seconds of the day, while shut-offs carry a full date and time.
    SnoozeWarnings(shell.sua, shell.app.suaWarning, shell.app.link, platform::LocalSecondsOfDay());
}

void OnSuaShutOff(Shell& shell, int index) {
    ShutOffArea(shell.sua, shell.app.suaWarning, index, platform::LocalNow());
    shell.app.screen.anyShutOff = shell.app.suaWarning.anyShutOff;
}

void OnSuaSwitchOn(Shell& shell, int index) {
    SwitchOnArea(shell.sua, shell.app.suaWarning, index);
    shell.app.screen.anyShutOff = shell.app.suaWarning.anyShutOff;
}

std::string SuaJson(const Shell& shell) {
    const SuaWarningState& s = shell.app.suaWarning;
    const SuaDb& sua = shell.sua;
    JsonWriter j;
    j.BeginObject();
    j.Key("warnedSua");
    j.Integer(s.warnedSua);
    j.Key("warnedName");
    // An index outside 0 to count-1 gives a null name.
    if (s.warnedSua >= 0 && s.warnedSua < sua.count) {
        j.String(sua.areas[static_cast<size_t>(s.warnedSua)].name);
    } else {
        j.Null();
    }
    j.Key("shown");
    j.BeginArray();
    for (int i = 0; i < s.shownCount; ++i) j.Integer(s.shown[static_cast<size_t>(i)]);
    j.EndArray();
    j.Key("alarm");
    j.Bool(shell.app.link.alarmRequested.load());
    j.Key("snoozeTime");
    j.Integer(s.snoozeTime);
    j.Key("marginPixels");
    j.Integer(s.marginPixels);
    j.Key("checkSkipped");
    j.Bool(s.lastCheckSkipped);
    j.Key("anyShutOff");
    j.Bool(s.anyShutOff);
    j.Key("shutOff");
    j.BeginArray();
    // Bounded by both the count and the capacity. Each shut-off area lists its index, its name and
    // its shut-off time as year-month-day hour:minute:second.
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        const SuaArea& a = sua.areas[static_cast<size_t>(i)];
        if (!a.shutOff) continue;
        char time[32];
        std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", a.shutOffTime.year, a.shutOffTime.month,
                      a.shutOffTime.day, a.shutOffTime.hour, a.shutOffTime.minute, a.shutOffTime.second);
        j.BeginObject();
        j.Key("index");
        j.Integer(i);
        j.Key("name");
        j.String(a.name);
        j.Key("since");
        j.String(time);
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
    return j.Text();
}

void RegisterSuaDump(Shell& shell) {
    // The shell is captured by reference, so each dump reports the state at that moment.
    platform::RegisterDumpSection("sua", [&shell] { return SuaJson(shell); });
}
