/*
 * Update takes one track per call, derives the turn rate from the local-clock seconds since the
 * last call, and raises the atomic flag once the rate has held for over 15 seconds; any slower
 * reading clears it at once.
 */
#include "nav/CirclingDetector.h"

#include <cstdlib>

#include "nav/TimeHelpers.h"

namespace nav {

int WrappedTrackDifference(int a, int b) {
    int d = std::abs(a - b);
    // Example: tracks 350 and 10 give 340, folded to 20.
    if (d > 180) d = std::abs(d - 360);
    return d;
}

bool CirclingDetector::Update(int track) {
    const int now = SecondsOfLocalDay();
    const int dt = now - lastTime_;
    if (dt != 0) rate_ = static_cast<double>(WrappedTrackDifference(track, lastTrack_)) / dt;
    lastTime_ = now;
    lastTrack_ = track;

    if (rate_ < 4) {
        circling_.store(false, std::memory_order_relaxed);
        started_ = false;
        return false;
    }
    if (Circling()) return true;
    if (!started_) {
        started_ = true;
        startTime_ = now;
        return false;
    }
    if (now - startTime_ > 15) {
        circling_.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

}  // namespace nav
