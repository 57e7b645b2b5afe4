// Menus 3 to 5 and the settings dialogs behind them, driven by scripted taps
// in the headless simulator and read back through `dump`: the pages of each
// equipment there and back, every check box, the steps and limits of the
// logging interval, the name boxes that exclude each other, the port and
// baud marks, the units, and the configuration file written afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// The top dialog's part of a dump; empty when none is open.
std::string TopDialog(const std::string& dump) {
    // Finds the dialog list first, so a caption that appears before it is never taken as a dialog.
    // The returned text runs from the top dialog to the end of the dump, so anything printed after
    // the dialogs belongs to it too.
    const size_t list = dump.find("\"dialogs\":[");
    if (list == std::string::npos) return {};
    // The last caption object in the whole dump is taken as the top dialog. If that caption lies
    // before the list, it is outside the list, and the result is empty as if no dialog were open.
    const size_t top = dump.rfind("{\"caption\":");
    return top == std::string::npos || top < list ? std::string() : dump.substr(top);
}

// Returns "none" when no dialog is open, so an open dialog with an empty caption can still be told
// apart.
std::string Caption(const std::string& dump) {
    const std::string top = TopDialog(dump);
    if (top.empty()) return "none";
    // The first ':' in the top dialog is the one after "caption". Adding 2 skips that colon and
    // the opening quote: for {"caption":"Units",... the text read up to the next quote is Units.
    const size_t begin = top.find(':') + 2;
    return top.substr(begin, top.find('"', begin) - begin);
}

// "checked" or "enabled" of a control of the top dialog, or "missing".
std::string ControlFlag(const std::string& dump, int id, const std::string& flag) {
    // Reads only the top dialog, so a control of the same id in a dialog below it is never found.
    const std::string top = TopDialog(dump);
    // The comma after the number makes the match exact: id 100 cannot match the text of control
    // 1001.
    const size_t at = top.find("{\"id\":" + std::to_string(id) + ",");
    // "missing" means the top dialog has no such control, which tests use to check that a button
    // is absent.
    if (at == std::string::npos) return "missing";
    // Cutting at the first '}' keeps the search for the flag inside this control, so a later
    // control's flag is not read.
    const std::string control = top.substr(at, top.find('}', at) - at);
    const size_t f = control.find("\"" + flag + "\":");
    // Takes the text after "flag": up to the next ',' or '}'. For "checked":true, that is true;
    // for "enabled":false, it is false.
    return control.substr(f + flag.size() + 3, control.find_first_of(",}", f + flag.size() + 3) - f - flag.size() - 3);
}
// Only the literal "true" counts as checked, so a missing control reads as unchecked.
bool Checked(const std::string& dump, int id) { return ControlFlag(dump, id, "checked") == "true"; }

