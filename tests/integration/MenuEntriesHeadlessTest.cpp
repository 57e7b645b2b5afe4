// Menu 2's entries in the simulator, by script: each button opens its
// dialog, each "Menu" comes back to Menu 2, and the entries that change more
// than a setting do it: the data reload restarts the simulator at home with
// the same data, "Area Task On" empties the task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// The captions of the open dialogs, bottom first, joined by " / ".
std::string Captions(const std::string& dump) {
    std::string out;
    for (size_t at = dump.find("\"caption\":\""); at != std::string::npos; at = dump.find("\"caption\":\"", at + 1)) {
        const size_t begin = at + 11;
        out += (out.empty() ? "" : " / ") + dump.substr(begin, dump.find('"', begin) - begin);
    }
    return out;
}

std::vector<std::string> RunScript(const std::string& script) {
    TempFolder folder;
    WriteText(folder.File("s.txt"), "wait 12\n" + script + "quit\n");
    const Outcome run = RunProgram("--headless --simulate --manual-clock --root " + folder.File("root") +
                                       " --script " + folder.File("s.txt"),
                                   folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Dumps(run.out);
}

constexpr const char* kMenu2 = "Menu 2, Preferences and Settings";

TEST(MenuEntries, EachEntryOpensItsDialogAndMenuComesBack) {
    struct Case {
        const char* open;   // after Menu 2 opened
        const char* caption;
        const char* leave;  // the dialog's "Menu" (or "Done")
        const char* after;  // what is open then
    };
    const Case cases[] = {
        {"click 36\n", "Configure Tracks", "click 1083\n", kMenu2},
        {"click 25\n", "Task Configuration", "click 1083\n", kMenu2},
        {"click 23\n", "SUA Warnings", "click 1083\n", kMenu2},
        {"click 23\nclick 1006\n", "Set SUA Altitudes, feet", "click 1083\n", kMenu2},
        {"click 23\nclick 1018\n", "SUA Horizontal Margin", "click 1083\n", kMenu2},
        {"click 23\nclick 1092\n", "Maximum Altitiude Permitted", "click 1083\n", kMenu2},
        {"click 23\nclick 1005\n", "SUAs shut off for twelve hours", "click 1006\n", ""},
        {"click 12\n", "Files", "click 1010\n", ""},
        {"click 36\nclick 1\n", "", "", ""},  // "OK" closes without coming back
    };
    std::string script;
    for (const Case& c : cases) script += std::string("tap 200 20\nclick 21\n") + c.open + "dump\n" + c.leave + "dump\nclick 2\n";
    const std::vector<std::string> d = RunScript(script);
    ASSERT_EQ(d.size(), 2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Captions(d[2 * i]), c.caption) << c.open;
        EXPECT_EQ(Captions(d[2 * i + 1]), c.after) << c.open;
    }
}

TEST(MenuEntries, DataReloadRestartsTheSimulatorAtHomeWithTheSameData) {
    // Fly away from home, reload with the same files, fly on.
    const std::vector<std::string> d =
        RunScript("advance 20\ndump\ntap 200 20\nclick 21\nclick 12\nclick 1010\nwait 1\ndump\nadvance 3\ndump\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(Field(d[1], "map", "waypoints"), Field(d[0], "map", "waypoints"));
    EXPECT_EQ(Field(d[1], "map", "airspaces"), Field(d[0], "map", "airspaces"));
    EXPECT_EQ(Field(d[1], "state", "simulatorRunning"), "true") << d[1];
    // Back at home: the fix is where the simulator started at first.
    const double startLat = std::stod(Field(d[0], "state", "flightLatitude"));
    EXPECT_LT(std::stod(Field(d[1], "state", "flightLatitude")), startLat) << "north of home before the reload";
    EXPECT_GT(std::stod(Field(d[2], "state", "flightLatitude")), std::stod(Field(d[1], "state", "flightLatitude")))
        << "and flying again after it";
}

TEST(MenuEntries, AreaTaskOnEmptiesTheTask) {
    // A two-point task from Menu 1's "Edit Task", then "Task Options", "Area Task On", "OK".
    const std::vector<std::string> d = RunScript(
        "tap 200 20\nclick 1\nselect 1000 0\nclick 1005\nselect 1000 1\nclick 1005\nclick 1010\nwait 1\ndump\n"
        "tap 200 20\nclick 21\nclick 25\nclick 1033\nclick 1\ndump\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Field(d[0], "options", "taskPoints"), "2") << d[0];
    EXPECT_EQ(Field(d[1], "options", "PrescrAreaTaskOn"), "true");
    EXPECT_EQ(Field(d[1], "options", "taskPoints"), "0");
}

TEST(MenuEntries, TwelveHourListTurnsBackOnWhatThePanelShutOff) {
    // Pick the control zone west of home, "12 Hour Off"; then Menu 2, "SUA
    // Warnings", "12 Hour Off List", "ON" for it, "Done".
    const std::vector<std::string> d = RunScript(
        "tap 30 150\nwait 1\ntap 200 110\nwait 1\ndump\n"
        "tap 200 20\nclick 21\nclick 23\nclick 1005\ndump\nselect 1000 0\nclick 1005\nclick 1006\nwait 1\ndump\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(d[0].find("\"shutOff\":[{\"index\":0,\"name\":\"HEIDMOOR CTR\""), std::string::npos) << d[0];
    EXPECT_NE(d[1].find("\"items\":[\"HEIDMOOR CTR\"]"), std::string::npos) << d[1];
    EXPECT_NE(d[2].find("\"anyShutOff\":false,\"shutOff\":[]"), std::string::npos) << d[2];
}

TEST(MenuEntries, EditTaskRebuildsTheAreasAndOffersTheDeclaration) {
    // "Area Task On" and "Declare Tasks On", then a three-point task.
    const std::vector<std::string> d = RunScript(
        "dump\ntap 200 20\nclick 21\nclick 25\nclick 1033\nclick 1032\nclick 1\n"
        "tap 200 20\nclick 1\nselect 1000 0\nclick 1005\nselect 1000 1\nclick 1005\nselect 1000 2\nclick 1005\n"
        "click 1010\nwait 1\ndump\nclick 1110\nwait 1\ndump\nclick 1\nwait 1\ndump\n");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(Captions(d[1]), "Turn Area") << "the middle point's area";
    // In the simulator the declaration offer can only say why not.
    EXPECT_NE(d[2].find("\"text\":\"Simulating\""), std::string::npos) << d[2];
    EXPECT_NE(d[2].find("Can't send task declaration while simulating."), std::string::npos);
    EXPECT_NE(d[3].find("\"dialogs\":[]"), std::string::npos);
    EXPECT_EQ(Field(d[3], "options", "taskPoints"), "3");
    EXPECT_EQ(std::stoi(Field(d[3], "map", "airspaces")), std::stoi(Field(d[0], "map", "airspaces")) + 1)
        << "the area joins the airspace";
}

}  // namespace
