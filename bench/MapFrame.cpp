// One whole map frame: full databases (2000 waypoints, 800 airspace areas of
// 399 points) all on screen, north-up and track-up; the same data with the
// map far away so every area is off screen; and a frame over the demo data.
// The frame is what the map thread draws after every fix.
//
// tools/frame-instructions.sh counts the instructions of MeasuredFrame under
// callgrind; VANTORA_BENCH_FRAMES fixes the number of frames per case so the
// count per frame is exact. One frame is drawn before the measured ones so
// that caches filled by the first frame are not counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "tests/map/MapTestSupport.h"

namespace {

// Everything on screen around 52N 10E at 360 pixels per degree (refLat 0).
void FillFullData(MapFixture& f) {
    for (int i = 0; i < WaypointDb::kCapacity; ++i) {
        const float x = static_cast<float>((i * 37) % 230 + 5), y = static_cast<float>((i * 53) % 310 + 5);
        Waypoint& w = f.AddWaypoint(52 - (y - 176) / 360, 10 + (x - 120) / 360, "WAYPOINT NAME");
        w.turnpoint = i % 3 == 0;
        w.landable = i % 4 == 0;
        w.airport = i % 8 == 0;
        w.arrivalMargin = 200;
        w.distance = 30000;
    }
    for (int a = 0; a < SuaDb::kCapacity; ++a) {
        SuaArea& area = f.sua->areas[f.sua->count++];
        const double cx = 10 + ((a * 29) % 200 - 100) / 360.0, cy = 52 + ((a * 41) % 280 - 140) / 360.0;
        const double r = (10 + a % 40) / 360.0;
        area.pointCount = 399;
        for (int p = 0; p < 398; ++p) {
            const double angle = p * 6.283185307 / 398;
            area.lat[p] = static_cast<float>(cy + r * std::sin(angle));
            area.lon[p] = static_cast<float>(cx + r * std::cos(angle));
        }
        area.lat[398] = area.lat[0], area.lon[398] = area.lon[0];
        area.box[0] = static_cast<float>(cy + r), area.box[1] = static_cast<float>(cy - r);
        area.box[2] = static_cast<float>(cx + r), area.box[3] = static_cast<float>(cx - r);
        area.active = true;
        area.closed = true;
    }
    f.request.settings.labels = LabelSettings{true, true, 1, 2};
    f.request.settings.tracksOn = true;
    f.request.settings.tracksLength = 2000;
    f.request.loggerRecording = true;
    f.request.targetIndex = 10;
    f.request.altitude = 1000;
    f.request.turnpointRadius = 500;
    for (int i = 0; i < 2000; ++i) {
        f.request.aircraftLat = 52 + std::sin(i * 0.01f) * 0.3f;
        f.request.aircraftLon = 10 + std::cos(i * 0.013f) * 0.3f;
        RecordTrailPoint(f.renderer->trail, 2000, f.request.aircraftLat, f.request.aircraftLon);
    }
    f.request.aircraftLat = f.request.mapCentreLat;
    f.request.aircraftLon = f.request.mapCentreLon;
}

[[gnu::noinline]] void MeasuredFrame(MapRenderer& renderer, platform::Canvas& dc, const MapRequest& request) {
    DrawMapFrame(renderer, dc, request);
    benchmark::ClobberMemory();  // not a tail call: callgrind sees the whole frame inside
}

void RunFrames(benchmark::State& state, MapFixture& f) {
    platform::Canvas dc(f.frame);
    DrawMapFrame(*f.renderer, dc, f.request);
    for (auto _ : state) MeasuredFrame(*f.renderer, dc, f.request);
    benchmark::DoNotOptimize(f.frame.Pixel(120, 176));
}

// A fixed frame count when asked for, else Google Benchmark's own choice.
void Frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (const char* frames = std::getenv("VANTORA_BENCH_FRAMES")) {
        const int n = std::atoi(frames);
        if (n > 0) b->Iterations(n);
    }
}

void BM_FullFrameNorthUp(benchmark::State& state) {
    MapFixture f;
    FillFullData(f);
    RunFrames(state, f);
}
BENCHMARK(BM_FullFrameNorthUp)->Apply(Frames);

void BM_FullFrameTrackUp(benchmark::State& state) {
    MapFixture f;
    FillFullData(f);
    f.request.trackUp = true;
    f.request.mapHeading = 137;
    f.request.centreY = 256;
    RunFrames(state, f);
}
BENCHMARK(BM_FullFrameTrackUp)->Apply(Frames);

// The same data seen from two degrees further east: every area and waypoint
// lies off screen, so the frame is the box tests and projections alone.
void BM_OffscreenFrame(benchmark::State& state) {
    MapFixture f;
    FillFullData(f);
    f.request.mapCentreLon = f.request.aircraftLon = 12;
    RunFrames(state, f);
}
BENCHMARK(BM_OffscreenFrame)->Apply(Frames);

void BM_DemoFrame(benchmark::State& state) {
    MapFixture f;
    const std::string demo = std::string(VANTORA_SOURCE_DIR) + "/assets/demo/My Documents/SUAsandWPs/";
    DataFileReader reader(*f.renderer->waypointDb, *f.sua);
    if (!reader.ReadTextFile(demo + "Vantfeld.dat", platform::PathKind::Host) ||
        !reader.ReadTextFile(demo + "Vantfeld.sua", platform::PathKind::Host)) {
        state.SkipWithError("demo data missing");
        return;
    }
    RebuildDerived(*f.renderer->waypointDb, *f.sua, 10000);
    f.request.mapCentreLat = f.request.aircraftLat = f.renderer->startLat;
    f.request.mapCentreLon = f.request.aircraftLon = f.renderer->startLon;
    f.request.settings.labels = LabelSettings{true, false, 2, 1};
    f.request.targetIndex = 2;
    RunFrames(state, f);
}
BENCHMARK(BM_DemoFrame)->Apply(Frames);

}  // namespace
