#pragma once
// Loading the chosen data files: at start-up without asking (the remembered
// files), and from the menu entry "SUA, WP Files" after the pilot chose again.
#include <string>

#include "data/DataFileList.h"

class DataFileReader;
struct WaypointDb;
struct SuaDb;

// What a load works on; all owned elsewhere (by the application object).
struct DataLoadContext {
    DataFileReader& reader;
    WaypointDb& waypoints;
    SuaDb& sua;
    DataFileList& files;
    RememberedFiles& remembered;
    std::string& dataSetName;
    DataFilePicker& picker;
    double ignoreSuasAboveMetres = 3047.9;  // for the merge with logger waypoints
};

enum class AskPilot { No, Yes };

void LoadDataFiles(DataLoadContext& context, AskPilot ask);

struct ReloadResult {
    bool loggerWaypointsRemain = false;  // else "Exchange Active Waypoint" goes off
    int home = 0;                        // the new navigation target
    bool shutOffCleared = false;         // areas shut off for twelve hours were active again
};

// The data part of the menu action "SUA, WP Files": empties both databases,
// loads with asking, rebuilds the derived data and finds home. The caller then
// saves the configuration, switches "Exchange Active Waypoint" off when no
// logger waypoints remain, sets the target and rebuilds the task entries.
ReloadResult ReloadDataFiles(DataLoadContext& context);
