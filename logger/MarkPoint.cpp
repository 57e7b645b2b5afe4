#include "logger/MarkPoint.h"

#include <cstdio>

#include "data/WaypointDb.h"
#include "platform/Prompt.h"

bool MarkPoint(WaypointDb& db, float latitude, float longitude, const WaypointDbLock& lock) {
    if (db.count >= WaypointDb::kCapacity) return false;
    const int number = db.count + 1;
    char text[64];
    std::snprintf(text, sizeof text, "Add waypoint number %d ?", number);
    if (platform::ShowPrompt(text, "Marked Point.", platform::PromptStyle::YesNo) != platform::kAnswerYes) return false;
    Waypoint w;
    w.latitude = latitude;
    w.longitude = longitude;
    w.number = number;
    w.shown = true;
    std::snprintf(w.comment, sizeof w.comment, "Pilot marked point.");
    std::snprintf(w.name, sizeof w.name, "Mark point %d", number);
    std::unique_lock<std::mutex> held;
    if (lock) held = lock();
    // The count is read again under the lock: it is what the question showed
    // unless a load ran in between, and then the mark still goes at the end.
    if (db.count >= WaypointDb::kCapacity) return false;
    db.waypoints[static_cast<size_t>(db.count)] = w;
    ++db.count;
    return true;
}