// A value of the "settings" section, quotes removed.
std::string Setting(const std::string& dump, const std::string& key) {
    // Keys are searched only from the start of the settings section on. A key of the same name
    // earlier in the dump, such as in a dialog, is never read.
    const size_t section = dump.find("\"settings\":{");
    if (section == std::string::npos) return "missing";
    const size_t at = dump.find("\"" + key + "\":", section);
    if (at == std::string::npos) return "missing";
    // The value starts after the quote, colon and key. Adding 3 accounts for the two quotes around
    // the key and the colon.
    const size_t begin = at + key.size() + 3;
    std::string value = dump.substr(begin, dump.find_first_of(",}", begin) - begin);
    // A quoted value loses its first and last characters, so "speedUnit":"mph" gives mph. A number
    // such as "GpsPort":256 stays 256.
    if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

std::string ConfigPath(const TempFolder& folder) { return folder.File("root") + "/My Documents/Configure/ConfigFile.dat"; }

// Splits the configuration file on CR LF pairs. Each line keeps its trailing comma, so a line
// written as 69,\r\n reads back as "69,". Text after the last CR LF is dropped.
std::vector<std::string> ConfigLines(const TempFolder& folder) {
    std::vector<std::string> lines;
    const std::string text = ReadText(ConfigPath(folder));
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Every script starts by waiting 12 seconds before its first command.
constexpr const char* kStart = "wait 12\n";
// Tapping the top of the screen at 200,20 and clicking 21 reaches Menu 2. kMenu3 adds 22 to reach
// Menu 3. kMenu5 then clicks "Next" (43) twice, going from Menu 3 to Menu 4 to Menu 5.
constexpr const char* kMenu2 = "tap 200 20\nclick 21\n";
constexpr const char* kMenu3 = "tap 200 20\nclick 21\nclick 22\n";
constexpr const char* kMenu5 = "tap 200 20\nclick 21\nclick 22\nclick 43\nclick 43\n";

// The folder lives as long as the run, so tests can still read the configuration file after
// RunScript returns. The dumps are kept in the order the script asked for them.
struct ScriptRun {
    std::vector<std::string> dumps;
    TempFolder folder;
};

// The simulator headless with `script`; `configLines` (line number to text)
// rewrite the configuration that a first run wrote.
void RunScript(ScriptRun& run, const std::string& script, const std::map<int, std::string>& configLines = {}) {
    // --manual-clock is passed here without --time-scale, unlike the tests that use a logger or
    // receiver.
    const std::string args =
        "--headless --simulate --manual-clock --root " + run.folder.File("root") + " --script ";
    // An ASSERT here only leaves RunScript. The callers therefore check the size of the dumps
    // before they read any of them.
    if (!configLines.empty()) {
        // The first run only starts and quits, so that the program writes its default 69-line
        // file; the requested lines are then replaced.
        WriteText(run.folder.File("first.txt"), std::string(kStart) + "quit\n");
        ASSERT_EQ(RunProgram(args + run.folder.File("first.txt"), run.folder).exitCode, 0);
        std::vector<std::string> lines = ConfigLines(run.folder);
        ASSERT_EQ(lines.size(), 69u);
        // Keys are 1-based line numbers, and the trailing comma is added here. For example, {57,
        // "53"} makes the 57th line "53,".
        for (const auto& [line, text] : configLines) lines[static_cast<size_t>(line - 1)] = text + ",";
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        WriteText(ConfigPath(run.folder), text);
    }
    // quit is always appended, so callers end their scripts without it.
    WriteText(run.folder.File("s.txt"), kStart + script + "quit\n");
    const Outcome outcome = RunProgram(args + run.folder.File("s.txt"), run.folder);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // The program reports problems with script commands on stderr. Any report containing "script
    // line" fails the test, even if the exit code is 0.
    EXPECT_EQ(outcome.err.find("script line"), std::string::npos) << outcome.err;
    run.dumps = Dumps(outcome.out);
}

// All six cases run in one program run. Each case ends with "click 2" on Menu 1, which leaves no
// dialog open, so the next case starts again from the main screen.
TEST(SettingsMenus, EveryEquipmentPagesFromMenuOneToFiveAndBack) {
    struct Case {
        int button;  // in "Select Your Equipment"
        const char* type;
        const char* menu4;
        const char* menu5;
        std::vector<int> disabled4, disabled5;  // button codes
    };
    const std::vector<Case> cases = {
        {1001, "0", "Menu 4, Cambridge GPS-NAV Logger", "Menu 5, Cambridge GPS-NAV settings", {}, {}},
        {1002, "1", "Menu 4, Cambridge 302 Logger", "Menu 5, Cambridge 302 Settings", {}, {19, 20}},
        {1003, "2", "Menu 4, Zander GPS Settings", "Menu 5, Zander GPS Settings", {18, 44}, {}},
        {1004, "8", "Menu 4, Volkslogger GPS", "Menu 5, Volkslogger GPS Settings", {18, 44}, {57}},
        {1005, "<", "Menu 4, Colibri or LX20 GPS", "Menu 5, Colibri/LX20 GPS Settings", {18, 44}, {57}},
        {1006, "3", "Menu 4, Unknown GPS or Logger", "Menu 5,  Unknown GPS settings", {18, 44, 26}, {}},
    };
    std::string script;
    for (const Case& c : cases) {
        // Menu 3 "Next", "Select GPS Logger", the equipment, "Menu": Menu 4 comes back with its new page.
        script += std::string(kMenu3) + "click 43\nclick 52\nclick " + std::to_string(c.button) +
                  "\ndump\nclick 1083\ndump\nclick 43\ndump\nclick 41\ndump\nclick 41\ndump\nclick 41\ndump\n"
                  "click 41\ndump\nclick 2\ndump\n";
    }
    ScriptRun run;
    RunScript(run, script);
    // Each case asks for eight dumps: the equipment dialog, Menu 4, Menu 5, four steps back with
    // Prev (41), and the closed screen. Six cases give 48.
    ASSERT_EQ(run.dumps.size(), cases.size() * 8);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // d points at the first of this case's eight dumps, so d[0] to d[7] follow the script
        // order above.
        const std::string* d = &run.dumps[i * 8];
        EXPECT_EQ(Caption(d[0]), "Select Your Equipment") << c.type;
        EXPECT_TRUE(Checked(d[0], c.button)) << c.type;
        // The dump is taken before "Menu" is clicked, so the setting must already change when the
        // equipment button is tapped.
        EXPECT_EQ(Setting(d[0], "EquipmentType"), c.type) << "set at the tap";
        EXPECT_EQ(Caption(d[1]), c.menu4);
        EXPECT_EQ(Caption(d[2]), c.menu5);
        // Each of these five Menu 4 buttons must be enabled, unless the case lists it as disabled;
        // a listed button must read "false".
        for (int code : {52, 55, 18, 44, 26}) {
            const bool off = std::find(c.disabled4.begin(), c.disabled4.end(), code) != c.disabled4.end();
            EXPECT_EQ(ControlFlag(d[1], code, "enabled"), off ? "false" : "true") << c.menu4 << " button " << code;
        }
        for (int code : c.disabled5) EXPECT_EQ(ControlFlag(d[2], code, "enabled"), "false") << c.menu5 << " " << code;
        EXPECT_EQ(ControlFlag(d[2], 59, "enabled"), "true") << c.menu5;
        // Only types "0" and "1" have button 58 on Menu 5. For every other type, that control must
        // be absent altogether, not merely disabled.
        const bool cambridge = std::string(c.type) == "0" || std::string(c.type) == "1";
        EXPECT_EQ(ControlFlag(d[2], 58, "enabled"), cambridge ? "true" : "missing") << c.menu5;
        EXPECT_EQ(Caption(d[3]), c.menu4) << "Prev of Menu 5";
        EXPECT_EQ(Caption(d[4]), "Menu 3, Preferences and Settings");
        EXPECT_EQ(Caption(d[5]), "Menu 2, Preferences and Settings");
        EXPECT_EQ(Caption(d[6]), "Menu 1, Flight Menu");
        EXPECT_EQ(Caption(d[7]), "none");
    }
}

TEST(SettingsMenus, StoredEquipmentWithoutAButtonShowsGenericAndTheUnknownPages) {
    ScriptRun run;
    RunScript(run, std::string(kMenu3) + "click 43\ndump\nclick 52\ndump\nclick 1083\nclick 43\ndump\n",
              {{57, "53"}});  // '5'
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(Caption(run.dumps[0]), "Menu 4, Unknown GPS or Logger");
    EXPECT_TRUE(Checked(run.dumps[1], 1006)) << "Generic GPS";
    EXPECT_EQ(Setting(run.dumps[1], "EquipmentType"), "5") << "opening changes nothing";
    EXPECT_EQ(Caption(run.dumps[2]), "Menu 5,  Unknown GPS settings");
}

TEST(SettingsMenus, EveryCheckBoxFlipsItsSettingAndItsMark) {
    struct Case {
        const char* open;
        int id;
        const char* setting;
        bool initial;
    };
    // The cases keep pointers into these four strings, so the strings must stay in scope for as
    // long as the cases are used.
    const std::string shown = std::string(kMenu3) + "click 29\n";
    const std::string numbers = shown + "click 1020\n";
    const std::string finalGlide = std::string(kMenu2) + "click 30\n";
    const std::string exchange = std::string(kMenu5) + "click 58\n";
    const std::vector<Case> cases = {
        {finalGlide.c_str(), 1001, "finalGlideInfoOn", true},
        {finalGlide.c_str(), 1002, "TEfinalglide", true},
        {finalGlide.c_str(), 1003, "DiffAlt", true},
        {shown.c_str(), 1001, "ShowTPnumbers", true},
        {shown.c_str(), 1002, "ShowOtherWPnumbers", false},
        {shown.c_str(), 1007, "ShowWPInfoComments", false},
        {shown.c_str(), 1008, "ShowWPInfoCoords", false},
        {numbers.c_str(), 1001, "showBearing", false},
        {numbers.c_str(), 1002, "showTrack", false},
        {numbers.c_str(), 1003, "showTrackError", false},
        {numbers.c_str(), 1004, "showNumericWindDirection", false},
        {numbers.c_str(), 1005, "showAverageNetto", false},
        {numbers.c_str(), 1006, "showDeltaWind", false},
        {numbers.c_str(), 1007, "showSpeedToFly", false},
        {exchange.c_str(), 1001, "exchangeMacCready", true},
        // Start-up switched it off: the simulator has no logger waypoints.
        {exchange.c_str(), 1002, "exchangeActiveWaypoint", false},
    };
    std::string script;
    for (const Case& c : cases) {
        const std::string tap = "click " + std::to_string(c.id) + "\ndump\n";
        // Each case gives three dumps: on opening, after one tap and after a second tap. "click 1"
        // then closes the dialog, so the next case opens from the main screen.
        script += std::string(c.open) + "dump\n" + tap + tap + "click 1\n";
    }
    ScriptRun run;
    RunScript(run, script);
    ASSERT_EQ(run.dumps.size(), cases.size() * 3);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (int step = 0; step < 3; ++step) {
            // The mark is flipped only after the first tap. If initial is true, steps 0, 1 and 2
            // give true, false and true; if initial is false, they give false, true and false.
            const bool on = (step == 1) != c.initial;
            const std::string& d = run.dumps[i * 3 + static_cast<size_t>(step)];
            EXPECT_EQ(Checked(d, c.id), on) << c.setting << " after " << step << " taps";
            EXPECT_EQ(Setting(d, c.setting), on ? "true" : "false") << c.setting << " after " << step << " taps";
        }
    }
}

