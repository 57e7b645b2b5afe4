/*
 * Carries out the Menu 1 and Menu 2 entries and the smaller option dialogs. Each entry runs its
 * dialog over copies of settings fields, writes the answers back into shell.settings, and then
 * applies side effects such as a trail reset, a task area rebuild, new map settings or a full data
 * reload. The bool entries answer true when their dialog ended with its menu code, and the int
 * entries answer a code for the caller to compare with the menu code. The reload holds the map
 * lock and the background batches together while both databases are rewritten, then clears indexes
 * that may now point past their ends. RegisterOptionsDump publishes the resulting settings as
 * JSON.
 */
#include "app/MenuActions.h"

#include "app/AreaTargetEditor.h"
#include "app/DeclareWiring.h"
#include "app/GlideSettings.h"
#include "app/JsonWriter.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/SuaWarnings.h"
#include "app/TaskWiring.h"
#include "app/TouchInput.h"
#include "data/DataLoad.h"
#include "map/MapRenderer.h"
#include "map/TrackHistory.h"
#include "platform/Canvas.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "platform/Window.h"
#include "ui/IntegerDialogs.h"
#include "task/GateDialogs.h"
#include "task/TaskEditor.h"
#include "ui/AltimeterDialog.h"
#include "ui/DrawKit.h"
#include "ui/ScreenFonts.h"
#include "ui/OptionDialogs.h"
#include "ui/ShutOffList.h"
#include "ui/WaypointPicker.h"

namespace {

// Time given to the simulator to stop before a reload; the result of StopAndWait is discarded, so
// the reload goes on either way.
constexpr int64_t kSimulatorStopMs = 4000;

// Only a distance unit named exactly "km" counts as kilometres; any other name is shown as miles
// in these dialogs.
bool DistanceInKilometres(const settings::Settings& s) { return s.units.distance.name == "km"; }

// Indexes into the databases that a reload may have left pointing past
// their ends: picks, the warning shown, the twelve-hour mark.
void ForgetDataIndexes(Shell& shell) {
    // Picks and the warned area go to -1, and counts and flags to zero or false, so nothing keeps
    // an index into the old database order.
    ScreenState& s = shell.app.screen;
    s.pickedWaypoint = -1;
    s.pickedSua = -1;
    s.goToShown = false;
    SuaWarningState& w = shell.app.suaWarning;
    w.warnedSua = -1;
    w.shownCount = 0;
    w.anyShutOff = false;
    s.anyShutOff = false;
}

}  // namespace

namespace {

// The main screen's "Stand By..." notice, shown at once until the next paint.
void ShowStandBy() {
    platform::DrawOnWindow([](platform::Canvas& dc) { DrawStandBy(Painter{dc, CreateFonts(), nullptr}); });
}

}  // namespace

bool RunEditTaskEntry(Shell& shell) {
    // Building the areas and writing the registry can take a moment.
    ShowStandBy();
    const int code = EditTask(shell);
    // Shown again once the editor returns, so the notice stays up while the task goes to the
    // GPS-NAV and any declaration runs.
    ShowStandBy();
    SendTaskToGpsNav(shell);
    // A declaration is offered only with "Declare Tasks On" and a task of at least one point, so
    // an empty task is never declared.
    if (shell.settings.DeclareTasksOn && shell.app.task->pointCount > 0) (void)DeclareCurrentTask(shell);
    platform::Invalidate();
    return code == task::kEditorMenu;
}

bool RunGoToEntry(Shell& shell) {
    const WaypointChoice choice = SelectWaypoint(shell.Waypoints(), shell.app.currentTaskPoint);
    // Choosing the current target again changes nothing; only a different index calls
    // GoToWaypoint.
    if (choice.index != shell.app.currentTaskPoint) GoToWaypoint(shell, choice.index);
    return choice.code == kWaypointPickerMenu;
}

void RunShutOffList(Shell& shell) {
    // Each index the list returns is switched back on in the order returned; an empty list changes
    // nothing.
    for (int index : ShutOffList(shell.sua)) OnSuaSwitchOn(shell, index);
}

bool RunTracksEntry(Shell& shell) {
    settings::Settings& s = shell.settings;
    // The dialog edits copies, and the settings take the answers afterwards whichever code closed
    // it.
    TrackOptions tracks{s.trackHistoryShown, s.TracksOnShort};
    const int code = ConfigureTracks(tracks);
    s.trackHistoryShown = tracks.on;
    s.TracksOnShort = tracks.length;
    // Runs whatever the code, with the new length, so the trail always matches the stored setting.
    TrailReset(shell.map.trail, code, tracks.length);
    return code == option_codes::kMenu;
}

