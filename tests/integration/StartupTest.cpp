// The program's start-up as a pilot meets it, headless and by script: the
// start-up box, "Search for GPS?", the simulator flying north from home, the
// detection on an emulated receiver, the port search, and the settings and
// IGC file the run leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

std::string Headless(const TempFolder& folder, const std::string& script, const std::string& more) {
    WriteText(folder.File("script.txt"), script);
    return "--headless --root " + folder.File("root") + " --script " + folder.File("script.txt") + " " + more;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A number of a section of the dump ("state", "map").
double SectionValue(const std::string& dump, const std::string& section, const std::string& key) {
    size_t state = dump.find("\"" + section + "\":");
    if (state == std::string::npos) return -9999;
    std::smatch m;
    std::string rest = dump.substr(state);
    if (!std::regex_search(rest, m, std::regex("\"" + key + "\":(-?[0-9.]+|true|false)"))) return -9999;
    if (m[1] == "true") return 1;
    if (m[1] == "false") return 0;
    return std::stod(m[1]);
}

double StateValue(const std::string& dump, const std::string& key) { return SectionValue(dump, "state", key); }

// `vantora emulate KIND` on a fresh pty; its device path, or empty.
struct Emulator {
    explicit Emulator(const std::string& kind, int seconds = 8) {
        std::string command =
            std::string(VANTORA_BINARY) + " emulate " + kind + " --rate 4 --seconds " + std::to_string(seconds);
        if (kind == "nmea") command += " --log " VANTORA_SHARED_DATA "/nmea/gpsd_garmin48.log";
        pipe = popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe && std::fgets(line, sizeof line, pipe)) path = line;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    }
    ~Emulator() {
        if (pipe) pclose(pipe);
    }
    FILE* pipe = nullptr;
    std::string path;
};

