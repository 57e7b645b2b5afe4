// After start-up the task list holds every task-capable waypoint of the data
// files and the task is empty until the pilot recalls one in the editor.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

TEST(TaskStartup, EntriesAreBuiltAndTheTaskStartsEmpty) {
    TempFolder folder;
    WriteText(folder.File("script.txt"), "wait 9\nclick 1006\nwait 3\ndump\nquit\n");
    const Outcome run = RunProgram("--headless --root " + folder.File("root") + " --script " +
                                       folder.File("script.txt") + " --time-scale 10",
                                   folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t at = run.out.find("\"task\":{");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string section = run.out.substr(at, run.out.find('}', at) - at);
    // The demo data: 30 of its waypoints take tasks.
    EXPECT_NE(section.find("\"name\":\"Task A\",\"entryCount\":30,\"points\":[]"), std::string::npos) << section;
    EXPECT_NE(section.find("\"taskIndex\":0,\"finished\":false"), std::string::npos) << section;
}

}  // namespace
