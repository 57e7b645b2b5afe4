#pragma once
// Circling for the map's orientation: turning at 4 degrees a second or more
// for more than 15 seconds of the local clock.
#include <atomic>

namespace nav {

class CirclingDetector {
public:
    bool Update(int trackDegrees);
    bool Circling() const { return circling_.load(std::memory_order_relaxed); }

private:
    int lastTime_ = 0;
    int lastTrack_ = 0;
    double rate_ = 0;
    int startTime_ = 0;
    bool started_ = false;
    std::atomic<bool> circling_{false};
};

// |a - b| in degrees, the short way round.
int WrappedTrackDifference(int a, int b);

}  // namespace nav
