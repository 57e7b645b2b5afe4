// The simulator's main screen driven by scripted taps and drags at screen
// pixels, read back through `dump`: the McCready controls and their limits in
// both lift units, the ballast and bugs page, the wind page, the page timers,
// panning by dragging and the two menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// Start-up of the simulator under the manual clock.
constexpr const char* kStart = "wait 12\n";

// The value after "name": in a dump (in the touch section when it has one
// there), up to the next comma or brace.
std::string Field(const std::string& dump, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    size_t at = dump.find(key, dump.find("\"touch\":"));
    if (at == std::string::npos) at = dump.find(key);
    if (at == std::string::npos) return "missing";
    const size_t begin = at + key.size();
    return dump.substr(begin, dump.find_first_of(",}", begin) - begin);
}

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// Runs the simulator headless with `script` (start-up first, quit last);
// `liftUnit` rewrites the configuration written by a first run.
std::vector<std::string> RunScript(const std::string& script, const std::string& liftUnit = "") {
    TempFolder folder;
    const std::string root = folder.File("root");
    const std::string args = "--headless --simulate --manual-clock --root " + root + " --script ";
    if (!liftUnit.empty()) {
        WriteText(folder.File("first.txt"), std::string(kStart) + "quit\n");  // the whole start-up writes the configuration
        EXPECT_EQ(RunProgram(args + folder.File("first.txt"), folder).exitCode, 0);
        const std::string config = root + "/My Documents/Configure/ConfigFile.dat";
        std::string text = ReadText(config);
        const size_t at = text.find("\nmps,\r\n");
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos) text.replace(at, 5, "\n" + liftUnit + ",");
        WriteText(config, text);
    }
    WriteText(folder.File("s.txt"), kStart + script + "quit\n");
    const Outcome run = RunProgram(args + folder.File("s.txt"), folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Dumps(run.out);
}

constexpr const char* kMcBox = "tap 130 20\n";   // the MC box; its up arrow once open
constexpr const char* kMcDown = "tap 130 100\n";
constexpr const char* kElsewhere = "tap 120 200\n";

TEST(TouchHeadless, McCreadyStepsStopAtTheLimitsOfEachUnit) {
    struct Case {
        const char* unit;
        const char* firstStep;  // metres per second after one step up
        const char* top;
    };
    for (const Case& c : {Case{"mps", "0.2000", "5.0000"}, Case{"kts", "0.2572", "4.8872"}}) {
        const std::vector<std::string> d = RunScript(std::string(kMcBox) + "dump\n" + kMcBox + "dump\n" +
                                                         Repeat(kMcBox, 30) + "dump\n" + Repeat(kMcDown, 30) +
                                                         "dump\n" + kElsewhere + "dump\n" + kMcBox + "dump\n",
                                                     c.unit == std::string("mps") ? "" : c.unit);
        ASSERT_EQ(d.size(), 6u) << c.unit;
        EXPECT_EQ(Field(d[0], "mcAdjustShown"), "true") << c.unit;
        EXPECT_EQ(Field(d[0], "mcCready"), "0.0000") << "opening changes nothing";
        EXPECT_EQ(Field(d[1], "mcCready"), c.firstStep) << c.unit;
        EXPECT_EQ(Field(d[1], "holdMc"), "3") << c.unit;
        EXPECT_EQ(Field(d[2], "mcCready"), c.top) << c.unit;
        EXPECT_EQ(Field(d[3], "mcCready"), "0.0000") << c.unit;
        // A touch elsewhere closes the controls without a change; the next
        // touch on the box opens them again without a step.
        EXPECT_EQ(Field(d[4], "mcAdjustShown"), "false") << c.unit;
        EXPECT_EQ(Field(d[4], "mcCready"), "0.0000") << c.unit;
        EXPECT_EQ(Field(d[5], "mcAdjustShown"), "true") << c.unit;
        EXPECT_EQ(Field(d[5], "mcCready"), "0.0000") << c.unit;
    }
}

// A key press is a message that reaches the window, so the page timers run.
constexpr const char* kPoke = "key Left\n";

