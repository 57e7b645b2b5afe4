// "Quit Program" with a logger attached: "Transfer flight log from GPS?" Yes
// fetches the newest flight from an emulated CAI-302 into the Flights folder,
// or tells "No flight logs." for an empty GPS-NAV, and the program then
// closes as for any quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

struct Emulator {
    explicit Emulator(const std::string& kindAndOptions) {
        const std::string command =
            std::string(VANTORA_BINARY) + " emulate " + kindAndOptions + " --rate 4 --seconds 15";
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

std::vector<std::string> Flights(const std::string& root) {
    std::vector<std::string> names;
    FILE* ls = popen(("ls '" + root + "/My Documents/Flights/' 2>/dev/null").c_str(), "r");
    char name[256] = {};
    while (ls && std::fgets(name, sizeof name, ls)) names.emplace_back(name);
    if (ls) pclose(ls);
    return names;
}

TEST(QuitTransfer, YesFetchesTheFlightLogThenTheProgramCloses) {
    struct Case {
        const char* device;
        const char* startAnswers;  // the start-up's questions about the logger's waypoints
        const char* afterTransfer; // what the transfer left on screen
        size_t flights;
    };
    const Case cases[] = {
        {"cai302", "", "", 1},
        // "Use GPS-NAV waypoints only?" No, "Use both?" Yes.
        {"gpsnav --flights 0", "wait 6\nclick 1006\nwait 1\nclick 1005\n", "No flight logs.", 0},
    };
    for (const Case& c : cases) {
        Emulator logger(c.device);
        ASSERT_EQ(logger.path.rfind("/dev/", 0), 0u) << logger.path;
        TempFolder folder;
        const std::string script = std::string("wait 9\nclick 1005\n") + c.startAnswers +
                                   "wait 6\ntap 200 20\nclick 34\nclick 1005\nwait 1\ndump\nclick 1005\nwait 5\n"
                                   "dump\nclick 1\nwait 10\ndump\nquit\n";
        WriteText(folder.File("s.txt"), script);
        const Outcome run = RunProgram("--headless --time-scale 10 --device " + logger.path + " --root " +
                                           folder.File("root") + " --script " + folder.File("s.txt"),
                                       folder, "VANTORA_COM1=/nonexistent/tty1");
        ASSERT_EQ(run.exitCode, 0) << c.device << run.err;
        const std::vector<std::string> d = Dumps(run.out);
        ASSERT_GE(d.size(), 1u) << c.device;
        EXPECT_NE(d[0].find("\"text\":\"Transfer flight log from GPS?\""), std::string::npos) << d[0];
        if (*c.afterTransfer) {
            ASSERT_EQ(d.size(), 2u) << c.device << " closes once the notice is answered";
            EXPECT_NE(d[1].find(c.afterTransfer), std::string::npos) << d[1];
        } else {
            EXPECT_EQ(d.size(), 1u) << c.device << " closes after the transfer";
        }
        EXPECT_EQ(Flights(folder.File("root")).size(), c.flights) << c.device;
    }
}

}  // namespace
