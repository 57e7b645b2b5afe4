#pragma once
// What the main window owns beside the application object's fields: the
// message kit, the settings record and the remembered files, the data files'
// databases and reader, the map renderer and its view, the simulator and the
// recorder, and the adapters through which the new-data cycle reaches them.
// Built with AppState on the window's first message.
#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/TouchHandlers.h"
#include "data/DataFileList.h"
#include "data/DataFileReader.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "link/Simulator.h"
#include "logger/CambridgeLink.h"
#include "map/MapRenderer.h"
#include "map/MapView.h"
#include "map/MapScreen.h"
#include "map/Zoom.h"
#include "recorder/IgcRecorder.h"
#include "settings/Settings.h"
#include "ui/FilesDialog.h"
#include "ui/MessageKit.h"
#include "ui/PaintHooks.h"
#include "ui/ScreenRecord.h"

struct Shell;

// The recorder behind the cycle's interface: a declined file turns recording off.
class RecorderAdapter final : public FixRecorder {
public:
    explicit RecorderAdapter(Shell& shell) : shell_(shell) {}
    void RecordFix(const RecorderFix& fix) override;

private:
    Shell& shell_;
};

// The map thread behind the cycle's interface. The map centre and the glider
// pixel follow the map view's own pan state (MapView), which the pan reset
// and the pan expiry change.
class MapAdapter final : public MapFrameSink {
public:
    explicit MapAdapter(Shell& shell) : shell_(shell) {}
    // The glider's pixel: the aircraft projected about the panned map centre.
    MapPosition PannedCentre(float latitude, float longitude) override;
    void PlaceGlider(float mapLatitude, float mapLongitude) override;
    // The frame request of one fix with the map settings and the task view.
    void RequestMapFrame(const MapFrameRequest& request) override;

private:
    Shell& shell_;
};

class WaypointsAdapter final : public CycleWaypoints {
public:
    explicit WaypointsAdapter(Shell& shell) : shell_(shell) {}
    int WaypointCount() const override;
    float HomeElevationFeet() const override;
    void SwitchOffGlideToFinish() override {}

private:
    Shell& shell_;
};

class WindowAdapter final : public CycleWindow {
public:
    void InvalidateWindow() override;
    void KeepAwake() override;
};

struct Shell {
    Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    AppState app;
    MessageKit kit;
    settings::Settings& settings = app.settings;  // held by the application object
    RememberedFiles remembered;
    DataFileList files;
    std::string dataSetName;
    FilesDialog filesDialog;

    MapRenderer map;          // holds the waypoint database
    SuaDb sua;
    DataFileReader reader{*map.waypointDb, sua};
    MapView mapView;
    AutoZoomState autoZoom;
    MapTaskView mapTask;  // what the map draws of the task; empty until tasks are built
    bool mapThreadStarted = false;
    bool mapSettingsApplied = false;
    int homeIndex = 0;

    TouchHandlers touch;
    PaintHooks paintHooks;      // the task's and the warnings' parts of the paint
    ScreenRecord screenRecord;  // what the last paint drew, for `dump`
    bool penDown = false;

    recorder::IgcRecorder recorder;
    Simulator simulator{app.instrument};
    // The flight-log download's command session, kept for the program's life.
    CambridgeLink downloadLink;

    RecorderAdapter recorderAdapter{*this};
    MapAdapter mapAdapter{*this};
    WaypointsAdapter waypointsAdapter{*this};
    WindowAdapter windowAdapter;

    WaypointDb& Waypoints() { return *map.waypointDb; }
};

// The map's share of the settings: the distance unit (scale values, zoom
// ladder), the default orientation (glider placed for it) and the panning
// and north-arrow options. Run after the configuration is read, before the
// data files load (their scale reset uses the distance unit).
void ApplyMapSettings(Shell& shell);

// What the layers read of the settings for one frame.
MapSettings MapSettingsFrom(const settings::Settings& s, EquipmentType equipment);

// Up and down zoom one ladder step (noted for the automatic zoom); with
// panning enabled the glider pixel follows the new scale. True when handled.
bool OnMapKey(Shell& shell, platform::Key key);

// The one shell, created on the first message; null before.
Shell* TheShell();
Shell& CreateShell();
