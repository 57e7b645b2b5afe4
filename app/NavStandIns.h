#pragma once
// Stand-ins for the wind estimator and the QNH altitude until nav/ provides
// them; the cycle reaches them only through the two names below.
// FIXME: replace with nav/'s WindEstimator and QnhAltitude.
#include <cmath>

class StandInWindEstimator {
public:
    // Feeds a GPS fix; true while a circle is being recorded.
    bool WindUpdate(int secondsOfDay, float latitude, float longitude, float track) { return false; }
    bool CirclingDetect(int trackDegrees) { return false; }
};

// Altitude above sea level for a pressure altitude (standard atmosphere).
inline double StandInQnhAltitude(double pressureAltitude, double qnh) {
    const double p = std::pow(3.77818 - pressureAltitude / 11731.17, 5.2066249);
    return 44322.48 * (1 - std::pow(p / qnh, 0.192063));
}

using CycleWindEstimator = StandInWindEstimator;
inline double CycleQnhAltitude(double pressureAltitude, double qnh) { return StandInQnhAltitude(pressureAltitude, qnh); }
