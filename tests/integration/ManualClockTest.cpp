// `advance N` on the manual clock runs N seconds of program time for every
// worker: the simulator takes N steps and the map draws the frames they ask
// for, before the script's next line runs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

double Value(const std::string& dump, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -9999;
    return std::stod(m[1]);
}

std::vector<std::string> DumpLines(const std::string& out) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < out.size(); start = end + 1) {
        end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, 10, "{\"window\":") == 0) lines.push_back(out.substr(start, end - start));
    }
    return lines;
}

TEST(ManualClock, AdvanceRunsEverySecondForTheSimulatorAndTheMap) {
    TempFolder folder;
    WriteText(folder.File("script.txt"), "advance 12\ndump\nadvance 1\ndump\nadvance 10\ndump\nquit\n");
    const Outcome run = RunProgram("--headless --simulate --manual-clock --root " + folder.File("root") +
                                       " --script " + folder.File("script.txt"),
                                   folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    // The simulator flies north: one second is one step of latitude.
    const double oneStep = Value(dumps[1], "latitude") - Value(dumps[0], "latitude");
    const double tenSeconds = Value(dumps[2], "latitude") - Value(dumps[1], "latitude");
    ASSERT_GT(oneStep, 0) << dumps[0] << "\n" << dumps[1];
    EXPECT_NEAR(tenSeconds / oneStep, 10, 1.01) << dumps[1] << "\n" << dumps[2];
    const double frames = Value(dumps[2], "framesDrawn") - Value(dumps[1], "framesDrawn");
    EXPECT_GE(frames, 5) << "the map draws the fixes of those ten seconds";
}

}  // namespace
