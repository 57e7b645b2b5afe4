#pragma once
// The one application object. It owns every other piece of program state;
// the parts that later floors build join it in their construction order.
#include <memory>

#include "app/CycleCollaborators.h"
#include "data/BackgroundComputations.h"
#include "link/FlightData.h"
#include "link/InstrumentLink.h"
#include "link/LinkState.h"
#include "logger/DeclarationTransfer.h"
#include "nav/GlidePolar.h"
#include "nav/WindEstimator.h"
#include "settings/Settings.h"
#include "task/Task.h"
#include "task/TaskNavigation.h"
#include "task/TaskStatistics.h"
#include "ui/ScreenState.h"
#include "task/SuaWarning.h"

struct ManualWind {
    float speed = 0;       // metres per second
    int direction = 0;     // degrees
    bool on = false;
};

struct AppState {
    AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Every setting that outlives a run, in the one place its users read:
    // the dialogs change it here, the configuration store loads and saves it.
    settings::Settings settings;

    // Components, in construction order.
    nav::WindEstimator wind;
    // What a declaration sent, for the listener's read-back; built before the
    // link so that it outlives the listener.
    DeclarationTransfer declarations;
    // The instrument link (port, listener, watchdog); its parser state and
    // flight data are what the new-data cycle reads as `link`.
    InstrumentLink instrument;
    LinkState& link = instrument.state;

    // The McCready and wind-source record.
    double mcCready = 0;            // metres per second
    ManualWind manualWind;
    bool instrumentInUse = true;    // the instrument's wind is shown until the first cycle

    CycleCollaborators collaborators{.background = &backgroundHandOver};

    // Fields of the new-data cycle.
    bool initialising = true;       // new-data messages are ignored until start-up is done
    bool simulating = false;
    float simSpeed = 150.0f;
    float simTrack = 0;             // degrees
    int simTurnRate = 0;            // degrees per simulator step
    FixStatus fixStatus = FixStatus::NoData;  // of the last cycle
    float latitude = 0;
    float longitude = 0;
    int trackDegrees = 0;
    bool loggerRecording = false;
    float altitude = 0;             // metres above sea level
    double bugs = 0;                // percent of clean performance; 0 is taken as 70
    double ballast = 0;             // fraction of the capacity, 0 to 1
    int instrumentHoldMc = 0;       // cycles the pilot's new value wins over the instrument's
    int instrumentHoldBallast = 0;
    int instrumentHoldBugs = 0;
    int currentTaskPoint = 0;       // waypoint index of the target
    int previousTaskPoint = 0;
    // The one task (large: on the heap), its navigation state and the
    // statistics page's estimate.
    std::unique_ptr<task::Task> task = std::make_unique<task::Task>();
    task::NavigationState taskNav;
    task::TaskStats taskStats;
    int keepAliveCount = 0;
    bool mapReady = false;
    int enableLevel = 0;            // LinkMode of the last equipment detection
    bool circling = false;          // result of the last circling test

    // The main screen's pages, buttons and touch rectangles.
    ScreenState screen;

    // The glide settings (loaded from the configuration by
    // ApplyGlideSettings) and the polar computed from them with the bugs and
    // ballast it was last computed for; a change of either recomputes it.
    // ("Finish Height", "Total Energy FG" and "Differential Alt." are read
    // from the settings.)
    nav::PolarSettings polarSettings;
    nav::GlidePolar polar;
    double polarBugs = -1;                // none yet: the first cycle computes it
    double polarBallast = -1;

    // The position handed to the map: the fix, moved by the map view's pan
    // offsets while panning or editing an area target.
    float mapLatitude = 0;
    float mapLongitude = 0;
    int mapTrackDegrees = 0;

    double kollsman = 1013.2;             // QNH, hectopascal
    // This run records (the setting's interval is not 0 and no file was
    // declined or left unanswered).
    bool pdaRecorderOn = false;

    // The airspace warnings: the area warned, the snooze, the shut-offs.
    SuaWarningState suaWarning;

    // The background computations, built last so they stop (joining their
    // threads) before the waypoints they walk are torn down.
    BackgroundComputations background;
    BackgroundHandOver backgroundHandOver{background};
};

// Metres per second per knot, as the instrument's McCready is converted.
inline constexpr double kKnotsPerMetrePerSecond = 1.943846;

// The configured equipment, as the settings hold it.
inline EquipmentType Equipment(const AppState& app) { return static_cast<EquipmentType>(app.settings.EquipmentType); }
// Sets it, and the link's view of it that the listener's parser reads.
void SetEquipmentType(AppState& app, EquipmentType type);
