// Speed of the flight computer's arithmetic on the hot paths: the great-circle
// distance and bearing (every waypoint, every pass of the background
// computations) and one wind-estimator fix (every GPS fix).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "nav/Geodesy.h"
#include "nav/WindEstimator.h"

namespace {

void BM_GreatCircle(benchmark::State& state) {
    std::vector<float> lat(1024), lon(1024);
    for (int i = 0; i < 1024; ++i) {
        lat[i] = 45.0f + 5.0f * std::sin(i * 0.37f);
        lon[i] = 8.0f + 6.0f * std::cos(i * 0.53f);
    }
    size_t i = 0;
    for (auto _ : state) {
        const size_t j = (i + 517) & 1023;
        nav::DistanceBearing db = nav::GreatCircle(lat[i], lon[i], lat[j], lon[j]);
        benchmark::DoNotOptimize(db);
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GreatCircle);

struct Fix {
    double lat, lon, track;
};

// A thermal every 80 s: 65 s turning at 12 deg/s in a 4 m/s wind, then
// straight; so the measurement of circles is part of the cost.
std::vector<Fix> CirclingFlight(int seconds) {
    std::vector<Fix> fixes;
    double east = 0, north = 0, track = 0;
    for (int s = 0; s < seconds; ++s) {
        const bool turning = s % 80 < 65;
        if (turning) track = std::fmod(track + 12, 360);
        east += 25 * std::sin(track * 0.0174533) + 4;
        north += 25 * std::cos(track * 0.0174533);
        fixes.push_back({47 + north / 111195.0, 11 + east / 75850.0, track});
    }
    return fixes;
}

void BM_WindUpdate(benchmark::State& state) {
    const std::vector<Fix> fixes = CirclingFlight(8000);
    nav::WindEstimator wind;
    size_t i = 0;
    int seconds = 0;
    for (auto _ : state) {
        const Fix& f = fixes[i];
        benchmark::DoNotOptimize(wind.WindUpdate(seconds++, f.lat, f.lon, f.track));
        if (++i == fixes.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["circles"] = wind.Estimate().circles;
}
BENCHMARK(BM_WindUpdate);

}  // namespace