TEST(Startup, NoToSearchForGpsFliesTheSimulatorNorthFromHome) {
    TempFolder folder;
    const std::string script =
        "dump\nwait 9\ndump\nclick 1006\nwait 3\ndump\nwait 10\ndump\nkey Up\nwait 3\ndump\nquit\n";
    Outcome run = RunProgram(Headless(folder, script, "--time-scale 10"), folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> dumps = Lines(run.out);
    ASSERT_EQ(dumps.size(), 5u) << run.out;
    EXPECT_NE(dumps[0].find("Starting VTRA"), std::string::npos) << dumps[0];
    EXPECT_EQ(StateValue(dumps[0], "initialising"), 1);
    EXPECT_NE(dumps[1].find("Search for GPS?"), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[1].find("Yes to run with GPS,\\nNo to run simulator."), std::string::npos) << dumps[1];
    EXPECT_EQ(StateValue(dumps[2], "initialising"), 0) << dumps[2];
    EXPECT_EQ(StateValue(dumps[2], "simulating"), 1);
    EXPECT_EQ(StateValue(dumps[2], "enableLevel"), 3) << "the simulator's own level";
    double lat0 = StateValue(dumps[2], "flightLatitude");
    double lat1 = StateValue(dumps[3], "flightLatitude");
    // 150 knots shown, 300 flown: 1/720 of a degree a second, 10 seconds.
    EXPECT_NEAR(lat1 - lat0, 10.0 / 720.0, 2.5 / 720.0) << dumps[2] << "\n" << dumps[3];
    EXPECT_NEAR(StateValue(dumps[3], "flightLongitude"), StateValue(dumps[2], "flightLongitude"), 1e-5);
    EXPECT_NEAR(StateValue(dumps[3], "latitude"), lat1, 2.0 / 720.0) << "the cycle takes the fixes in";
    // The map draws the demo data at the starting 10 km; up zooms out a step.
    EXPECT_EQ(SectionValue(dumps[3], "map", "waypoints"), 30) << dumps[3];
    EXPECT_GT(SectionValue(dumps[3], "map", "airspaces"), 0);
    EXPECT_NEAR(SectionValue(dumps[3], "map", "scaleValue"), 10, 1e-3);
    EXPECT_GT(SectionValue(dumps[4], "map", "framesDrawn"), SectionValue(dumps[3], "map", "framesDrawn"));
    EXPECT_NEAR(SectionValue(dumps[4], "map", "scaleValue"), 20, 1e-3) << dumps[4];
    // Shutdown saved the settings, with the demo files remembered.
    EXPECT_NE(ReadText(folder.File("root") + "/My Documents/Configure/FilesFile.dat").size(), 0u);
}

TEST(Startup, SimulateOptionAnswersNoAndRecordsOneFixASecond) {
    TempFolder folder;
    // A first run writes the configuration; the recorder is switched on in it.
    Outcome first = RunProgram(Headless(folder, "wait 9\nquit\n", "--simulate --time-scale 10"), folder);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string config = folder.File("root") + "/My Documents/Configure/ConfigFile.dat";
    std::vector<std::string> lines = Lines(ReadText(config));
    ASSERT_GE(lines.size(), 69u);
    lines[55 - 1] = "1,\r";  // LoggingInterval: one fix a second
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    WriteText(config, text);

    // The first fix asks where the file goes: "No Storage Card." - yes, in memory.
    Outcome run = RunProgram(
        Headless(folder, "wait 9\nwait 2\ndump\nclick 1005\nwait 10\ndump\nquit\n", "--simulate --time-scale 10"),
        folder);
    EXPECT_NE(run.out.find("No Storage Card."), std::string::npos) << run.out;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("Search for GPS?"), std::string::npos) << "--simulate answers the question";
    FILE* ls = popen(("ls '" + folder.File("root") + "/My Documents/Flights/'").c_str(), "r");
    char name[256] = {};
    ASSERT_TRUE(ls && std::fgets(name, sizeof name, ls)) << run.err;
    pclose(ls);
    std::string igcName(name);
    igcName.pop_back();
    std::string igc = ReadText(folder.File("root") + "/My Documents/Flights/" + igcName);
    int records = 0;
    for (const std::string& l : Lines(igc)) records += !l.empty() && l[0] == 'B';
    // Ten to eleven seconds of simulator after start-up.
    EXPECT_GE(records, 9) << igc;
    EXPECT_LE(records, 13) << igc;
}