void ReloadDataFromMenu(Shell& shell) {
    AppState& app = shell.app;
    // The simulator would go on sending fixes about the old home.
    if (app.simulating) (void)shell.simulator.StopAndWait(kSimulatorStopMs);
    ReloadResult result;
    {
        // The map thread draws from both databases and the background batches
        // walk the waypoints: neither may see them half rewritten. Both
        // workers only wait; nothing they hold is needed here, so the nested
        // loops of the Files dialog and the notices keep running.
        const auto mapLock = LockMapData(shell.map);
        const auto batchLock = app.background.HoldBatches();
        // In the simulator the logger waypoint count is zeroed under the locks, before the files
        // are read.
        if (app.simulating) shell.Waypoints().loggerCount = 0;
        DataLoadContext context = DataLoadContextFor(shell);
        result = ReloadDataFiles(context);
        // Done inside the locked block, so neither worker sees the new databases together with old
        // indexes.
        ForgetDataIndexes(shell);
    }
    // The settings are saved only after both locks are released.
    SaveSettings(shell);
    // When the reload reports that no logger waypoints remain, active-waypoint exchange is
    // switched off.
    if (!result.loggerWaypointsRemain) shell.settings.exchangeActiveWaypoint = false;
    shell.homeIndex = result.home;
    // The previous point is updated only when the target really changes, so a reload that keeps
    // the same home keeps the previous point.
    if (app.currentTaskPoint != result.home) app.previousTaskPoint = app.currentTaskPoint;
    app.currentTaskPoint = result.home;
    RebuildTaskAfterLoad(shell);
    // The simulator restarts only after the task has been rebuilt, from the new home.
    if (app.simulating) StartSimulatorAtHome(shell);
    platform::Invalidate();
}

bool RunTaskOptionsEntry(Shell& shell) {
    settings::Settings& s = shell.settings;
    TaskOptionFlags f{s.AutoSwitchTPs, s.AutoZoomTPs, s.MultTasksOn, s.DeclareTasksOn, s.ShowFAIsector,
                      s.PrescrAreaTaskOn};
    // Read before the dialog, so only a switch from off to on empties the task; switching it off
    // or leaving it on keeps the task.
    const bool wasAreaTask = s.PrescrAreaTaskOn;
    const int code = TaskOptions(f);
    s.AutoSwitchTPs = f.AutoSwitchTPs;
    s.AutoZoomTPs = f.AutoZoomTPs;
    s.MultTasksOn = f.MultTasksOn;
    s.DeclareTasksOn = f.DeclareTasksOn;
    s.ShowFAIsector = f.ShowFAIsector;
    s.PrescrAreaTaskOn = f.PrescrAreaTaskOn;
    // A stored task may hold more points than an area task can: it starts empty.
    if (!wasAreaTask && s.PrescrAreaTaskOn) EmptyTaskForAreaTask(shell);
    return code == option_codes::kMenu;
}

bool RunSuaWarningsEntry(Shell& shell) {
    using namespace option_codes;
    settings::Settings& s = shell.settings;
    const DistanceShown distance = DistanceInKilometres(s) ? DistanceShown::Kilometres : DistanceShown::Miles;
    // The page answers the button pressed; each branch opens that button's dialog and answers true
    // only when it ended with "Menu", and the twelve-hour list always answers false.
    switch (SuaWarnings(s.maxAltitudeWarning)) {
        case kSuaAltitudes: return RunSuaAltitudesDialog(shell) == kMenu;
        case kSuaMargin: return EditSuaMargin(s.BeepMargin, distance) == kMenu;
        case kTwelveHourList: RunShutOffList(shell); return false;
        // In the SUA altitude unit, as every airspace altitude is shown.
        case kMaxAltitudeSet: return EditMaxAltitude(s.dayAltitudeLimit, s.units.suaAltitude) == kMenu;
        case kMenu: return true;
        default: return false;
    }
}

