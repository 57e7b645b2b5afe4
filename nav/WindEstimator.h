#pragma once
// Wind from circling drift. With a plain GPS there is no airspeed, so the
// position at the start of a measured turn is compared with the position one
// whole turn later; the drift over the time is the wind. The latest five
// circles are averaged into the estimate the final glide and the wind page
// use. Wind directions are where the air moves TO, degrees true.
#include <array>
#include <mutex>

#include "nav/CirclingDetector.h"

namespace nav {

struct WindEstimate {
    double speed = 0;   // metres per second
    int direction = 0;  // degrees, direction the air moves towards
    int circles = 0;    // circles measured so far
};

class WindEstimator {
public:
    static constexpr int kRingSize = 100;
    static constexpr int kHistorySize = 20;
    static constexpr int kDepth = 5;

    // One GPS fix (seconds of the UTC day, degrees, track in degrees);
    // answers whether samples of a circle are being recorded.
    bool WindUpdate(int secondsOfDay, double latitude, double longitude, double track);
    // The circling test of the new-data cycle, timed by the local clock.
    bool CirclingDetect(int trackDegrees) { return circling_.Update(trackDegrees); }

    // The published estimate; safe to read from any thread.
    WindEstimate Estimate() const;
    bool Recording() const { return recording_; }
    double TurnRate() const { return turnRate_; }
    int LastDuration() const { return lastDuration_; }

private:
    struct Sample {
        int track = 0;
        double latitude = 0, longitude = 0;
        int time = 0;
    };
    struct Drift {
        double north = 0, east = 0;  // metres
        int duration = 0;            // seconds
    };

    void StoreSample(int track, double latitude, double longitude, int seconds);
    void MeasureCircle();
    int FindCircleEnd() const;
    void Average();

    int lastTime_ = 0;
    int lastTrack_ = 0;
    double turnRate_ = 0;
    bool inTurn_ = false;
    bool recording_ = false;
    int turnStart_ = 0;
    double startLatitude_ = 0, startLongitude_ = 0;
    int startTrack_ = 0;
    std::array<Sample, kRingSize> samples_{};
    int next_ = 0;
    int stored_ = 0;  // samples written since recording began
    int lastDuration_ = 0;
    float lastBearing_ = 0;
    std::array<Drift, kHistorySize> history_{};  // oldest first
    int circles_ = 0;
    double windSpeed_ = 0;
    double windDirection_ = 0;

    mutable std::mutex publishedMutex_;
    WindEstimate published_;

    CirclingDetector circling_;
};

// The airspeed minus the ground speed for a wind (speed, direction the air
// moves towards) and a ground vector (speed, track).
double HeadwindFromWind(double windSpeed, double windDirection, double groundSpeed, double track);

}  // namespace nav
