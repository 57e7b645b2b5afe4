/*
 * Runs the main window's start-up as a numbered sequence and its shutdown, and moves settings
 * between the stored configuration and the application object. RunStartup returns at once unless
 * initialising is set, and it clears that flag at the end. It chooses receiver or simulator, reads
 * a GPS-NAV's waypoints before the listener takes the port, loads the remembered data files, fixes
 * home, and only then starts the map and background threads. LoadSettings and SaveSettings mirror
 * each other for the Kollsman value and the enable level. The shutdown writes the configuration
 * after closing the flight file.
 */
#include "app/Startup.h"

#include <cstdio>

#include "app/BackgroundStartup.h"
#include "app/Detection.h"
#include "app/GlideSettings.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "data/DataLoad.h"
#include "data/DemoData.h"
#include "data/DerivedData.h"
#include "data/SuaCheck.h"
#include "data/WaypointSet.h"
#include "link/PortSearch.h"
#include "logger/LoggerWaypoints.h"
#include "map/MapRenderer.h"
#include "map/MapThread.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/PortMap.h"
#include "platform/Window.h"
#include "settings/ConfigStore.h"

namespace {

constexpr int64_t kStartupBoxMs = 8000;

// The host folders where the bundled demo data may lie: the source tree above
// a build folder, an install prefix above bin/, or the program's own folder.
void SeedDemoOnFirstStart(Shell& shell, const std::string& programPath) {
    // Without a slash in the program path, the search starts from the current folder.
    std::string dir = ".";
    if (size_t slash = programPath.rfind('/'); slash != std::string::npos) dir = programPath.substr(0, slash);
    // The folders are tried in this order and the first that seeds wins. For example, a program at
    // build/app/vtra tries build/app/../.., then build/app/.., then build/app, then the current
    // folder.
    const std::string candidates[] = {dir + "/../..", dir + "/..", dir, "."};
    for (const std::string& base : candidates) {
        DemoSeed seed = SeedDemoData(base);
        if (seed.seeded) {
            // The seeded files become the remembered paths that step 6 loads. If no folder seeds,
            // the paths stay as the configuration left them.
            shell.remembered.paths = seed.dataFiles;
            return;
        }
    }
}

DataLoadContext LoadContext(Shell& shell) {
    return DataLoadContext{shell.reader,          shell.Waypoints(), shell.sua, shell.files, shell.remembered,
                           shell.dataSetName,     shell.filesDialog, shell.settings.ignoreSuasAbove};
}

int Ask(Shell& shell, const char* text, const char* title) {
    // Returns the message kit's answer code, which callers compare with kAnswerYes.
    return ShowMessage(shell.kit, platform::kMainWindow, text, title, MessageStyle::YesNo);
}

// Step 3 "Yes": the port search, with what the command line pre-answers.
void SearchForReceiver(Shell& shell, const StartChoices& choices) {
    AppState& app = shell.app;
    PortSearchRequest request;
    request.portMask = static_cast<uint32_t>(shell.settings.GpsPort);
    bool overridden = false;
    if (!choices.port.empty()) {
        if (auto n = platform::ComPortNumber(choices.port)) {
            // A named port narrows the search to its single bit: port n sets bit n-1, so port 3
            // gives mask 4.
            request.portMask = 1u << (*n - 1);
            overridden = true;
        }
    }
    if (!choices.device.empty()) {
        // A named device is tried first, and a failure to open it is reported on stderr.
        request.firstPort = choices.device;
        request.openFailed = [](const std::string& name) {
            std::fprintf(stderr, "vantora: cannot open the device %s\n", name.c_str());
        };
    }
    request.detect = [](InstrumentLink& link) { return Detect(link, platform::kMainWindow); };
    // The configured rate is set on the link before the search opens any port.
    app.instrument.baudRate = shell.settings.GpsBaud;
    PortSearchResult result = SearchAndDetect(app.instrument, platform::kMainWindow, request);
    app.simulating = result.simulating;
    // A command-line port that the search kept is not written back, so a one-off override leaves
    // the saved port alone. A search that ended elsewhere is stored either way.
    if (result.portMask != request.portMask || !overridden) shell.settings.GpsPort = static_cast<int>(result.portMask);
    // The found link mode is stored only with a receiver; with the simulator, the configured
    // enable level stays.
    if (!app.simulating) {
        app.enableLevel = result.mode;
        shell.settings.PNenableLevel = result.mode;
    }
}

void CheckSuaOutlines(Shell& shell) {
    // The last remembered path names the file in the message, or an empty name when none is
    // remembered.
    std::string fileName = shell.remembered.paths.empty() ? std::string() : shell.remembered.paths.back();
    std::optional<std::string> bad = CheckSuaLongitudes(shell.sua, fileName);
    if (!bad) return;
    ShowMessage(shell.kit, platform::kMainWindow, *bad, kSuaCorruptionTitle, MessageStyle::Ok);
    DataLoadContext context = LoadContext(shell);
    // Bad longitudes force a full reload. The settings are then saved, and home, the current task
    // point and the task are reset from the reload's home.
    ReloadResult reload = ReloadDataFiles(context);
    SaveSettings(shell);
    // With no logger waypoints left, the active-waypoint exchange is turned off.
    if (!reload.loggerWaypointsRemain) shell.settings.exchangeActiveWaypoint = false;
    shell.homeIndex = reload.home;
    shell.app.currentTaskPoint = reload.home;
    RebuildTaskAfterLoad(shell);
}

}  // namespace

