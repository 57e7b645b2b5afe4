#include "app/BackgroundStartup.h"

#include "app/AppState.h"
#include "data/WaypointDb.h"

void HandHomeToBackground(AppState& app, const WaypointDb& db, int homeIndex) {
    if (db.count <= 0 || homeIndex < 0 || homeIndex >= db.count) return;
    const Waypoint& home = db.waypoints[static_cast<size_t>(homeIndex)];
    app.background.SetPosition(home.latitude, home.longitude);
}

void StartBackgroundThreads(AppState& app, WaypointDb& db) {
    // Failures are kept, as the pilot is never told of them.
    (void)app.background.StartBackgroundThreads(db);
}