// The steps build on each other inside one open dialog. Boxes 1003 and 1004 set ShowTPnames to 1
// or 2, and 1005 and 1006 set ShowOtherWPnames to 1 or 2. Tapping a box that is already ticked
// sets that name setting to 0.
TEST(SettingsMenus, NameBoxesExcludeTheirFirstFiveLettersPartner) {
    struct Step {
        int tap;
        const char* tpNames;
        const char* otherNames;
        std::vector<int> ticked;  // of 1003 to 1006
    };
    const std::vector<Step> steps = {
        {1003, "1", "0", {1003}},
        {1004, "2", "0", {1004}},  // the names mark is cleared
        {1004, "0", "0", {}},      // tapping the ticked one: none
        {1005, "0", "1", {1005}},
        {1006, "0", "2", {1006}},
        {1003, "1", "2", {1003, 1006}},
        {1005, "1", "1", {1003, 1005}},
        {1005, "1", "0", {1003}},
    };
    std::string script = std::string(kMenu3) + "click 29\n";
    // Each tap is followed by a dump, so dump i shows the state after steps 0 to i.
    for (const Step& s : steps) script += "click " + std::to_string(s.tap) + "\ndump\n";
    ScriptRun run;
    RunScript(run, script);
    ASSERT_EQ(run.dumps.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(Setting(run.dumps[i], "ShowTPnames"), s.tpNames) << "step " << i;
        EXPECT_EQ(Setting(run.dumps[i], "ShowOtherWPnames"), s.otherNames) << "step " << i;
        for (int id = 1003; id <= 1006; ++id) {
            const bool ticked = std::find(s.ticked.begin(), s.ticked.end(), id) != s.ticked.end();
            EXPECT_EQ(Checked(run.dumps[i], id), ticked) << "step " << i << " box " << id;
        }
    }
}

