// One whole main-screen paint over a finished map frame: the boxes, numbers,
// pages and panels, not the map frame itself. The counter "allocs" is the
// number of C++ heap allocations per paint, which must stay 0: everything is
// drawn with stock brushes, fonts made once and fixed buffers.
//
// Instructions per paint under callgrind (a build without sanitizers):
//   valgrind --tool=callgrind --callgrind-out-file=cg.out build/rel/bench/bench_MainScreen
//     --benchmark_filter=Glide --benchmark_min_time=200x   (one command line)
//   callgrind_annotate --inclusive=yes cg.out | grep PaintMainScreen
// and divide by the paints run (the iterations plus the warm-up paint).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "platform/Canvas.h"
#include "ui/MainScreen.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene {
    platform::Bitmap frame{240, 320};
    platform::Bitmap backBuffer{240, 320};
    ScreenInput in;
    PaintHooks hooks;
    ScreenState state;
    ScreenRecord record;
    PaintTarget target;
    Waypoint waypoint;

    Scene() {
        // A finished map frame: grey airspace and a few lines, copied in once.
        platform::Canvas map(frame);
        map.FillRect({20, 60, 200, 220}, platform::Brush::LightGrey());
        for (int i = 0; i < 20; ++i) {
            const platform::Point line[2] = {{i * 12, 0}, {240 - i * 12, 320}};
            map.Polyline(line);
        }
        backBuffer.CopyFrom(frame);
        in.latitude = 52.0875f;
        in.longitude = 10.2041667f;
        in.trackDegrees = 40;
        in.fixStatus = FixStatus::Fix3d;
        in.altitude = 1450;
        in.mcCready = 1.5;
        in.nettoVario = -1.3;
        in.speedToFly = 30;
        in.wind.computed = {4.2, 250};
        ScreenSettings& s = in.settings;
        s.showBearing = s.showTrack = s.showTrackError = s.showAverageNetto = s.showSpeedToFly = true;
        target = {23450, 75, 23450, 1210, true};
        hooks.computeTarget = [this] { return target; };
        waypoint.number = 7;
        std::snprintf(waypoint.name, sizeof waypoint.name, "HEIDMOOR");
        waypoint.landable = true;
    }

    void Run(benchmark::State& st) {
        platform::Canvas canvas(backBuffer);
        PaintMainScreen(canvas, in, hooks, state, &record);  // warm-up: first glyphs and saved states
        const long before = gAllocations.load();
        for (auto _ : st) PaintMainScreen(canvas, in, hooks, state, &record);
        st.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                   benchmark::Counter::kAvgIterations);
        st.counters["items"] = static_cast<double>(record.Count());
    }
};

// The flying screen: glide boxes, all five lower numbers, scale box, wind.
void BM_PaintGlideScreen(benchmark::State& st) {
    Scene scene;
    scene.Run(st);
}
BENCHMARK(BM_PaintGlideScreen);

// The busiest screen: position page, wind page with manual wind, headwind,
// zoom arrows and a picked waypoint's panel.
void BM_PaintPagesScreen(benchmark::State& st) {
    Scene scene;
    scene.state.positionPageShown = scene.state.windPageShown = scene.state.headwindShown = true;
    scene.state.zoomButtonsShown = true;
    scene.in.wind.manualOn = true;
    scene.in.wind.manual = {5, 200};
    scene.in.simulating = true;
    scene.in.pickedWaypoint = &scene.waypoint;
    scene.state.pickedWaypoint = 6;
    scene.state.pickTime = scene.in.nowSecond;
    scene.Run(st);
}
BENCHMARK(BM_PaintPagesScreen);

}  // namespace
