#include "nav/WindEstimator.h"

#include <algorithm>
#include <cmath>

#include "nav/Constants.h"
#include "nav/Conversions.h"
#include "nav/Geodesy.h"
#include "nav/ScreenGeometry.h"

namespace nav {

bool WindEstimator::WindUpdate(int seconds, double latitude, double longitude, double track) {
    const int dt = seconds - lastTime_;
    const int t = RoundHalf(track);
    // A fix with the same time keeps the previous rate.
    if (dt != 0) turnRate_ = static_cast<double>(WrappedTrackDifference(t, lastTrack_)) / dt;

    if (turnRate_ >= 4) {
        if (!inTurn_) {
            inTurn_ = true;
            turnStart_ = seconds;
        }
        if (recording_) {
            StoreSample(t, latitude, longitude, seconds);
        } else if (seconds >= turnStart_ + 20) {
            // Twenty seconds into the turn the glider circles steadily.
            recording_ = true;
            turnStart_ = seconds;
            startLatitude_ = latitude;
            startLongitude_ = longitude;
            startTrack_ = t;
            next_ = 0;
            stored_ = 0;
        }
    } else {
        inTurn_ = false;
        if (recording_) {
            recording_ = false;
            MeasureCircle();
        }
    }
    lastTime_ = seconds;
    lastTrack_ = t;
    return recording_;
}

void WindEstimator::StoreSample(int track, double latitude, double longitude, int seconds) {
    samples_[next_] = {track, latitude, longitude, seconds};
    next_ = (next_ + 1) % kRingSize;
    ++stored_;
}

// Walks back from the newest sample to the one whose track comes closest to
// the start track (within 20 degrees): there the glider had turned a whole
// number of circles. Only samples of this recording are visited, newest
// first, so the ring's stale entries are never taken. Answers -1 when none.
int WindEstimator::FindCircleEnd() const {
    const int available = std::min(stored_, kRingSize);
    if (available == 0) return -1;
    int k = (next_ + kRingSize - 1) % kRingSize;
    int best = WrappedTrackDifference(startTrack_, samples_[k].track);
    for (int visited = 1; visited < available; ++visited) {
        const int previous = (k + kRingSize - 1) % kRingSize;
        const int d = WrappedTrackDifference(startTrack_, samples_[previous].track);
        if (best < 20 && d >= best) return k;
        best = d;
        k = previous;
    }
    return -1;
}

void WindEstimator::MeasureCircle() {
    const int k = FindCircleEnd();
    if (k < 0) return;
    const Sample& end = samples_[k];
    lastDuration_ = end.time - turnStart_;
    // Too short a circle, or one across midnight, gives no measurement.
    if (lastDuration_ <= 20) return;

    const DistanceBearing db = GreatCircle(startLatitude_, startLongitude_, end.latitude, end.longitude);
    // The drift is kept as the direction it came from.
    lastBearing_ = db.bearing - 3.14159274f;
    if (lastBearing_ < 0) lastBearing_ += 6.2831855f;
    ++circles_;
    const Drift drift{db.distance * std::cos(static_cast<double>(lastBearing_)),
                      db.distance * std::sin(static_cast<double>(lastBearing_)), lastDuration_};
    const int held = std::min(circles_ - 1, kHistorySize);
    if (held == kHistorySize) {
        std::move(history_.begin() + 1, history_.end(), history_.begin());
        history_[kHistorySize - 1] = drift;
    } else {
        history_[held] = drift;
    }
    Average();
}

void WindEstimator::Average() {
    const int held = std::min(circles_, kHistorySize);
    const int n = std::min(held, kDepth);
    double north = 0, east = 0;
    int duration = 0;
    for (int i = held - n; i < held; ++i) {
        north += history_[i].north;
        east += history_[i].east;
        duration += history_[i].duration;
    }
    if (duration == 0) return;

    // atan2 covers the axes as well: 0 north, +-90 east and west, 180 south.
    double direction = (north == 0 && east == 0) ? 0 : std::atan2(east, north) * 180 / kPi;
    if (direction < 0) direction += 360;
    windSpeed_ = std::sqrt(north * north + east * east) / duration;
    windDirection_ = direction;

    int towards = static_cast<int>(direction) + 180;
    if (towards > 360) towards -= 360;
    std::lock_guard lock(publishedMutex_);
    published_ = {windSpeed_, towards, circles_};
}

WindEstimate WindEstimator::Estimate() const {
    std::lock_guard lock(publishedMutex_);
    return published_;
}

double HeadwindFromWind(double windSpeed, double windDirection, double groundSpeed, double track) {
    const Vector2 ground = PolarToCartesian(groundSpeed, 90 - track);
    const Vector2 wind = PolarToCartesian(windSpeed, 90 - windDirection);
    const double dx = ground.x - wind.x, dy = ground.y - wind.y;
    return std::sqrt(dx * dx + dy * dy) - groundSpeed;
}

}  // namespace nav
