#pragma once
// The start-up's two calls into the background computations: the home
// position once the home waypoint is known, then the threads once the data
// files are loaded. The threads then run for the rest of the process.
struct AppState;
struct WaypointDb;

// When there are waypoints, hands the home waypoint's position over (an
// index outside the database hands nothing).
void HandHomeToBackground(AppState& app, const WaypointDb& db, int homeIndex);

// Works out every waypoint's distance and bearing from the stored position
// and starts the reachability and distances threads. The database must live
// as long as `app`. A thread that cannot be created keeps its error text in
// the background object; nothing is shown.
void StartBackgroundThreads(AppState& app, WaypointDb& db);
