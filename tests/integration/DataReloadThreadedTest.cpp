// "SUA, WP Files" while flying: an emulated receiver keeps the listener, the
// new-data cycle, the map thread and the background batches busy while the
// menu reloads both databases again and again. Nothing may be lost (the
// same waypoints and airspace after each reload, the map still drawing,
// the remembered files kept) and, in the ThreadSanitizer build, nothing may
// race: the map data lock and the held batches keep the workers out.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

double MapValue(const std::string& dump, const std::string& key) {
    const size_t map = dump.find("\"map\":");
    std::smatch m;
    const std::string rest = map == std::string::npos ? std::string() : dump.substr(map);
    if (!std::regex_search(rest, m, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1;
    return std::stod(m[1]);
}

// An NMEA receiver on a fresh pty replaying a real log quickly.
struct Receiver {
    Receiver() {
        const std::string command = std::string(VANTORA_BINARY) +
                                    " emulate nmea --rate 10 --seconds 15 --log " VANTORA_SHARED_DATA
                                    "/nmea/gpsd_garmin48.log";
        pipe = popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe && std::fgets(line, sizeof line, pipe)) path = line;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    }
    ~Receiver() {
        if (pipe) pclose(pipe);
    }
    FILE* pipe = nullptr;
    std::string path;
};

TEST(DataReload, ReloadWhileFlyingLosesNothingAndRacesWithNothing) {
    Receiver gps;
    ASSERT_EQ(gps.path.rfind("/dev/", 0), 0u) << gps.path;
    TempFolder folder;
    constexpr int kReloads = 4;
    // Start-up with "Yes" to the receiver, then Menu 1, "Next", "SUA, WP Files",
    // "Done" in the Files dialog with the remembered files still chosen.
    std::string script = "wait 9\nclick 1005\nwait 8\ndump\n";
    for (int i = 0; i < kReloads; ++i) script += "tap 200 20\nclick 21\nclick 12\nwait 1\nclick 1010\nwait 2\ndump\n";
    script += "wait 3\ndump\nquit\n";
    WriteText(folder.File("s.txt"), script);
    const Outcome run = RunProgram("--headless --time-scale 10 --device " + gps.path + " --root " +
                                       folder.File("root") + " --script " + folder.File("s.txt"),
                                   folder, "VANTORA_COM1=/nonexistent/tty1");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
    EXPECT_EQ(run.err.find("ThreadSanitizer"), std::string::npos) << run.err.substr(0, 4000);
    const std::vector<std::string> d = Dumps(run.out);
    ASSERT_EQ(d.size(), static_cast<size_t>(kReloads + 2)) << run.out.substr(0, 3000);
    const double waypoints = MapValue(d[0], "waypoints");
    const double airspaces = MapValue(d[0], "airspaces");
    EXPECT_EQ(waypoints, 30) << d[0];
    EXPECT_GT(airspaces, 0);
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_EQ(MapValue(d[i], "waypoints"), waypoints) << "reload " << i;
        EXPECT_EQ(MapValue(d[i], "airspaces"), airspaces) << "reload " << i;
        EXPECT_NE(d[i].find("\"dialogs\":[]"), std::string::npos) << d[i].substr(0, 2000);
    }
    EXPECT_GT(MapValue(d.back(), "framesDrawn"), MapValue(d[kReloads], "framesDrawn")) << "the map draws on";
    // The reload saved the configuration with the same files remembered.
    const std::string files = ReadText(folder.File("root") + "/My Documents/Configure/FilesFile.dat");
    EXPECT_EQ(files, "2,\r\n\\My Documents\\SUAsandWPs\\Vantfeld.dat,\r\n\\My Documents\\SUAsandWPs\\Vantfeld.sua,\r\n");
}

}  // namespace
