// A real flight (Australia, 2010, turned from its IGC file into RMC and GGA
// sentences) replayed through airspace laid across its track: a square with
// its floor on the ground, a notched area whose floor lies within the heights
// flown there, and a triangle far above. No real airspace file covers a real
// flight of the shared data, so the areas are written here, in the letter-keyed
// format, around fixes of the flight itself. Every cycle's warnings are
// checked against plane geometry on the degrees: inside or within the margin,
// and the altitude plus the warning margin at the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/ReplaySession.h"
#include "app/commands/ReplayAirspace.h"
#include "platform/Files.h"

namespace {

const char* const kFlight = VANTORA_SHARED_DATA "/xcsoar/derived/igc2nmea/0asljd01.nmea";

struct Fix {
    double lat, lon;
    int altitude;  // the altitude source, metres
};

struct Area {
    std::string name;
    int floorFeet;
    std::vector<std::pair<double, double>> points;  // lat, lon; closed
};

class FixCollector final : public ReplayObserver {
public:
    void OnCycle(int, const AppState& app) override {
        if (app.fixStatus == FixStatus::NoData || app.latitude == 0) return;
        fixes.push_back({app.latitude, app.longitude, AltitudeSource(ReadFlightData(app.link), Equipment(app))});
    }
    std::vector<Fix> fixes;
};

class WarningRecorder final : public ReplayObserver {
public:
    explicit WarningRecorder(AirspaceReplay& airspace) : airspace_(airspace) {}
    void OnCycle(int, const AppState& app) override {
        if (session == nullptr) return;
        airspace_.OnCycle(session->App());
        if (app.fixStatus == FixStatus::NoData || app.latitude == 0) return;
        const SuaWarningState& s = airspace_.State();
        shown.emplace_back(s.shown.begin(), s.shown.begin() + s.shownCount);
        alarms.push_back(app.link.alarmRequested.load());
    }
    ReplaySession* session = nullptr;
    std::vector<std::set<int>> shown;
    std::vector<bool> alarms;

private:
    AirspaceReplay& airspace_;
};

// "P  dd mm.mmmm N ddd mm.mmmm E" in the format's fixed columns.
std::string PointLine(double lat, double lon) {
    char line[64];
    const double alat = std::fabs(lat), alon = std::fabs(lon);
    std::snprintf(line, sizeof line, "P  %02d %07.4f %c %03d %07.4f %c\r\n", static_cast<int>(alat),
                  (alat - std::floor(alat)) * 60, lat < 0 ? 'S' : 'N', static_cast<int>(alon),
                  (alon - std::floor(alon)) * 60, lon < 0 ? 'W' : 'E');
    return line;
}

std::string KeyedFile(const std::vector<Area>& areas, const std::vector<std::string>& bases) {
    std::string text;
    for (size_t i = 0; i < areas.size(); ++i) {
        text += "A R\r\nN " + areas[i].name + "\r\nU " + bases[i] + "\r\nH FL245\r\n";
        for (const auto& [lat, lon] : areas[i].points) text += PointLine(lat, lon);
    }
    return text;
}

// Plane geometry in pixels at the replay's scale about the fix: x east, y
// south. Answers the signed distance to the outline (negative inside).
double SignedDistance(const Area& area, const Fix& f, double latScale) {
    const double lonScale = latScale * std::cos(f.lat * std::numbers::pi / 180);
    std::vector<std::pair<double, double>> p;
    for (const auto& [lat, lon] : area.points) p.push_back({(lon - f.lon) * lonScale, (f.lat - lat) * latScale});
    bool inside = false;
    double best = 1e300;
    for (size_t i = 1; i < p.size(); ++i) {
        const auto [ax, ay] = p[i - 1];
        const auto [bx, by] = p[i];
        if ((ay > 0) != (by > 0) && 0 < ax + (0 - ay) * (bx - ax) / (by - ay)) inside = !inside;
        const double ex = bx - ax, ey = by - ay;
        const double t = std::clamp(((0 - ax) * ex + (0 - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        best = std::min(best, std::hypot(ax + t * ex, ay + t * ey));
    }
    return inside ? -best : best;
}

std::vector<std::pair<double, double>> Square(const Fix& c, double half) {
    const double h = half / std::cos(c.lat * std::numbers::pi / 180);
    return {{c.lat + half, c.lon - h}, {c.lat + half, c.lon + h}, {c.lat - half, c.lon + h},
            {c.lat - half, c.lon - h}, {c.lat + half, c.lon - h}};
}

// A square with a notch cut from its south side up to the centre's row.
std::vector<std::pair<double, double>> Notched(const Fix& c, double half) {
    const double h = half / std::cos(c.lat * std::numbers::pi / 180);
    return {{c.lat + half, c.lon - h},        {c.lat + half, c.lon + h},       {c.lat - half, c.lon + h},
            {c.lat - half, c.lon + h / 3},    {c.lat, c.lon + h / 3},          {c.lat, c.lon - h / 3},
            {c.lat - half, c.lon - h / 3},    {c.lat - half, c.lon - h},       {c.lat + half, c.lon - h}};
}

TEST(SuaReplay, RealFlightWarnsWhereThePlaneGeometrySays) {
    const auto text = platform::ReadWholeFile(kFlight, platform::PathKind::Host);
    if (!text) GTEST_SKIP() << "shared flight log not available";
    FixCollector collector;
    {
        ReplaySession session(ReplayOptions{}, collector);
        session.Feed(*text);
    }
    const std::vector<Fix>& fixes = collector.fixes;
    ASSERT_GT(fixes.size(), 3000u);

    const Fix& a = fixes[fixes.size() / 5];
    const Fix& b = fixes[fixes.size() * 9 / 20];
    const Fix& c = fixes[fixes.size() * 7 / 10];
    const int bFloor = (static_cast<int>(b.altitude * 3.28084) / 100) * 100;
    const std::vector<Area> areas = {
        {"SQUARE", 0, Square(a, 0.02)},
        {"NOTCHED", bFloor, Notched({b.lat - 0.015, b.lon, 0}, 0.03)},  // b in its solid northern half
        {"HIGH", 24500, {{c.lat + 0.03, c.lon}, {c.lat - 0.02, c.lon + 0.03}, {c.lat - 0.02, c.lon - 0.03}, {c.lat + 0.03, c.lon}}},
    };
    const std::string base = std::to_string(bFloor) + "ALT";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantora-sua-replay-test.txt";
    std::ofstream(file, std::ios::binary) << KeyedFile(areas, {"SFC", base, "FL245"});

    AirspaceReplayOptions options;
    options.file = file.string();
    options.scaleValue = 1;  // 1 km per 60 pixels: the 100 m margin is 6 pixels
    AirspaceReplay airspace(options);
    ASSERT_TRUE(airspace.Load());
    std::filesystem::remove(file);
    ASSERT_EQ(airspace.Sua().count, 3);
    WarningRecorder recorder(airspace);
    {
        ReplaySession session(ReplayOptions{}, recorder);
        recorder.session = &session;
        session.Feed(*text);
    }
    ASSERT_EQ(recorder.shown.size(), fixes.size());

    const double latScale = airspace.LatScale();
    const int margin = airspace.State().marginPixels;
    ASSERT_EQ(margin, 6);
    int compared = 0, warned[3] = {};
    for (size_t k = 0; k < fixes.size(); ++k) {
        EXPECT_EQ(recorder.alarms[k], !recorder.shown[k].empty()) << "cycle " << k;
        const int feet = static_cast<int>(fixes[k].altitude * 3.28084 + 100);
        for (int i = 0; i < 3; ++i) {
            const double d = SignedDistance(areas[i], fixes[k], latScale);
            // Whole pixels and single-precision degrees blur the edges by
            // about a pixel: judge only the fixes clear of the outline and of
            // the margin's edge.
            if (std::fabs(d) < 2 || std::fabs(d - margin) < 2) continue;
            if (std::abs(feet - areas[i].floorFeet) < 3) continue;
            const bool expected = d <= margin && feet >= areas[i].floorFeet;
            ++compared;
            warned[i] += expected;
            EXPECT_EQ(recorder.shown[k].count(i) == 1, expected) << areas[i].name << " cycle " << k << " distance "
                                                                  << d << " pixels, " << feet << " ft";
        }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_GT(warned[0], 20) << "the flight crosses the square";
    EXPECT_GT(warned[1], 5) << "and the notched area above its floor";
    EXPECT_EQ(warned[2], 0);
}

}  // namespace
