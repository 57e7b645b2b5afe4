// The simulator flies north from the demo site into the demo airspace: the
// `sua` section of `dump` shows the area warned and the alarm asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// Splits on '\n' only and adds no empty entry after a final newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(SuaWarningProgram, SimulatorFlyingIntoTheDemoAirspaceIsWarned) {
    TempFolder folder;
    // Start-up runs for 60 seconds, then 20 dumps follow at 10-second steps, 21 dumps in all, read
    // at time scale 20.
    std::string script = "wait 60\ndump\n";
    for (int i = 0; i < 20; ++i) script += "wait 10\ndump\n";
    script += "quit\n";
    WriteText(folder.File("script.txt"), script);
    Outcome run = RunProgram("--headless --simulate --time-scale 20 --root " + folder.File("root") + " --script " +
                                 folder.File("script.txt"),
                             folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Lines(run.out);
    ASSERT_EQ(dumps.size(), 21u);
    // Here the dump shows no warned area as -1, not null.
    EXPECT_NE(dumps[0].find(R"("sua":{"warnedSua":-1,)"), std::string::npos) << "clear at the start: " << dumps[0];
    EXPECT_NE(dumps[0].find(R"("alarm":false)"), std::string::npos);
    int warned = 0;
    // Counts the dumps that warn of this danger area, show it in the list and ask for the alarm;
    // three or more mean the crossing spans several 10-second steps.
    for (const std::string& d : dumps) {
        if (d.find(R"("warnedName":"SANDBERGE D-12","shown":[2],"alarm":true)") != std::string::npos) ++warned;
    }
    EXPECT_GE(warned, 3) << "a few dumps while crossing the danger area\n" << run.out;
}

}  // namespace
