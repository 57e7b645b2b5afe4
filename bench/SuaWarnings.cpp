// The airspace check of one paint over a full database: 800 active areas of
// 399 projected points. The glider lies inside a few of them and near a few
// more; the rest are clear of it, their grown boxes sparing the polygon
// tests. A second case puts the glider in every area's box (nested rings),
// the worst a paint can meet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "data/SuaDb.h"
#include "link/LinkState.h"
#include "task/SuaWarning.h"

namespace {

constexpr nav::Pixel kGlider{120, 176};
constexpr float kLatScale = 6667.16f;  // 1 km per 60 pixels: the 100 m margin is 6 pixels

// A closed 399-point ring of `radius` pixels about (cx, cy), as the map stores it.
void Ring(SuaArea& area, double cx, double cy, double radius) {
    area.pointCount = 399;
    for (int p = 0; p < 398; ++p) {
        const double angle = p * 6.283185307 / 398;
        area.pixels[p].Set(static_cast<int>(cx + radius * std::cos(angle)),
                           static_cast<int>(cy + radius * std::sin(angle)));
    }
    area.pixels[398] = area.pixels[0];
    area.pixelCount = 399;
    area.pixelBox[0] = static_cast<int>(cx - radius), area.pixelBox[1] = static_cast<int>(cy - radius);
    area.pixelBox[2] = static_cast<int>(cx + radius), area.pixelBox[3] = static_cast<int>(cy + radius);
    area.active = area.closed = area.drawn = true;
    area.floor = 0;
}

// Areas spread over 4000 x 4000 pixels; every 200th centred on the glider.
std::unique_ptr<SuaDb> SpreadAreas() {
    auto sua = std::make_unique<SuaDb>();
    for (int a = 0; a < SuaDb::kCapacity; ++a) {
        const bool onGlider = a % 200 == 0;
        const double cx = onGlider ? kGlider.x + 10 : (a * 397) % 4000 - 2000;
        const double cy = onGlider ? kGlider.y - 10 : (a * 731) % 4000 - 2000;
        Ring(sua->areas[static_cast<size_t>(a)], cx, cy, 30 + a % 90);
    }
    sua->count = SuaDb::kCapacity;
    return sua;
}

std::unique_ptr<SuaDb> NestedAreas() {
    auto sua = std::make_unique<SuaDb>();
    for (int a = 0; a < SuaDb::kCapacity; ++a) Ring(sua->areas[static_cast<size_t>(a)], kGlider.x + 50, kGlider.y, 100 + a);
    sua->count = SuaDb::kCapacity;
    return sua;
}

void RunChecks(benchmark::State& bench, SuaDb& sua) {
    SuaWarningState state;
    SuaWarningSettings settings;
    LinkState link;
    SuaCheckInputs in{kGlider, kLatScale, true, 1500, 36000};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(CheckSuaWarnings(sua, state, in, settings, link));
    }
    bench.counters["shown"] = state.shownCount;
}

void BM_CheckSuaWarnings_800AreasGliderInAFew(benchmark::State& bench) {
    auto sua = SpreadAreas();
    RunChecks(bench, *sua);
}
BENCHMARK(BM_CheckSuaWarnings_800AreasGliderInAFew);

void BM_CheckSuaWarnings_800AreasAllBoxesHoldTheGlider(benchmark::State& bench) {
    auto sua = NestedAreas();
    RunChecks(bench, *sua);
}
BENCHMARK(BM_CheckSuaWarnings_800AreasAllBoxesHoldTheGlider);

}  // namespace