TEST(SettingsMenus, LoggingIntervalStepsWithinZeroToTen) {
    struct Step {
        const char* taps;
        int interval;
        bool ticked;
    };
    // The steps are cumulative. At step 6, the interval is 4, and seven Up taps would reach 11,
    // but it stops at 10.
    const std::vector<Step> steps = {
        {"", 0, false},
        {"click 1003\n", 1, true},                          // Up from 0 ticks the box
        {"click 1004\n", 0, true},                          // Dwn keeps the mark
        {"click 1004\n", 0, true},                          // and stops at 0
        {"click 1001\n", 0, false},                         // unticking: 0
        {"click 1001\n", 4, true},                          // ticking: 4
        {"click 1003\nclick 1003\nclick 1003\nclick 1003\nclick 1003\nclick 1003\nclick 1003\n", 10, true},
        {"click 1001\n", 0, false},
    };
    std::string script = std::string(kMenu3) + "click 43\nclick 55\n";
    for (const Step& s : steps) script += std::string(s.taps) + "dump\n";
    // After the eight step dumps, "Menu" is clicked and one more dump is taken, which checks the
    // page that comes back.
    script += "click 1083\ndump\n";
    ScriptRun run;
    RunScript(run, script);
    ASSERT_EQ(run.dumps.size(), steps.size() + 1);
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& d = run.dumps[i];
        EXPECT_EQ(Caption(d), "Log Data to Flash Card");
        EXPECT_EQ(Setting(d, "LoggingInterval"), std::to_string(steps[i].interval)) << "step " << i;
        EXPECT_EQ(Checked(d, 1001), steps[i].ticked) << "step " << i;
        // The number box must show the same value as the setting, as its text, such as
        // "text":"10".
        EXPECT_NE(d.find("\"text\":\"" + std::to_string(steps[i].interval) + "\""), std::string::npos)
            << "the box shows the value, step " << i;
    }
    // Only the first dump is checked for the Pilot Name control (1005).
    EXPECT_EQ(ControlFlag(run.dumps[0], 1005, "enabled"), "false") << "Pilot Name";
    EXPECT_EQ(Caption(run.dumps.back()), "Menu 4, Cambridge GPS-NAV Logger") << "Menu brings Menu 4 back";
}

