// Cost of the background computations: one whole reachability pass (batches
// of ten until the cursor comes back to 0) over a full database of 2000
// waypoints, all of them landable fields within 200 km (the worst case:
// every one is a final-glide evaluation), and one whole distances pass over
// 2000 far waypoints.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "data/BackgroundComputations.h"

namespace {

std::unique_ptr<WaypointDb> FullDatabase(double spreadDegrees, bool landable) {
    auto db = std::make_unique<WaypointDb>();
    for (int i = 0; i < WaypointDb::kCapacity; ++i) {
        Waypoint w;
        w.latitude = static_cast<float>(47.0 + spreadDegrees * std::sin(i * 0.37));
        w.longitude = static_cast<float>(8.0 + spreadDegrees * std::cos(i * 0.53));
        w.elevation = 1000 + i % 2000;
        w.landable = landable;
        w.turnpoint = true;
        if (!StoreWaypoint(*db, w)) break;
    }
    return db;
}

BackgroundInputs Inputs() {
    BackgroundInputs in;
    in.latitude = 47.0f;
    in.longitude = 8.0f;
    in.arrival.altitude = 2000;
    in.arrival.glide = {6.0, 230.0, 0.0, 1.5};
    return in;
}

void BM_ReachabilityPass2000(benchmark::State& state) {
    auto db = FullDatabase(1.0, true);  // within about 160 km
    const BackgroundInputs in = Inputs();
    RefreshAllDistances(*db, in.latitude, in.longitude);
    int batches = 0;
    for (auto _ : state) {
        int cursor = 0;
        do {
            cursor = RunReachabilityBatch(*db, cursor, in);
            ++batches;
        } while (cursor != 0);
        benchmark::DoNotOptimize(db->waypoints[0].arrivalMargin.load());
    }
    state.counters["batches"] = benchmark::Counter(batches, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * db->count);
}
BENCHMARK(BM_ReachabilityPass2000)->Unit(benchmark::kMicrosecond);

void BM_DistancesPass2000(benchmark::State& state) {
    auto db = FullDatabase(10.0, false);
    for (int i = 0; i < db->count; ++i) db->waypoints[static_cast<size_t>(i)].distance = 1e7f;  // all far
    for (auto _ : state) {
        int cursor = 0;
        do {
            cursor = RunDistancesBatch(*db, cursor, 47.0f, 8.0f);
        } while (cursor != 0);
        // Keep them far so every pass does the same work.
        for (int i = 0; i < db->count; ++i) db->waypoints[static_cast<size_t>(i)].distance = 1e7f;
    }
    state.SetItemsProcessed(state.iterations() * db->count);
}
BENCHMARK(BM_DistancesPass2000)->Unit(benchmark::kMicrosecond);

}  // namespace
