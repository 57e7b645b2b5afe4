// Loading a full data set from files: 2000 waypoints and 800 airspace areas of
// 399 points each, read through the program's reader, then the derived data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

// These paths are relative to the data root that WriteFiles sets.
const char* const kWaypointFile = "\\bench\\waypoints.dat";
const char* const kSuaFile = "\\bench\\airspace.sua";

// Coordinate(8, 5, 3, 'E', 3) gives "E0080503".
std::string Coordinate(int degrees, int minutes, int seconds, char hemisphere, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%0*d%02d%02d", hemisphere, width, degrees, minutes, seconds);
    return text;
}

std::string WaypointFile() {
    std::string out = "** 2000 generated waypoints\r\n";
    char line[128];
    for (int i = 0; i < 2000; ++i) {
        // The first line is "1,50:00:00N,008:00:00E,100F,TL,WP 1,generated point". Latitudes stay
        // within 50 to 54 degrees and longitudes within 8 to 13.
        std::snprintf(line, sizeof line, "%d,%02d:%02d:%02dN,%03d:%02d:%02dE,%dF,TL,WP %d,generated point\r\n", i + 1,
                      50 + i % 5, i % 60, (i * 7) % 60, 8 + i % 6, (i * 3) % 60, (i * 11) % 60, 100 + i, i + 1);
        out += line;
    }
    return out;
}

// 800 areas, each a closed polygon of 399 points.
std::string SuaFile() {
    std::string out = "INCLUDE=YES\r\n";
    for (int a = 0; a < 800; ++a) {
        out += "TYPE=CTA/CTR\r\nCLASS=D\r\nTITLE=AREA " + std::to_string(a) + "\r\nBASE=2500ALT\r\nTOPS=FL195\r\n";
        for (int p = 0; p < 398; ++p) {
            out += "POINT=" + Coordinate(50 + a % 5, p % 60, a % 60, 'N', 2) + " " +
                   Coordinate(8 + p % 6, a % 60, p % 60, 'E', 3) + "\r\n";
        }
        // With p = 0 the loop's first point has the same values, so this closing point repeats it
        // and each area has 399 points.
        out += "POINT=" + Coordinate(50 + a % 5, 0, a % 60, 'N', 2) + " " + Coordinate(8, a % 60, 0, 'E', 3) + "\r\n";
    }
    return out;
}

void WriteFiles() {
    // The files are generated once per process and shared by both benchmarks.
    static bool written = false;
    if (written) return;
    platform::SetDataRoot("/tmp/vantora-bench-data");
    if (!platform::CreateFolder("\\bench") || !platform::WriteFileAtomically(kWaypointFile, WaypointFile()) ||
        !platform::WriteFileAtomically(kSuaFile, SuaFile())) {
        std::fprintf(stderr, "cannot write the benchmark files under /tmp/vantora-bench-data\n");
        std::abort();
    }
    // The handler is left installed, so every later prompt is printed and answered No.
    platform::InstallPromptHandler([](const std::string& text, const std::string& title, platform::PromptStyle) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return platform::kAnswerNo;
    });
    written = true;
}

void BM_LoadFullDataSet(benchmark::State& state) {
    WriteFiles();
    auto waypoints = std::make_unique<WaypointDb>();
    auto sua = std::make_unique<SuaDb>();
    for (auto _ : state) {
        // The databases are emptied on each iteration, so the count checks below see one load
        // only.
        waypoints->ClearFileWaypoints();
        sua->count = 0;
        DataFileReader reader(*waypoints, *sua);
        bool ok = reader.ReadTextFile(kWaypointFile) && reader.ReadTextFile(kSuaFile);
        RebuildDerived(*waypoints, *sua, 3047.9);
        // A partial load would make the timing meaningless, so the exact counts are checked.
        if (!ok || waypoints->count != 2000 || sua->count != 800 || sua->areas[799].pointCount != 399)
            state.SkipWithError("the generated files did not load completely");
        benchmark::DoNotOptimize(sua->areas[0].box);
    }
}
BENCHMARK(BM_LoadFullDataSet)->Unit(benchmark::kMillisecond);

void BM_LoadWaypointsOnly(benchmark::State& state) {
    WriteFiles();
    auto waypoints = std::make_unique<WaypointDb>();
    auto sua = std::make_unique<SuaDb>();
    for (auto _ : state) {
        waypoints->ClearFileWaypoints();
        DataFileReader reader(*waypoints, *sua);
        // Only the waypoint file is read, so the airspace database stays empty.
        if (!reader.ReadTextFile(kWaypointFile) || waypoints->count != 2000) state.SkipWithError("incomplete");
    }
}
BENCHMARK(BM_LoadWaypointsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