TEST(SettingsMenus, PortAndBaudMarksFollowTheStoredValues) {
    ScriptRun run;
    // A stored mask of two ports has no button: no port is marked.
    RunScript(run,
              std::string(kMenu5) + "click 59\ndump\nclick 1003\ndump\nclick 1009\ndump\nclick 1014\ndump\n"
                                    "click 1012\ndump\nclick 1083\ndump\n",
              {{66, "3"}, {67, "19200"}});
    ASSERT_EQ(run.dumps.size(), 6u);
    struct Expect {
        const char* port;
        const char* baud;
        int markedPort;  // 0: none
        int markedBaud;
    };
    // The baud buttons map as 1012 to 9600, 1013 to 19200 and 1014 to 57600. A port tap leaves the
    // baud unchanged, and a baud tap leaves the port unchanged.
    const Expect expected[] = {
        {"3", "19200", 0, 1013}, {"4", "19200", 1003, 1013}, {"256", "19200", 1009, 1013},
        {"256", "57600", 1009, 1014}, {"256", "9600", 1009, 1012},
    };
    // Only the first five dumps show the port dialog; the sixth is taken after "Menu" and shows
    // Menu 5.
    for (size_t i = 0; i < 5; ++i) {
        const std::string& d = run.dumps[i];
        EXPECT_EQ(Setting(d, "GpsPort"), expected[i].port) << i;
        EXPECT_EQ(Setting(d, "GpsBaud"), expected[i].baud) << i;
        // Exactly one port box may be marked, or none when markedPort is 0. No id in 1001 to 1009
        // equals 0, so every box must then be unchecked.
        for (int id = 1001; id <= 1009; ++id) EXPECT_EQ(Checked(d, id), id == expected[i].markedPort) << i << " " << id;
        for (int id = 1011; id <= 1014; ++id) EXPECT_EQ(Checked(d, id), id == expected[i].markedBaud) << i << " " << id;
    }
    EXPECT_EQ(Caption(run.dumps[5]), "Menu 5, Cambridge GPS-NAV settings");
    EXPECT_EQ(Setting(run.dumps[5], "linkPort"), "COM1:") << "the simulator keeps its port";
}

TEST(SettingsMenus, UnitsChangeAtEachTapAndWindFollowsSpeed) {
    struct Step {
        int tap;
        const char* key;
        const char* value;
        const char* wind;
    };
    // windUnit follows each speedUnit tap: mph gives kts, kts gives kts, and kph gives kph. Taps
    // on the other units leave it at kph.
    const std::vector<Step> steps = {
        {1002, "speedUnit", "mph", "kts"}, {1003, "speedUnit", "kts", "kts"}, {1001, "speedUnit", "kph", "kph"},
        {1005, "distanceUnit", "mi", "kph"}, {1006, "distanceUnit", "nm", "kph"},
        {1008, "altitudeUnit", "ft", "kph"}, {1009, "suaAltitudeUnit", "m", "kph"},
        {1012, "liftUnit", "kts", "kph"},
    };
    std::string script = std::string(kMenu3) + "click 27\ndump\n";
    for (const Step& s : steps) script += "click " + std::to_string(s.tap) + "\ndump\n";
    script += "click 1083\ndump\n";
    ScriptRun run;
    RunScript(run, script);
    ASSERT_EQ(run.dumps.size(), steps.size() + 2);
    // Dump 0 is taken on opening, before any tap, so the step dumps start at index 1.
    EXPECT_TRUE(Checked(run.dumps[0], 1001) && Checked(run.dumps[0], 1004) && Checked(run.dumps[0], 1007) &&
                Checked(run.dumps[0], 1010) && Checked(run.dumps[0], 1011))
        << "the defaults are marked on opening";
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& d = run.dumps[i + 1];
        EXPECT_EQ(Setting(d, steps[i].key), steps[i].value) << steps[i].tap;
        EXPECT_EQ(Setting(d, "windUnit"), steps[i].wind) << steps[i].tap;
        EXPECT_TRUE(Checked(d, steps[i].tap)) << steps[i].tap;
    }
    EXPECT_EQ(Caption(run.dumps.back()), "Menu 3, Preferences and Settings");
    // The file of the shutdown holds the names on lines 11 to 15 and 35.
    const std::vector<std::string> lines = ConfigLines(run.folder);
    ASSERT_EQ(lines.size(), 69u);
    // Indexes are 0-based, so lines[10] is the 11th line of the file.
    EXPECT_EQ(lines[10], "nm,");
    EXPECT_EQ(lines[11], "kph,");
    EXPECT_EQ(lines[12], "ft,");
    EXPECT_EQ(lines[13], "kph,");
    EXPECT_EQ(lines[14], "kts,");
    EXPECT_EQ(lines[34], "m,");
}