DataLoadContext DataLoadContextFor(Shell& shell) { return LoadContext(shell); }

void StartSimulatorAtHome(Shell& shell) {
    AppState& app = shell.app;
    shell.simulator.SetSimulatorParameters(app.simTrack, app.simSpeed);
    float lat = 0;
    float lon = 0;
    const WaypointDb& db = shell.Waypoints();
    // A home index outside the database leaves the start at 0, 0. The result of StartSimulator is
    // discarded.
    if (shell.homeIndex >= 0 && shell.homeIndex < db.count) {
        lat = db.waypoints[static_cast<size_t>(shell.homeIndex)].latitude;
        lon = db.waypoints[static_cast<size_t>(shell.homeIndex)].longitude;
    }
    (void)shell.simulator.StartSimulator(lat, lon);
}

void LoadSettings(Shell& shell) {
    (void)settings::ConfigStore().LoadConfiguration(shell.settings, shell.remembered);
    AppState& app = shell.app;
    const settings::Settings& s = shell.settings;
    app.kollsman = s.Kollsman;
    app.enableLevel = s.PNenableLevel;
    // Recording is on whenever a non-zero logging interval is stored.
    app.pdaRecorderOn = s.LoggingInterval != 0;
    SetEquipmentType(app, static_cast<EquipmentType>(s.EquipmentType));
    app.instrument.baudRate = s.GpsBaud;
    // The map and glide settings are applied last, from the fully read record.
    ApplyMapSettings(shell);
    ApplyGlideSettings(shell);
}

void SaveSettings(Shell& shell) {
    AppState& app = shell.app;
    settings::Settings& s = shell.settings;
    // The application's live Kollsman value and enable level, and the view's panning state, are
    // copied back first, so changes made in flight reach the file.
    s.Kollsman = app.kollsman;
    s.PNenableLevel = app.enableLevel;
    s.panningAllowed = shell.mapView.panEnabled;
    settings::ConfigStore().SaveConfiguration(s, shell.remembered);
}

