/*
 * Keeps a ring of recent positions whose length is clamped to 1 through kCapacity.
 * RecordTrailPoint advances the position before writing and marks the ring wrapped when it passes
 * the end. TrailReset runs under the trail's mutex: it repositions the ring on the erase code or a
 * change of length, then stores the new length in oldLength for the next comparison.
 */
#include "map/TrackHistory.h"

#include <algorithm>

int TrailLength(int configured) { return std::clamp(configured, 1, TrackHistory::kCapacity); }

void RecordTrailPoint(TrackHistory& trail, int length, float lat, float lon) {
    const int n = TrailLength(length);
    // An oldLength of 0 is taken as unset and is filled with the first length used.
    if (trail.oldLength == 0) trail.oldLength = n;
    // ">=" also catches a ring shortened without a reset.
    if (++trail.trailPos >= n) {
        trail.trailPos = 0;
        trail.trailWrapped = true;
    }
    trail.trailLat[trail.trailPos] = lat;
    trail.trailLon[trail.trailPos] = lon;
}

void TrailReset(TrackHistory& trail, int code, int newLength) {
    std::lock_guard lock(trail.mutex);
    const int n = TrailLength(newLength);
    if (code == kEraseTracksCode) {
        trail.trailPos = 0;
        trail.trailWrapped = false;
    } else if (n > trail.oldLength && trail.trailWrapped) {
        trail.trailPos = trail.oldLength;
        trail.trailWrapped = false;
    } else if (n < trail.oldLength && n < trail.trailPos) {
        trail.trailPos = 0;
        trail.trailWrapped = false;
    }
    trail.oldLength = n;
}