// Settings changed in the dialogs reach the 69-line file at shutdown and
// come back at the next start.
TEST(SettingsMenus, ChangedSettingsAreWrittenOnTheirLinesAndSurviveARestart) {
    // Final glide boxes 1001 and 1002 are turned off. Then six map boxes and seven number boxes
    // are flipped, exchange 1001 is flipped, port 1002 and baud 1013 are chosen, the interval gets
    // two Up taps, and equipment 1004 is chosen.
    const std::string script = std::string(kMenu2) + "click 30\nclick 1001\nclick 1002\nclick 1\n" +
                               kMenu3 + "click 29\nclick 1002\nclick 1004\nclick 1006\nclick 1007\nclick 1008\n"
                               "click 1020\nclick 1001\nclick 1002\nclick 1003\nclick 1004\nclick 1005\nclick 1006\n"
                               "click 1007\nclick 1\n" +
                               kMenu5 + "click 58\nclick 1001\nclick 1\n" + kMenu5 +
                               "click 59\nclick 1002\nclick 1013\nclick 1\n" + kMenu3 +
                               "click 43\nclick 55\nclick 1003\nclick 1003\nclick 1083\nclick 52\nclick 1004\n"
                               "click 1083\nclick 1\n";
    ScriptRun run;
    RunScript(run, script);
    const std::vector<std::string> lines = ConfigLines(run.folder);
    ASSERT_EQ(lines.size(), 69u);
    const std::map<int, std::string> expected = {
        {1, "69"},  {4, "1"},  {16, "0"}, {17, "0"}, {18, "1"}, {19, "1"}, {20, "1"}, {21, "1"}, {22, "1"},
        {39, "0"},  {40, "1"}, {42, "1"}, {43, "1"}, {44, "1"}, {45, "1"}, {46, "2"}, {47, "2"}, {55, "2"},
        {57, "56"}, {60, "1"}, {66, "2"}, {67, "19200"}, {68, "1"},
    };
    for (const auto& [line, value] : expected) EXPECT_EQ(lines[static_cast<size_t>(line - 1)], value + ",") << line;

    // The next start reads them back: the dialogs open with the same marks.
    const std::string args = "--headless --simulate --manual-clock --root " + run.folder.File("root") + " --script ";
    // The recorder, on now, asks where its file goes: in memory.
    WriteText(run.folder.File("s2.txt"), std::string(kStart) + "wait 2\nclick 1005\n" + kMenu2 + "click 30\ndump\nclick 1\n" + kMenu3 +
                                             "click 43\ndump\nclick 1\nquit\n");
    // The second run uses the same root, so it reads the file that the first run's shutdown wrote.
    const Outcome second = RunProgram(args + run.folder.File("s2.txt"), run.folder);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<std::string> d = Dumps(second.out);
    // Only two dumps are asked for: the Final Glide dialog, and Menu 4 after the Menu 3 "Next".
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FALSE(Checked(d[0], 1001)) << "Final Glide Info On";
    EXPECT_FALSE(Checked(d[0], 1002)) << "Total Energy FG";
    EXPECT_TRUE(Checked(d[0], 1003)) << "Differential Alt.";
    EXPECT_EQ(Caption(d[1]), "Menu 4, Volkslogger GPS");
    EXPECT_EQ(Setting(d[1], "LoggingInterval"), "2");
}

}  // namespace

namespace {

// `vantora emulate nmea` replaying a receiver log on a fresh pty.
struct ReceiverEmulator {
    // The emulator is started through popen and prints the path of its pty as its first line. The
    // trailing newline is stripped from that path. If popen or the read fails, path stays empty,
    // and the test's /dev/ check fails.
    ReceiverEmulator(const std::string& log, int baud) {
        // VANTORA_SHARED_DATA is joined by literal concatenation, so it must expand to a string
        // literal.
        const std::string command = std::string(VANTORA_BINARY) + " emulate nmea --rate 4 --seconds 12 --baud " +
                                    std::to_string(baud) + " --log " VANTORA_SHARED_DATA "/nmea/" + log;
        pipe = popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe && std::fgets(line, sizeof line, pipe)) path = line;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    }
    // pclose waits for the emulator to exit, which happens after its 12 seconds.
    ~ReceiverEmulator() {
        if (pipe) pclose(pipe);
    }
    FILE* pipe = nullptr;
    std::string path;
};

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// Reads the key only after "state":. If either the key or that section is missing, the result is
// -9999, which fails every latitude check below. stod parses the leading number and ignores the
// rest of the dump.
double Number(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":", dump.find("\"state\":"));
    return at == std::string::npos ? -9999 : std::stod(dump.substr(at + key.size() + 3));
}