void RunStartup(Shell& shell, const StartChoices& choices) {
    AppState& app = shell.app;
    // Later calls return here, because initialising is cleared at the end.
    if (!app.initialising) return;
    InstallMessageKit(shell.kit);
    RegisterDetectionTemplate();
    RegisterFilesDialogTemplate();

    // 1. The screen starts white.
    platform::ScreenBitmap().Fill(0xFFFFFF);

    // 2. The start-up box.
    (void)OpenWaitNotice(shell.kit, platform::kMainWindow, "Vantora II \nVersion 3.0\n", "Starting VTRA");
    platform::PauseWithDialogs(kStartupBoxMs);
    // The scale is set before any data loads; the rebuild after the load in step 6 may set it
    // again.
    SetScaleValue(shell.map, 10);
    CloseWaitNotice(shell.kit, platform::kMainWindow);

    // 3. Receiver or simulator.
    bool withGps = !choices.simulate &&
                   Ask(shell, "Yes to run with GPS,\nNo to run simulator.", "Search for GPS?") == kAnswerYes;
    if (withGps) {
        SearchForReceiver(shell, choices);
    } else {
        (void)app.instrument.Init(platform::kMainWindow, "COM1:");
        app.simulating = true;
    }

    // 4.
    (void)OpenWaitNotice(shell.kit, platform::kMainWindow, "Waiting for startup.", "Initializing GPS");

    // 5. A GPS-NAV's site waypoints, read before the listener takes the port.
    if (!app.simulating && app.enableLevel == static_cast<int>(LinkMode::GpsNav)) {
        (void)ReadLoggerWaypoints(app.instrument, shell.Waypoints());
    }
    // The listener starts only after any logger waypoints were read, since both use the port.
    if (!app.simulating) (void)app.instrument.Listen(true);

    // 6. The remembered data files, silently; a first start seeds the demo.
    SeedDemoOnFirstStart(shell, choices.programPath);
    DataLoadContext context = LoadContext(shell);
    LoadDataFiles(context, AskPilot::No);
    // Boxes, extents, task-capable list, airspace filters and the map's
    // reference latitude and scale follow every load, this one too.
    RebuildDerived(shell.Waypoints(), shell.sua, shell.settings.ignoreSuasAbove);

    // 7.
    CheckSuaOutlines(shell);

    // 8., 9.
    LoggerAvailable logger = (app.simulating || app.enableLevel == 0 || app.enableLevel == 6) ? LoggerAvailable::No
                                                                                            : LoggerAvailable::Yes;
    SendToLogger send = [&app](WaypointDb& db, const std::string& setName) {
        (void)SendLoggerWaypoints(app.instrument, db.LoggerWaypoints.data(), db.loggerCount, setName);
    };
    (void)ChooseWaypointSet(shell.Waypoints(), shell.sua, logger, send, shell.settings.ignoreSuasAbove,
                            shell.dataSetName);
    // With no waypoints on the logger, the active-waypoint exchange is switched off.
    if (app.instrument.loggerWaypointCount.load() == 0) shell.settings.exchangeActiveWaypoint = false;

    // 10. Home, the map thread, the home position for the background.
    shell.homeIndex = FindHome(shell.Waypoints());
    app.currentTaskPoint = shell.homeIndex;
    RebuildTaskAfterLoad(shell);
    // The map thread tells the window of each finished frame (1026), which
    // marks it ready and repaints.
    shell.map.frameReady = [] { platform::Send(platform::kMainWindow, platform::kMsgMapReady); };
    shell.mapThreadStarted = StartMapThread(shell.map);
    HandHomeToBackground(app, shell.Waypoints(), shell.homeIndex);

    // 11.
    StartBackgroundThreads(app, shell.Waypoints());

    // 12. The simulator from home.
    if (app.simulating) {
        StartSimulatorAtHome(shell);
        // The simulated wind is written into the link's flight data after the simulator has
        // started.
        EditFlightData(app.instrument.state, [](FlightData& f) {
            f.instrument.windDirection = 190;
            f.instrument.windSpeed = 5.0f;
            f.instrument.headwind = 2.2f;
        });
    }

    // 13.
    CloseWaitNotice(shell.kit, platform::kMainWindow);
    // Cleared only after the notice closes; the invalidation then repaints the finished screen.
    app.initialising = false;
    platform::Invalidate();
}

void RunShutdown(Shell& shell) {
    // The flight file is closed before the settings are written.
    shell.recorder.CloseFlightFile();
    SaveSettings(shell);
}
