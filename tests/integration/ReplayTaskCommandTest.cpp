// `vantora replay` following a task over a real flight. The waypoints are
// fixes of the flight itself (so the glider passes through each cylinder),
// written to a waypoint file at run time; the expected switch times, leg
// speeds and task speed were worked out by hand from the same fixes
// (haversine distances, first fix inside 500 m, the switch 11 s later).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using programtest::Outcome;

const std::string kFlight = std::string(VANTORA_SHARED_DATA) + "/xcsoar/derived/igc2nmea/0asljd01.nmea";

// The waypoint line for the valid GPRMC fix at `hhmmss`: "N,dd:mm.mmmS,ddd:mm.mmmE,...".
std::string WaypointAtFix(int number, const std::string& hhmmss, const std::string& name) {
    std::ifstream in(kFlight);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("$GPRMC," + hhmmss, 0) != 0) continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
        return std::to_string(number) + "," + f[3].substr(0, 2) + ":" + f[3].substr(2) + f[4] + "," +
               f[5].substr(0, 3) + ":" + f[5].substr(3) + f[6] + ",100M,T," + name + ",\r\n";
    }
    return {};
}

double Field(const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return NAN;
    return std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

std::string Time(const std::string& json) {
    const size_t at = json.find("\"utc\":[");
    int y, mo, d, h, mi, s;
    if (at == std::string::npos || std::sscanf(json.c_str() + at + 7, "%d,%d,%d,%d,%d,%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, mi, s);
    return text;
}

std::vector<double> LegSpeeds(const std::string& json) {
    std::vector<double> speeds;
    const size_t at = json.find("\"legSpeeds\":[");
    if (at == std::string::npos) return speeds;
    const char* p = json.c_str() + at + 13;
    while (*p && *p != ']') {
        char* end = nullptr;
        speeds.push_back(std::strtod(p, &end));
        p = *end == ',' ? end + 1 : end;
    }
    return speeds;
}

TEST(ReplayTaskCommand, RealFlightOverATriangleSwitchesAndGivesTheTaskSpeed) {
    programtest::TempFolder folder;
    const std::string wp = WaypointAtFix(1, "014459", "START") + WaypointAtFix(2, "022331", "NORTH") +
                           WaypointAtFix(3, "040932", "SOUTH");
    ASSERT_EQ(std::count(wp.begin(), wp.end(), '\n'), 3);
    programtest::WriteText(folder.File("flight.dat"), wp);
    const Outcome run = programtest::RunForOutput("replay --waypoints " + folder.File("flight.dat") +
                                                  " --task 1,2,3,1 --start 01:45:00 --finish " + kFlight);
    ASSERT_EQ(run.exitCode, 0);

    // The time each task index was first seen, and when the finish came.
    std::map<int, std::string> reached;
    std::string finishedAt, pendingAt, last;
    std::stringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const int index = static_cast<int>(Field(line, "taskIndex"));
        if (!reached.count(index)) reached[index] = Time(line);
        if (pendingAt.empty() && line.find("\"switchPending\":true") != std::string::npos) pendingAt = Time(line);
        if (finishedAt.empty() && line.find("\"finished\":true") != std::string::npos) finishedAt = Time(line);
        last = line;
    }
    EXPECT_EQ(reached[1], "01:45:03");  // the first fix from 01:45:00 on
    EXPECT_EQ(pendingAt, "02:23:19");   // first fix within 500 m of NORTH
    EXPECT_EQ(reached[2], "02:23:31");  // 11 s later, at the next fix
    EXPECT_EQ(reached[3], "04:09:28");  // SOUTH entered at 04:09:16
    EXPECT_EQ(finishedAt, "05:22:44");  // 9916 m from the finish
    EXPECT_EQ(Field(last, "target"), 1);

    // By hand: legs 46556.5, 165949.3 and 122008.4 m; 9916.3 m left at the finish.
    const std::vector<double> speeds = LegSpeeds(last);
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_NEAR(speeds[0], 46556.5 / 2308, 0.002);
    EXPECT_NEAR(speeds[1], 165949.3 / 6357, 0.002);
    EXPECT_NEAR(speeds[2], (122008.4 - 9916.3) / 4396, 0.002);
    EXPECT_EQ(Field(last, "elapsedTime"), 13061);
    EXPECT_NEAR(Field(last, "distanceFlown"), 324597.9, 5);
    EXPECT_NEAR(Field(last, "averageSpeed"), 24.8525, 0.001);  // 89.5 km/h
}

TEST(ReplayTaskCommand, OptionsThatDoNotFitAreRefused) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"replay --task 1,2 -", "--task needs --waypoints"},
        {"replay --finish -", "need --task"},
        {"replay --waypoints x.dat -", "need --task"},
        {"replay --waypoints x.dat --task 1,,2 -", "--task takes waypoint numbers"},
        {"replay --waypoints x.dat --task 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 -", "at most 14"},
        {"replay --waypoints x.dat --task 1,2 --start 25:00:00 -", "--start takes a fix time"},
        {"replay --waypoints /nonexistent.dat --task 1,2 /dev/null", "cannot open /nonexistent.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = programtest::RunForOutput(c.arguments, programtest::StandardError::Merge);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

}  // namespace