// "Select Comm Port for GPS" with a receiver attached: the link leaves COM1
// for COM2 at 9600 baud at once, and the fixes come from the second one.
TEST(SettingsMenus, PortChangeReopensTheLinkOnTheNewPortAtOnce) {
    ReceiverEmulator first("gpsd_garmin48.log", 4800);     // 45 S
    ReceiverEmulator second("gpsd_foretrex-201.log", 9600);  // 55 N
    ASSERT_EQ(first.path.rfind("/dev/", 0), 0u) << first.path;
    ASSERT_EQ(second.path.rfind("/dev/", 0), 0u) << second.path;
    TempFolder folder;
    // COM3 to COM9 name paths that do not exist. This leaves COM1 and COM2 as the only ports with
    // a receiver behind them.
    std::string ports = "VANTORA_COM1=" + first.path + " VANTORA_COM2=" + second.path;
    for (int n = 3; n <= 9; ++n) ports += " VANTORA_COM" + std::to_string(n) + "=/nonexistent/tty" + std::to_string(n);
    // The script answers the start-up question (1005) and takes one dump while still on COM1. It
    // then opens the port dialog, picks COM2 (1002) and 9600 baud (1012), and takes eight dumps
    // three seconds apart.
    const std::string script = std::string("wait 9\nclick 1005\nwait 8\ndump\n") + kMenu5 +
                               "click 59\nclick 1002\nclick 1012\nclick 1\nwait 2\n" + Repeat("wait 3\ndump\n", 8) + "quit\n";
    WriteText(folder.File("s.txt"), script);
    const Outcome run = RunProgram(
        "--headless --time-scale 10 --root " + folder.File("root") + " --script " + folder.File("s.txt"), folder, ports);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> d = Dumps(run.out);
    // One dump on COM1 plus eight after the change gives nine.
    ASSERT_EQ(d.size(), 9u) << run.out.substr(0, 2000);
    EXPECT_EQ(Setting(d[0], "linkPort"), "COM1:");
    EXPECT_NEAR(Number(d[0], "flightLatitude"), -45.5, 0.5) << d[0];
    // The second receiver's log starts with a few cycles without a fix.
    int fromSecond = 0;
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_EQ(Setting(d[i], "linkPort"), "COM2:");
        EXPECT_EQ(Setting(d[i], "linkBaud"), "9600");
        EXPECT_NE(d[i].find("\"listening\":true"), std::string::npos);
        // Any latitude above -1 rules out both the first receiver, at about -45.5, and the -9999
        // returned for a missing field.
        EXPECT_GT(Number(d[i], "flightLatitude"), -1) << "nothing more from the first receiver";
        // Counts the dumps whose latitude lies within 0.5 of 55.07. At least one of them must come
        // from the second receiver.
        fromSecond += std::abs(Number(d[i], "flightLatitude") - 55.07) < 0.5;
    }
    EXPECT_GT(fromSecond, 0) << d.back();
    const std::vector<std::string> lines = ConfigLines(folder);
    ASSERT_EQ(lines.size(), 69u);
    EXPECT_EQ(lines[65], "2,");
    EXPECT_EQ(lines[66], "9600,");
}

}  // namespace