TEST(TouchHeadless, PagesCloseByThemselvesAfterTheirTimes) {
    struct Case {
        const char* name;
        const char* open;
        int seconds;
        const char* flag;
    };
    for (const Case& c : {Case{"McCready", kMcBox, 6, "mcAdjustShown"},
                          Case{"zoom arrows", "tap 175 300\n", 4, "zoomButtonsShown"},
                          Case{"wind page", "tap 30 300\n", 6, "windPageShown"},
                          Case{"task list", "tap 80 66\n", 6, "taskListShown"}}) {
        const std::string wait = "wait " + std::to_string(c.seconds) + "\n";
        const std::vector<std::string> d =
            RunScript(std::string(c.open) + wait + kPoke + "dump\nwait 1\n" + kPoke + "dump\n");
        ASSERT_EQ(d.size(), 2u) << c.name;
        EXPECT_EQ(Field(d[0], c.flag), "true") << c.name << " after " << c.seconds << " s";
        EXPECT_EQ(Field(d[1], c.flag), "false") << c.name << " after " << c.seconds + 1 << " s";
    }
}

TEST(TouchHeadless, BallastAndBugsKeepTheirRanges) {
    const std::string open = "tap 200 20\nclick 16\n";  // Menu 1, "Ballast and Bugs"
    const std::string ballastUp = "tap 50 20\n", ballastDown = "tap 50 100\n";
    const std::string bugsUp = "tap 170 20\n", bugsDown = "tap 170 100\n";
    const std::vector<std::string> d =
        RunScript(open + "dump\n" + ballastUp + "dump\n" + Repeat(ballastUp, 12) + "dump\n" + Repeat(ballastDown, 12) +
                  "dump\n" + bugsDown + "dump\n" + Repeat(bugsUp, 40) + "dump\n" + "tap 220 20\ndump\n");
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(Field(d[0], "ballastPageShown"), "true");
    EXPECT_EQ(Field(d[1], "ballast"), "0.10");
    EXPECT_EQ(Field(d[1], "holdBallast"), "3");
    EXPECT_EQ(Field(d[2], "ballast"), "1.00");
    EXPECT_EQ(Field(d[3], "ballast"), "0.00");
    EXPECT_EQ(Field(d[4], "bugs"), "70") << "no bugs setting counts as 70, the lowest";
    EXPECT_EQ(Field(d[4], "holdBugs"), "3");
    EXPECT_EQ(Field(d[5], "bugs"), "100");
    EXPECT_EQ(Field(d[6], "ballastPageShown"), "false") << "OK closes the page";
}

TEST(TouchHeadless, WindDirectionWrapsAndSpeedStaysPositive) {
    // The wind indicator opens the page; its mode button makes the wind manual.
    const std::string open = "tap 30 300\ntap 100 300\n";
    const std::string dirUp = "tap 170 20\n", dirDown = "tap 170 100\n";
    const std::string speedUp = "tap 50 20\n", speedDown = "tap 50 100\n";
    const std::vector<std::string> d =
        RunScript(open + "dump\n" + dirDown + "dump\n" + dirDown + "dump\n" + dirUp + "dump\n" + dirUp + "dump\n" +
                  speedDown + "dump\n" + Repeat(speedUp, 2) + "dump\n" + kElsewhere + "dump\n");
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(Field(d[0], "windOn"), "true");
    EXPECT_EQ(Field(d[0], "windPageShown"), "true");
    EXPECT_EQ(Field(d[1], "windDirection"), "355");
    EXPECT_EQ(Field(d[2], "windDirection"), "350");
    EXPECT_EQ(Field(d[3], "windDirection"), "355");
    EXPECT_EQ(Field(d[4], "windDirection"), "0");
    EXPECT_EQ(Field(d[5], "windSpeed"), "0.000") << "no wind below calm";
    EXPECT_EQ(Field(d[6], "windSpeed"), "0.556") << "two steps of one km/h";
    EXPECT_EQ(Field(d[7], "windPageShown"), "false");
    EXPECT_EQ(Field(d[7], "headwindShown"), "false");
}

TEST(TouchHeadless, DragPansFromFortyOnePixels) {
    struct Case {
        const char* drag;
        const char* panned;
        const char* gliderX;
    };
    for (const Case& c : {Case{"drag 60 200 100 200\n", "false", "120"}, Case{"drag 60 200 101 200\n", "true", "161"},
                          Case{"drag 120 150 120 109\n", "true", "120"},
                          // "Reset Pan" brings the glider back.
                          Case{"drag 60 200 101 200\ntap 200 66\n", "false", "120"},
                          // A drag that starts while the McCready controls are open only closes them.
                          Case{"tap 130 20\ndrag 60 200 101 200\n", "false", "120"}}) {
        const std::vector<std::string> d = RunScript(std::string(c.drag) + "dump\n");
        ASSERT_EQ(d.size(), 1u) << c.drag;
        EXPECT_EQ(Field(d[0], "panActive"), c.panned) << c.drag;
        EXPECT_EQ(Field(d[0], "gliderX"), c.gliderX) << c.drag;
        const bool moved = Field(d[0], "panLat") != "0.000000" || Field(d[0], "panLon") != "0.000000";
        EXPECT_EQ(moved, c.panned == std::string("true")) << c.drag;
    }
}