// "--port COM3" preselects the port for this run only.
TEST(Startup, YesDetectsAnEmulatedReceiverOnTheChosenPortAndListens) {
    Emulator gps("nmea");
    ASSERT_EQ(gps.path.rfind("/dev/", 0), 0u) << gps.path;
    TempFolder folder;
    std::string script = "wait 9\nclick 1005\n";
    for (int i = 0; i < 12; ++i) script += "wait 1\ndump\n";
    script += "quit\n";
    Outcome run = RunProgram(Headless(folder, script, "--time-scale 10 --port COM3"), folder,
                             "VANTORA_COM1=/nonexistent/tty1 VANTORA_COM3=" + gps.path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> dumps = Lines(run.out);
    ASSERT_FALSE(dumps.empty());
    EXPECT_NE(run.out.find("NMEA GPS Found, Initializing"), std::string::npos) << run.out.substr(0, 3000);
    const std::string& last = dumps.back();
    EXPECT_EQ(StateValue(last, "simulating"), 0) << last;
    EXPECT_EQ(StateValue(last, "mode"), 0);
    EXPECT_EQ(StateValue(last, "enableLevel"), 0);
    EXPECT_EQ(StateValue(last, "listening"), 1);
    std::vector<std::string> config = Lines(ReadText(folder.File("root") + "/My Documents/Configure/ConfigFile.dat"));
    ASSERT_GE(config.size(), 66u);
    EXPECT_EQ(config[66 - 1].substr(0, 1), "1") << "the stored port stays COM1";
}

// A Cambridge logger answers the status query; its type byte tells a CAI-302
// from a GPS-NAV.
struct LoggerCase {
    const char* kind;
    const char* found;
    int mode;
    const char* answers;  // to the questions a logger brings at start-up
    int waypoints;        // in the database afterwards
};

class StartupLogger : public testing::TestWithParam<LoggerCase> {};

TEST_P(StartupLogger, YesDetectsTheLoggerAndListensInItsMode) {
    const LoggerCase& c = GetParam();
    Emulator logger(c.kind);
    ASSERT_EQ(logger.path.rfind("/dev/", 0), 0u) << logger.path;
    TempFolder folder;
    std::string script = "wait 9\nclick 1005\nwait 2\ndump\nwait 4\n" + std::string(c.answers);
    for (int i = 0; i < 6; ++i) script += "wait 1\ndump\n";
    script += "quit\n";
    Outcome run = RunProgram(Headless(folder, script, "--time-scale 10 --device " + logger.path), folder,
                             "VANTORA_COM1=/nonexistent/tty1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"text\":\"Initializing Vantora\""), std::string::npos) << run.out.substr(0, 3000);
    std::vector<std::string> dumps = Lines(run.out);
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(StateValue(dumps.back(), "mode"), c.mode) << dumps.back();
    EXPECT_EQ(StateValue(dumps.back(), "enableLevel"), c.mode);
    EXPECT_EQ(StateValue(dumps.back(), "listening"), 1);
    EXPECT_EQ(SectionValue(dumps.back(), "map", "waypoints"), c.waypoints);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartupLogger,
                         testing::Values(LoggerCase{"cai302", "Cambridge 300 Found...", 6, "", 30},
                                         // The GPS-NAV's 12 site waypoints are read: "Use GPS-NAV waypoints
                                         // only?" No, "Use both?" Yes puts them in front of the 30 demo ones.
                                         LoggerCase{"gpsnav", "GPS-Nav Found...", 3, "click 1006\nwait 1\nclick 1005\n", 42}),
                         [](const testing::TestParamInfo<LoggerCase>& info) { return std::string(info.param.kind); });

TEST(Startup, SearchFindsAGpsOnCom4AndKeepsItForTheNextStart) {
    Emulator silent("nmea --silent");
    Emulator gps("nmea", 16);
    ASSERT_EQ(gps.path.rfind("/dev/", 0), 0u) << gps.path;
    TempFolder folder;
    std::string ports = "VANTORA_COM4=" + gps.path;
    for (int n : {2, 3, 5, 6, 7, 8, 9}) ports += " VANTORA_COM" + std::to_string(n) + "=/nonexistent/tty" + std::to_string(n);
    // COM1 is a pty where nothing is said.
    std::string com1 = silent.path.empty() ? std::string("/dev/null") : silent.path;
    std::string script =
        "waitfor 60 Search for GPS?\nclick 1005\n"
        "waitfor 120 No GPS found. Search all comm ports?\nclick 1005\n"
        "waitfor 60 Found comm 1, look for GPS?\nclick 1006\n"
        "waitfor 60 Found comm 4, look for GPS?\nclick 1005\n"
        "wait 12\ndump\nquit\n";
    Outcome run = RunProgram(Headless(folder, script, "--time-scale 10"), folder, ports + " VANTORA_COM1=" + com1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StateValue(run.out, "simulating"), 0) << run.out << run.err;
    EXPECT_EQ(StateValue(run.out, "enableLevel"), 0);
    std::vector<std::string> config = Lines(ReadText(folder.File("root") + "/My Documents/Configure/ConfigFile.dat"));
    ASSERT_GE(config.size(), 66u);
    EXPECT_EQ(config[66 - 1].substr(0, 1), "8") << "COM4 is the configured port now";

    // The next start goes to COM4 at once.
    const std::string second = "waitfor 60 Search for GPS?\nclick 1005\nwait 15\ndump\nquit\n";
    Outcome again = RunProgram(Headless(folder, second, "--time-scale 10"), folder,
                               ports + " VANTORA_COM1=/nonexistent/tty1");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(StateValue(again.out, "simulating"), 0) << again.out;
    EXPECT_EQ(StateValue(again.out, "listening"), 1);
}

}  // namespace