namespace {

// Each button that opens a dialog: its "Menu" brings the page back.
TEST(SettingsMenus, EachDialogsMenuBringsItsPageBack) {
    struct Case {
        const char* open;  // from the main screen
        const char* dialog;
        const char* page;  // shown again after "Menu"
    };
    const std::string menu4 = std::string(kMenu3) + "click 43\n";
    const std::vector<std::pair<std::string, Case>> cases = {
        {std::string(kMenu3) + "click 14\n", {"", "Select Start Gate Type", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 8\n", {"", "Arrival Radius", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 28\n", {"", "Glider Polar Information", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 27\n", {"", "Units", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 6\n", {"", "Select Map Orientation and Pan", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 29\n", {"", "Map Display Options", "Menu 3, Preferences and Settings"}},
        {std::string(kMenu3) + "click 29\nclick 1020\n",
         {"", "Select Displayed Numbers", "Menu 3, Preferences and Settings"}},
        {menu4 + "click 52\n", {"", "Select Your Equipment", "Menu 4, Cambridge GPS-NAV Logger"}},
        {menu4 + "click 55\n", {"", "Log Data to Flash Card", "Menu 4, Cambridge GPS-NAV Logger"}},
        {menu4 + "click 26\n", {"", "Set Logger Altimeter", "Menu 4, Cambridge GPS-NAV Logger"}},
        {std::string(kMenu5) + "click 59\n", {"", "Select Comm Port for GPS", "Menu 5, Cambridge GPS-NAV settings"}},
        {std::string(kMenu5) + "click 58\n", {"", "Cambridge Data Transfer", "Menu 5, Cambridge GPS-NAV settings"}},
        {std::string(kMenu2) + "click 30\n", {"", "Final Glide Configure", "Menu 2, Preferences and Settings"}},
        {std::string(kMenu2) + "click 30\nclick 1004\n", {"", "Finish Height", "Menu 2, Preferences and Settings"}},
    };
    std::string script;
    // Each case takes two dumps: the dialog, then the page after "Menu" (1083). Pages of Menu 2
    // are closed with button 2 and all others with button 1, so the next case's opening taps start
    // from the main screen.
    for (const auto& [open, c] : cases) {
        const bool menu2 = std::string(c.page).rfind("Menu 2", 0) == 0;
        script += open + "dump\nclick 1083\ndump\n" + (menu2 ? "click 2\n" : "click 1\n");  // "OK"
    }
    ScriptRun run;
    RunScript(run, script);
    // Two dumps per case; index i*2 is the dialog and i*2+1 is the page that came back.
    ASSERT_EQ(run.dumps.size(), cases.size() * 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Caption(run.dumps[i * 2]), cases[i].second.dialog);
        EXPECT_EQ(Caption(run.dumps[i * 2 + 1]), cases[i].second.page) << cases[i].second.dialog;
    }
}

// In the simulator "Get Flight Log" says why it cannot and Menu 4 comes
// back; the declaration brings Menu 4 back too.
TEST(SettingsMenus, FlightLogInTheSimulatorIsRefusedAndMenuFourComesBack) {
    ScriptRun run;
    // Button 18 is "Get Flight Log"; its notice is dumped and then dismissed with 1. Button 44 is
    // the declaration, which is dumped after a second's wait.
    RunScript(run, std::string(kMenu3) + "click 43\nclick 18\ndump\nclick 1\ndump\nclick 44\nwait 1\ndump\n");
    // Only two dumps are required; the one after the declaration is not checked.
    ASSERT_GE(run.dumps.size(), 2u);
    EXPECT_NE(run.dumps[0].find("Can't download flight logs while simulating."), std::string::npos) << run.dumps[0];
    EXPECT_NE(run.dumps[0].find("Simulating\""), std::string::npos);
    EXPECT_EQ(Caption(run.dumps[1]), "Menu 4, Cambridge GPS-NAV Logger");
}

}  // namespace

namespace {

// Menu 4 of a CAI-302 found at start-up: "Get Flight Log" copies the newest
// flight into the Flights folder, and Menu 4 does not come back.
TEST(SettingsMenus, GetFlightLogFromMenuFourCopiesTheNewestCai302Flight) {
    // The emulated CAI-302 runs for 20 seconds and prints its pty path first. The path is read the
    // same way as in the emulator structs above.
    FILE* pipe = popen((std::string(VANTORA_BINARY) + " emulate cai302 --rate 4 --seconds 20").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    std::string path = std::fgets(line, sizeof line, pipe) ? line : "";
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
    TempFolder folder;
    // After the start-up question is answered, the script chooses the Cambridge 302 (1002) and
    // returns to Menu 4, which gives the first dump. It then clicks "Get Flight Log" (18) and
    // waits ten seconds before the second dump.
    const std::string script = std::string("wait 9\nclick 1005\nwait 6\n") + kMenu3 +
                               "click 43\nclick 52\nclick 1002\nclick 1083\ndump\nclick 18\nwait 10\ndump\nquit\n";
    WriteText(folder.File("s.txt"), script);
    const Outcome run = RunProgram("--headless --time-scale 10 --device " + path + " --root " + folder.File("root") +
                                       " --script " + folder.File("s.txt"),
                                   folder, "VANTORA_COM1=/nonexistent/tty1");
    // pclose runs after the program has ended and waits for the emulator to exit.
    pclose(pipe);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 2u) << run.out.substr(0, 2000);
    EXPECT_EQ(Caption(d[0]), "Menu 4, Cambridge 302 Logger");
    EXPECT_EQ(Caption(d[1]), "none") << d[1];
    int igc = 0;
    // The extension is matched in both cases, .IGC and .igc. Exactly one file must be found.
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("root") + "/My Documents/Flights")) {
        igc += entry.path().extension() == ".IGC" || entry.path().extension() == ".igc";
    }
    EXPECT_EQ(igc, 1);
}

}  // namespace