TEST(TouchHeadless, MenusWalkForthAndBack) {
    const std::vector<std::string> d =
        RunScript("tap 200 20\ndump\nclick 21\ndump\nclick 41\ndump\nclick 21\nclick 9\ndump\ntap 200 20\ndump\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_NE(d[0].find("\"caption\":\"Menu 1, Flight Menu\""), std::string::npos) << d[0];
    EXPECT_NE(d[1].find("\"caption\":\"Menu 2, Preferences and Settings\""), std::string::npos) << d[1];
    EXPECT_NE(d[2].find("\"caption\":\"Menu 1, Flight Menu\""), std::string::npos) << "\"Prev\" goes back";
    EXPECT_NE(d[3].find("\"dialogs\":[]"), std::string::npos) << d[3];
    EXPECT_EQ(Field(d[3], "positionPageShown"), "true") << "\"GPS Info\" opens the position page";
    // The position page takes every touch; its "OK" (over the distance box) closes it.
    EXPECT_EQ(Field(d[4], "positionPageShown"), "false");
}

TEST(TouchHeadless, MenuButtonsOpenWhatTheyShould) {
    struct Case {
        const char* script;  // after the distance box opened Menu 1
        const char* field;
        const char* value;
    };
    for (const Case& c : {Case{"click 4\n", "statsPageShown", "true"},
                          Case{"click 16\n", "ballastPageShown", "true"},
                          // "Go To Waypoint": names sorted, the third is waypoint 16 ("Birkenloh").
                          Case{"click 15\nselect 1000 2\nclick 1010\n", "target", "16"},
                          // "GoTo" with no name touched: the name sorted in last, waypoint 29.
                          Case{"click 15\nclick 1010\n", "target", "29"},
                          Case{"click 15\nselect 1000 2\nclick 1005\n", "target", "0"},  // "Exit"
                          Case{"click 15\nclick 1006\n", "dialogs", "[{\"caption\":\"Menu 1"},  // "Menu"
                          Case{"click 21\nclick 9\n", "positionPageShown", "true"},
                          Case{"click 2\n", "dialogs", "[]"},
                          // "Mark Point": "Add waypoint number 31 ?" Yes adds it to the 30.
                          Case{"click 42\nwait 1\nclick 1005\nwait 1\n", "waypoints", "31"}}) {
        const std::vector<std::string> d = RunScript(std::string("tap 200 20\n") + c.script + "dump\n");
        ASSERT_EQ(d.size(), 1u) << c.script;
        EXPECT_EQ(Field(d[0], c.field), c.value) << c.script;
    }
}

TEST(TouchHeadless, QuitProgramAsksThenClosesCleanly) {
    TempFolder folder;
    // "No" keeps flying; "Yes" closes the program without a quit line.
    WriteText(folder.File("s.txt"), std::string(kStart) +
                                        "tap 200 20\nclick 34\ndump\nclick 1006\nwait 1\ndump\n"
                                        "tap 200 20\nclick 34\nclick 1005\nwait 5\ndump\n");
    const Outcome run = RunProgram("--headless --simulate --manual-clock --root " + folder.File("root") + " --script " +
                                       folder.File("s.txt"),
                                   folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 2u) << run.out;
    EXPECT_NE(d[0].find("\"Quit Vantora?\""), std::string::npos) << d[0];
    EXPECT_NE(d[0].find("\"Exit Program\""), std::string::npos) << d[0];
    EXPECT_NE(d[1].find("\"dialogs\":[]"), std::string::npos) << d[1];
}

TEST(TouchHeadless, PickListChoosesAWaypointAndGoToMakesItTheTarget) {
    // The home field's labels lie under the glider; the list shows them all.
    const std::vector<std::string> d =
        RunScript("tap 125 262\ndump\nselect 1000 1\nwait 1\ndump\ntap 200 66\nwait 1\ndump\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(d[0].find("\"items\":[\"1 Vantfeld\",\"27 Vantfeld Start\",\"28 Vantfeld Ziel\"]"), std::string::npos)
        << d[0];
    const std::string picked = Field(d[1], "pickedWaypoint");
    EXPECT_NE(picked, "-1") << d[1];
    EXPECT_EQ(Field(d[1], "goToShown"), "true");
    EXPECT_EQ(Field(d[2], "target"), picked) << "\"Go To\" makes the pick the target";
    EXPECT_EQ(Field(d[2], "goToShown"), "false");
}

}  // namespace
