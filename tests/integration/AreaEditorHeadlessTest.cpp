// The task statistics page's touches and the area-task target editor, by
// script in the simulator: the speed editor's steps and floor, "Move Pts"
// opening the editor north-up, drags and arrow keys moving the target (not
// for a drag of 10 pixels or less, never out of its area), "OK" closing the
// editor and then the page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

double TargetLon(const std::string& dump) { return std::stod(Field(dump, "options", "areaTargetLon")); }

// An area task Vantfeld - Brakenholz - Heldmoor with a 4 km circle about
// Brakenholz, then "Show Task".
constexpr const char* kAreaTask =
    "wait 12\ntap 200 20\nclick 21\nclick 25\nclick 1033\nclick 1\n"
    "tap 200 20\nclick 1\nselect 1000 0\nclick 1005\nselect 1000 5\nclick 1005\nselect 1000 2\nclick 1005\n"
    "click 1010\nwait 1\nclick 1102\nclick 1102\nclick 1102\nclick 1102\nclick 1110\nwait 1\n"
    "tap 200 20\nclick 4\nwait 1\ndump\n";

TEST(AreaEditorHeadless, StatisticsPageSpeedEditorAndTargetEditor) {
    TempFolder folder;
    const std::string steps =
        "tap 40 150\ndump\n"                                  // the estimate opens the speed editor
        "tap 100 140\ntap 100 140\ntap 100 170\ndump\n"       // up, up, down
        "tap 100 170\ntap 100 170\ndump\n"                    // not below 0
        "tap 200 200\ndump\n"                                 // elsewhere: the editor closes
        "tap 120 300\nwait 2\ndump\n"                         // "Move Pts"
        "drag 120 160 135 160\nwait 1\ndump\n"                // 15 pixels east
        "drag 200 250 206 250\nwait 1\ndump\n"                // 6 pixels: no move
        "key Left\ndump\n"                                    // 10 pixels west
        "drag 120 160 239 160\nwait 1\ndump\n"                // far east: stops inside the area
        "tap 200 20\nwait 1\ndump\n"                          // "OK": the only point done, editor closes
        "tap 200 20\nwait 1\ndump\n";                         // "OK": the page closes
    WriteText(folder.File("s.txt"), std::string(kAreaTask) + steps + "quit\n");
    const Outcome run = RunProgram("--headless --simulate --manual-clock --root " + folder.File("root") +
                                       " --script " + folder.File("s.txt"),
                                   folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 12u) << run.out.substr(0, 2000);
    EXPECT_EQ(Field(d[0], "screen", "statsPageShown"), "true");
    EXPECT_EQ(Field(d[1], "options", "speedEditorOpen"), "true");
    EXPECT_NEAR(std::stod(Field(d[2], "options", "estimateSpeed")), 1 / 3.6, 1e-9) << "one km/h";
    EXPECT_EQ(Field(d[3], "options", "estimateSpeed"), "0");
    EXPECT_EQ(Field(d[4], "options", "speedEditorOpen"), "false");

    EXPECT_EQ(Field(d[5], "options", "areaEditorPoint"), "1");
    EXPECT_EQ(Field(d[5], "map", "trackUp"), "false") << "the editor shows the map north-up";
    const double turnpoint = TargetLon(d[5]);
    EXPECT_GT(TargetLon(d[6]), turnpoint);
    EXPECT_EQ(TargetLon(d[7]), TargetLon(d[6])) << "a drag of 10 pixels or less moves nothing";
    EXPECT_LT(TargetLon(d[8]), TargetLon(d[6]));
    EXPECT_GT(TargetLon(d[8]), turnpoint);
    const double lat = std::stod(Field(d[9], "options", "areaTargetLat"));
    const double metresEast = (TargetLon(d[9]) - turnpoint) * std::cos(lat * M_PI / 180) * 111320;
    EXPECT_GT(metresEast, 2500) << "moved most of the way";
    EXPECT_LT(metresEast, 4000) << "but never out of the 4 km area";

    EXPECT_EQ(Field(d[10], "options", "areaEditorPoint"), "0");
    EXPECT_EQ(Field(d[10], "map", "trackUp"), "true") << "the configured orientation comes back";
    EXPECT_EQ(Field(d[10], "screen", "statsPageShown"), "true");
    EXPECT_EQ(Field(d[11], "screen", "statsPageShown"), "false");
}

}  // namespace