int RunStartGatesEntry(Shell& shell) {
    using namespace option_codes;
    settings::Settings& s = shell.settings;
    GateTypeFlags gates{s.PerpendicularGateOn, s.USGateOn, s.ArcGateOn, s.GateAltLimitOn, s.ArgentineArcOn};
    const bool cylinderWasOn = s.USGateOn;
    int code = StartGates(gates);
    s.PerpendicularGateOn = gates.PerpendicularGateOn;
    s.USGateOn = gates.USGateOn;
    s.ArcGateOn = gates.ArcGateOn;
    s.GateAltLimitOn = gates.GateAltLimitOn;
    s.ArgentineArcOn = gates.ArgentineArcOn;
    const task::Task& t = *shell.app.task;
    switch (code) {
        case kGateLength: code = task::EditGateLength(s.GateLength); break;
        case kGateCylinder: code = task::EditUsGateRadius(s.USGateRadius); break;
        case kGateArc:
            code = task::EditArcGate(s.ArcGateRadius, s.ArcGateRadial1, s.ArcGateRadial2, DistanceInKilometres(s),
                                     t.pointCount > 0 ? t.entries[static_cast<size_t>(t.points[0].entry)].label : "  ");
            break;
        // The last argument is true for any altitude unit whose name is not "ft".
        case kGateAltitude: code = task::EditGateAltitude(s.USGateHeight, s.units.altitude.name != "ft"); break;
        default: break;
    }
    // The start cylinder follows its radius and its switch.
    if (code == kGateCylinder || s.USGateOn != cylinderWasOn || s.USGateOn) RebuildTaskAreas(shell);
    return code == kMenu ? kMenu : 0;
}

int RunArrivalRadiusEntry(Shell& shell) {
    settings::Settings& s = shell.settings;
    return EditArrivalRadius(s.ArrivalRadius,
                             DistanceInKilometres(s) ? DistanceShown::Kilometres : DistanceShown::Miles);
}

int RunMapOrientationEntry(Shell& shell) {
    settings::Settings& s = shell.settings;
    // The panning switch starts from the map view's current state rather than from the stored
    // setting.
    MapOrientationOptions options{s.trackUp, s.activeNorthArrow, shell.mapView.panEnabled};
    const int code = MapOrientation(options);
    s.trackUp = options.trackUp;
    s.activeNorthArrow = options.activeNorthArrow;
    s.panningAllowed = options.panningAllowed;
    // Switching panning off recentres the map at once, before the new settings are applied.
    if (!options.panningAllowed) ResetPan(shell.mapView);
    ApplyMapSettings(shell);
    platform::Invalidate();
    return code == option_codes::kMenu ? option_codes::kMenu : 0;
}

int RunFinishHeightEntry(Shell& shell) {
    settings::Settings& s = shell.settings;
    const int code = EditFinishHeight(s.HeightMargin, s.units.altitude.name == "ft" ? HeightShown::Feet
                                                                                    : HeightShown::Metres);
    ApplyGlideSettings(shell);
    return code;
}

int RunAltimeterEntry(Shell& shell, int altitude) {
    settings::Settings& s = shell.settings;
    const int code = SetAltimeter(shell.app.kollsman, s.PressUnitMillibars, altitude, s.units.altitude);
    // The dialog changes app.kollsman directly; the stored setting copies it whatever code closed
    // the dialog.
    s.Kollsman = shell.app.kollsman;
    // 41 is the "Menu" answer, the value of menu_codes::kBack; any other code becomes 0.
    return code == 41 ? 41 : 0;
}

void RegisterOptionsDump(Shell& shell) {
    // The lambda keeps a reference to the shell, so the shell must outlive the registration, and
    // each dump reads the settings as they are at that moment.
    platform::RegisterDumpSection("options", [&shell] {
        const settings::Settings& s = shell.settings;
        JsonWriter j;
        j.BeginObject();
        auto flag = [&j](const char* name, bool value) {
            j.Key(name);
            j.Bool(value);
        };
        // Numeric fields, counts included, are written through the double overload of Number.
        auto number = [&j](const char* name, double value) {
            j.Key(name);
            j.Number(value);
        };
        flag("tracksOn", s.trackHistoryShown);
        number("tracksLength", s.TracksOnShort);
        flag("AutoSwitchTPs", s.AutoSwitchTPs);
        flag("AutoZoomTPs", s.AutoZoomTPs);
        flag("MultTasksOn", s.MultTasksOn);
        flag("DeclareTasksOn", s.DeclareTasksOn);
        flag("ShowFAIsector", s.ShowFAIsector);
        flag("PrescrAreaTaskOn", s.PrescrAreaTaskOn);
        flag("maxAltitudeWarning", s.maxAltitudeWarning);
        number("dayAltitudeLimit", s.dayAltitudeLimit);
        number("BeepMargin", s.BeepMargin);
        number("taskPoints", shell.app.task->pointCount);
        // The area target editor and the first intermediate point's target.
        number("areaEditorPoint", AreaEditorPoint());
        const Waypoint& target = shell.app.task->points[1].areaTarget;
        number("areaTargetLat", target.latitude);
        number("areaTargetLon", target.longitude);
        flag("speedEditorOpen", shell.app.taskStats.speedEditorOpen);
        number("estimateSpeed", shell.app.taskStats.estimateSpeed);
        j.EndObject();
        return j.Text();
    });
}
