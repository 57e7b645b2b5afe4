// The simulator's knob dragged by script: up and down set the speed, left
// and right the rate of turn, and a steering drag never pans the map, while
// the same drag begun beside the knob does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

std::string TouchField(const std::string& out, const std::string& name) {
    const size_t dump = out.rfind("{\"window\"");
    const std::string key = "\"" + name + "\":";
    const size_t at = out.find(key, out.find("\"touch\":", dump));
    if (dump == std::string::npos || at == std::string::npos) return "missing";
    const size_t begin = at + key.size();
    return out.substr(begin, out.find_first_of(",}", begin) - begin);
}

TEST(SimulatorSteering, KnobDragSetsSpeedAndTurnWithoutPanning) {
    struct Case {
        const char* drag;
        const char* speed;
        const char* turn;
        const char* panned;
    };
    for (const Case& c : {Case{"drag 101 282 121 232", "250", "4", "false"},   // up and right
                          Case{"drag 96 278 76 268", "70", "-5", "false"},     // a finger off the centre, left
                          Case{"drag 60 282 80 232", "150", "0", "true"}}) {   // beside the knob: a pan
        TempFolder folder;
        WriteText(folder.File("s.txt"), std::string("wait 12\n") + c.drag + "\nwait 1\ndump\nquit\n");
        const Outcome run = RunProgram("--headless --simulate --manual-clock --root " + folder.File("root") +
                                           " --script " + folder.File("s.txt"),
                                       folder);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(TouchField(run.out, "simSpeed"), c.speed) << c.drag;
        EXPECT_EQ(TouchField(run.out, "simTurnRate"), c.turn) << c.drag;
        EXPECT_EQ(TouchField(run.out, "panActive"), c.panned) << c.drag;
    }
}

}  // namespace
