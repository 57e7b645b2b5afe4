// The small settings dialogs on the dialog engine, driven by script lines
// from inside their loops: the integer dialogs' steps, ranges and rounding,
// the tracks choices and their codes, the option dialogs' toggles and codes,
// and the twelve-hour list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/Script.h"
#include "tests/platform/DialogTestSupport.h"
#include "ui/AltimeterDialog.h"
#include "ui/IntegerDialogs.h"
#include "ui/OptionDialogs.h"
#include "ui/ShutOffList.h"
#include "ui/WaypointPicker.h"

using namespace platform;

namespace {

using SmallDialogs = dialogtest::DialogFixture;

// The value box's text as the last "probe" line saw it, and the caption.
struct Probe {
    // These are filled only when a queued "probe" line runs inside a dialog's loop, so they hold
    // what the dialog showed just before it closed.
    std::string text, caption;
    Probe() {
        // The lambda captures this, so the command must be removed before the Probe dies, which
        // the destructor does.
        RegisterScriptCommand("probe", [this](const std::vector<std::string>&) {
            text = ControlText(TopDialog(), int_dialog_ids::kValue);
            const std::string dialogs = DialogsJson();
            // 11 is the length of "caption":" so the substring starts at the first caption's first
            // character and ends at the next quote.
            const size_t at = dialogs.find("\"caption\":\"") + 11;
            caption = dialogs.substr(at, dialogs.find('"', at) - at);
            return std::string();
        });
    }
    ~Probe() { RegisterScriptCommand("probe", nullptr); }
};

// Queues the same line several times, to press one button repeatedly.
void QueueRepeated(const std::string& line, int times) {
    for (int i = 0; i < times; ++i) QueueScriptLine(line);
}

// The factor is feet per metre, for the dialogs that show feet.
const nav::UnitSetting kFeet{"ft", 3.28084};
const nav::UnitSetting kMetres{"m", 1.0};

TEST_F(SmallDialogs, IntegerDialogsStepWithinTheirRangesAndRound) {
    enum class Which { RadiusKm, RadiusMiles, HeightM, HeightFt, MarginKm, MarginMiles, MaxM, MaxFt };
    struct Case {
        const char* legend;
        Which which;
        double start;        // metres
        const char* button;  // pressed `times` times
        int times;
        const char* caption;
        const char* shown;  // the value box after the presses
        double stored;      // metres after "OK" (or "Menu" when menu)
        bool menu;
    };
    // 500.6 m rounds to 501 before 1081 adds 50, giving 551. 1082 takes 50 and stops at 0. In
    // miles the value tops out at 1609 m (1.00) and steps by 80 m, so 500 becomes 420, which is
    // 0.26. 304.8 m is 1000 ft, and 1082 takes 100 ft to reach 900. The SUA margin in miles is
    // edited in feet: 100 m is 328 ft, plus 100. For the maximum altitude in feet, 2150 m is 7054
    // ft; 1081 adds 100 to reach 7154, stored rounded as 2181 m.
    const Case cases[] = {
        {"radius km: Rounded start, +50", Which::RadiusKm, 500.6, "1081", 1, "Arrival Radius", "551", 551, false},
        {"radius km stops at 5000", Which::RadiusKm, 4990, "1081", 3, "Arrival Radius", "5000", 5000, false},
        {"radius km stops at 0", Which::RadiusKm, 60, "1082", 3, "Arrival Radius", "0", 0, false},
        {"miles: 1609 m shows 1.00 and Up stays", Which::RadiusMiles, 1600, "1081", 2, "Arrival Radius, Miles",
         "1.00", 1609, false},
        {"miles: steps of 80 m", Which::RadiusMiles, 500, "1082", 1, "Arrival Radius, Miles", "0.26", 420, false},
        {"finish height m", Which::HeightM, 304.8, "1081", 1, "Finish Height", "355", 355, false},
        {"finish height ft: feet rounded, 100s", Which::HeightFt, 304.8, "1082", 1, "Finish Height", "900",
         900 / 3.28084, false},
        {"finish height ft to 15000", Which::HeightFt, 4570, "1081", 3, "Finish Height", "15000",
         15000 / 3.28084, false},
        {"SUA margin km, Menu keeps the value", Which::MarginKm, 100, "1082", 3, "SUA Horizontal Margin", "0", 0,
         true},
        {"SUA margin miles in feet", Which::MarginMiles, 100, "1081", 1, "SUA Horizontal Margin", "428",
         428 / 3.28084, false},
        {"max altitude m, coarse", Which::MaxM, 2150, "1081", 1, "Maximum Altitiude Permitted", "2200", 2200, false},
        {"max altitude m, fine", Which::MaxM, 2150, "1103", 2, "Maximum Altitiude Permitted", "2148", 2148, false},
        {"max altitude ft, coarse and stored rounded", Which::MaxFt, 2150, "1081", 1, "Maximum Altitiude Permitted",
         "7154", 2181, false},
        {"max altitude ft, fine to the top", Which::MaxFt, 4572, "1102", 3, "Maximum Altitiude Permitted", "15000",
         4572, false},
    };
    for (const Case& c : cases) {
        Probe probe;
        // Script lines are read from inside the dialog's loop, so every press and the closing
        // click are queued before the dialog opens.
        QueueRepeated(std::string("click ") + c.button, c.times);
        const bool miles = c.which == Which::RadiusMiles;
        // The miles dialog closes with button 3 and the others with button 1. Button 1083 closes
        // with the Menu code instead.
        Queue({"probe", c.menu ? "click 1083" : (miles ? "click 3" : "click 1")});
        double metres = c.start;
        // EditMaxAltitude edits an int, so it gets its own copy of the start. Afterwards that copy
        // goes into metres, so the checks below are shared.
        int maxAltitude = static_cast<int>(c.start);
        int code = -1;
        switch (c.which) {
            case Which::RadiusKm: code = EditArrivalRadius(metres, DistanceShown::Kilometres); break;
            case Which::RadiusMiles: code = EditArrivalRadius(metres, DistanceShown::Miles); break;
            case Which::HeightM: code = EditFinishHeight(metres, HeightShown::Metres); break;
            case Which::HeightFt: code = EditFinishHeight(metres, HeightShown::Feet); break;
            case Which::MarginKm: code = EditSuaMargin(metres, DistanceShown::Kilometres); break;
            case Which::MarginMiles: code = EditSuaMargin(metres, DistanceShown::Miles); break;
            case Which::MaxM: code = EditMaxAltitude(maxAltitude, kMetres); break;
            case Which::MaxFt: code = EditMaxAltitude(maxAltitude, kFeet); break;
        }
        if (c.which == Which::MaxM || c.which == Which::MaxFt) metres = maxAltitude;
        EXPECT_EQ(probe.caption, c.caption) << c.legend;
        EXPECT_EQ(probe.text, c.shown) << c.legend;
        EXPECT_NEAR(metres, c.stored, 1e-6) << c.legend;
        // The code is 0 for the closing button and 41 for Menu.
        EXPECT_EQ(code, c.menu ? 41 : 0) << c.legend;
        // Each dialog must be gone when its call returns, before the next row queues its lines.
        EXPECT_EQ(DialogCount(), 0) << c.legend;
    }
}

TEST_F(SmallDialogs, TypedValuesAreReadBackHeldToTheRangeExceptInMiles) {
    struct Case {
        const char* legend;
        bool miles;
        const char* typed;
        double stored;
    };
    // In miles the typing is ignored and the start of 500 m stays. Otherwise the typed text is
    // read back and held to the range 0 to 5000.
    for (const Case& c : {Case{"typed metres taken", false, "1234", 1234}, Case{"over the range held", false, "9999", 5000},
                          Case{"below zero held", false, "-20", 0}, Case{"miles: typing ignored", true, "7", 500}}) {
        // The command is registered again for each row, so its reference to c always points at the
        // current row.
        RegisterScriptCommand("settext", [&c](const std::vector<std::string>&) {
            SetControlText(TopDialog(), int_dialog_ids::kValue, c.typed);
            return std::string();
        });
        Queue({"settext", c.miles ? "click 3" : "click 1"});
        double metres = 500;
        (void)EditArrivalRadius(metres, c.miles ? DistanceShown::Miles : DistanceShown::Kilometres);
        EXPECT_DOUBLE_EQ(metres, c.stored) << c.legend;
    }
    // Removes the command so its reference to a row does not outlive the loop.
    RegisterScriptCommand("settext", nullptr);
}

TEST_F(SmallDialogs, TracksChoicesSetTheTrailAndItsCode) {
    struct Case {
        const char* legend;
        bool on;
        int length;
        std::vector<std::string> clicks;
        int code;
        bool onAfter;
        int lengthAfter;
    };
    // 1000 gives 2000 with tracks off and answers 39. 1015 gives 300, leaves the on flag as it was
    // and answers 38. 1001 gives 2000 with tracks on and answers 39. 1002 gives 5000 and answers
    // 30. 1079 closes at once with 37, Menu keeps an earlier choice but answers 41, and a plain OK
    // turns the stored 1234 into 2000 with tracks on.
    const Case cases[] = {
        {"off: 2000, code 39", true, 5000, {"click 1000", "click 1"}, 39, false, 2000},
        {"short leaves tracks off", false, 2000, {"click 1015", "click 1"}, 38, false, 300},
        {"medium switches them on", false, 300, {"click 1001", "click 1"}, 39, true, 2000},
        {"long: code 30", true, 2000, {"click 1002", "click 1"}, 30, true, 5000},
        {"erase closes at once", true, 300, {"click 1079"}, 37, true, 300},
        {"Menu after a choice keeps it", true, 2000, {"click 1015", "click 1083"}, 41, true, 300},
        {"a stored odd length becomes 2000 with tracks on", false, 1234, {"click 1"}, 0, true, 2000},
    };
    for (const Case& c : cases) {
        for (const std::string& line : c.clicks) QueueScriptLine(line);
        TrackOptions tracks{c.on, c.length};
        EXPECT_EQ(ConfigureTracks(tracks), c.code) << c.legend;
        EXPECT_EQ(tracks.on, c.onAfter) << c.legend;
        EXPECT_EQ(tracks.length, c.lengthAfter) << c.legend;
    }
}

TEST_F(SmallDialogs, OptionDialogsToggleTheirBoxesAndAnswerTheirCodes) {
    TaskOptionFlags task;
    // Three boxes are toggled, then OK closes the dialog and answers 1.
    Queue({"click 1033", "click 1034", "click 1035", "click 1"});
    EXPECT_EQ(TaskOptions(task), 1);
    EXPECT_TRUE(task.PrescrAreaTaskOn);
    EXPECT_TRUE(task.AutoZoomTPs);
    EXPECT_FALSE(task.AutoSwitchTPs) << "on by default, toggled off";

    struct GateCase {
        const char* set;
        int code;
    };
    for (const GateCase& g : {GateCase{"click 1006", 31}, GateCase{"click 1018", 32}, GateCase{"click 1005", 40},
                              GateCase{"click 1093", 54}, GateCase{"click 1083", 41}}) {
        GateTypeFlags gates;
        // 1106 and 1117 toggle two gate boxes; the third line closes the dialog, and each closing
        // button answers its own code.
        Queue({"click 1106", "click 1117", g.set});
        EXPECT_EQ(StartGates(gates), g.code) << g.set;
        // The toggles stick whichever button closed the dialog, Menu included.
        EXPECT_TRUE(gates.USGateOn && gates.ArgentineArcOn && !gates.ArcGateOn) << g.set;
    }

    for (const GateCase& s : {GateCase{"click 1006", 13}, GateCase{"click 1018", 24}, GateCase{"click 1005", 33},
                              GateCase{"click 1092", 53}, GateCase{"click 1083", 41}, GateCase{"click 1", 1}}) {
        bool maxAltitude = false;
        // 1110 turns on the maximum altitude warning, and every closing button, OK and Menu
        // included, keeps it while answering its own code.
        Queue({"click 1110", s.set});
        EXPECT_EQ(SuaWarnings(maxAltitude), s.code) << s.set;
        EXPECT_TRUE(maxAltitude) << s.set;
    }

    MapOrientationOptions map;
    Probe probe;
    // Three boxes are clicked and the caption is read before Menu closes the dialog with 41.
    Queue({"click 1015", "click 1138", "click 1091", "probe", "click 1083"});
    EXPECT_EQ(MapOrientation(map), 41);
    EXPECT_EQ(probe.caption, "Select Map Orientation and Pan");
    EXPECT_FALSE(map.trackUp);
    EXPECT_FALSE(map.panningAllowed) << "\"Panning Off\" marked means no panning";
    EXPECT_TRUE(map.activeNorthArrow);
}

TEST_F(SmallDialogs, TwelveHourListTurnsBackOnEachChosenArea) {
    auto sua = std::make_unique<SuaDb>();
    sua->count = 4;
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    // Each name has at most seven characters, so copying eight bytes includes its terminating
    // zero.
    for (int i = 0; i < 4; ++i) std::strncpy(sua->areas[static_cast<size_t>(i)].name, names[i], 8);
    sua->areas[1].shutOff = true;
    sua->areas[2].shutOff = true;
    sua->areas[3].shutOff = true;
    std::string before, after;
    // The first probe fills before, and every later one fills after.
    RegisterScriptCommand("probe", [&](const std::vector<std::string>&) {
        (before.empty() ? before : after) = DialogsJson();
        return std::string();
    });
    // "ON" twice after different selections; "ON" with nothing selected does nothing.
    Queue({"probe", "select 1000 2", "click 1005", "click 1005", "select 1000 0", "click 1005", "probe",
           "click 1006"});
    // The list shows only shut-off areas. Row 2 is Delta (index 3); pressing 1005 turns it back on
    // and drops it from the list. Row 0 is then Bravo (index 1). The result lists indices in the
    // order they were turned on.
    EXPECT_EQ(ShutOffList(*sua), (std::vector<int>{3, 1}));
    EXPECT_NE(before.find("\"caption\":\"SUAs shut off for twelve hours\""), std::string::npos) << before;
    EXPECT_NE(before.find("\"items\":[\"Bravo\",\"Charlie\",\"Delta\"]"), std::string::npos) << before;
    EXPECT_NE(after.find("\"items\":[\"Charlie\"]"), std::string::npos) << after;

    sua->areas[1].shutOff = sua->areas[2].shutOff = sua->areas[3].shutOff = false;
    before.clear();
    Queue({"probe", "select 1000 0", "click 1005", "click 1006"});
    // With no area shut off, the list shows a single notice line, and pressing 1005 on it returns
    // nothing.
    EXPECT_TRUE(ShutOffList(*sua).empty()) << "the notice line turns nothing on";
    EXPECT_NE(before.find("\"items\":[\"No SUAs shut off.\"]"), std::string::npos) << before;
    RegisterScriptCommand("probe", nullptr);
}

TEST_F(SmallDialogs, AltimeterStepsInEitherUnitWithinItsLimits) {
    struct Case {
        const char* legend;
        bool millibars;
        double qnh;
        const char* button;
        int times;
        const char* shown;
        const char* altitude;  // at 1000 m pressure altitude
    };
    // 1060 adds 0.1 mb. 1062 and 1063 step coarsely and stop at 1050.0 and 948.0 mb. 1015 switches
    // to inches, where 1060 adds 0.01 in, so 29.92 becomes 29.93, and the floor is 28.00 in. The
    // altitude line is recomputed from the 1000 m pressure altitude.
    const Case cases[] = {
        {"fine mb", true, 1013.2, "click 1060", 1, "1013.3 mb", "1001 m"},
        {"coarse mb to the top", true, 1040.0, "click 1062", 20, "1050.0 mb", "1296 m"},
        {"coarse mb to the bottom", true, 960.0, "click 1063", 20, "948.0 mb", "443 m"},
        {"fine inches: 0.01 in", true, 1013.2, "click 1015\nclick 1060", 1, "29.93 in", "1003 m"},
        {"coarse inches to the bottom", false, 960.0, "click 1063", 9, "28.00 in", "445 m"},
    };
    for (const Case& c : cases) {
        std::string shown, altitude;
        RegisterScriptCommand("probe", [&](const std::vector<std::string>&) {
            shown = ControlText(TopDialog(), altimeter_ids::kQnh);
            altitude = ControlText(TopDialog(), altimeter_ids::kAltitude);
            return std::string();
        });
        for (int i = 0; i < c.times; ++i) {
            // Splits the button text at each newline and queues every part, so one press can stand
            // for several script lines.
            for (size_t at = 0, end; at < std::strlen(c.button); at = end + 1) {
                end = std::string(c.button).find('\n', at);
                if (end == std::string::npos) end = std::strlen(c.button);
                QueueScriptLine(std::string(c.button).substr(at, end - at));
            }
        }
        Queue({"probe", "click 1"});
        double qnh = c.qnh;
        bool millibars = c.millibars;
        EXPECT_EQ(SetAltimeter(qnh, millibars, 1000, kMetres), 1) << c.legend;
        EXPECT_EQ(shown, c.shown) << c.legend;
        EXPECT_EQ(altitude, c.altitude) << c.legend;
    }
    Queue({"click 1083"});
    double qnh = 1013.2;
    bool millibars = true;
    // Closing with Menu answers 41, here with feet as the unit.
    EXPECT_EQ(SetAltimeter(qnh, millibars, 1000, kFeet), 41);
    RegisterScriptCommand("probe", nullptr);
}

TEST_F(SmallDialogs, WaypointPickerScrollsWithinItsListAndChoosesBySortedName) {
    auto db = std::make_unique<WaypointDb>();
    for (int i = 0; i < 20; ++i) {
        Waypoint w;
        // Names go from WP19 down to WP00, so stored order runs opposite to name order; i = 16
        // writes WP03.
        std::snprintf(w.name, sizeof w.name, "WP%02d", 19 - i);  // stored in reverse order
        ASSERT_TRUE(StoreWaypoint(*db, w));
    }
    // `scroll CODE [POSITION]` sends the list's scroll bar message; `probe`
    // notes the scroll position and the list's top entry.
    std::vector<std::pair<int, int>> seen;
    // Packs the scroll code into the low 16 bits and the position into the high bits of the
    // WParam, and passes 1036 as the last argument.
    RegisterScriptCommand("scroll", [](const std::vector<std::string>& a) {
        const int code = std::stoi(a[0]), position = a.size() > 1 ? std::stoi(a[1]) : 0;
        (void)Send(TopDialog(), kMsgVScroll, static_cast<WParam>(code | (position << 16)), 1036);
        return std::string();
    });
    // Records the scroll bar's position and the top row of list 1000.
    RegisterScriptCommand("probe", [&seen](const std::vector<std::string>&) {
        seen.emplace_back(GetScrollInfo(TopDialog(), 1036).position, ListTopIndex(TopDialog(), 1000));
        return std::string();
    });
    // The expected pairs show that code 3 moves down a page of 7, 1 a line down, 2 a page up, 4
    // jumps to the given position and 0 a line up. The six line-ups from 5 stop at 0, and a line
    // down at the end changes nothing.
    Queue({"scroll 3", "probe", "scroll 3", "scroll 3", "probe", "scroll 1", "probe", "scroll 2", "probe",
           "scroll 4 5", "probe", "scroll 0", "scroll 0", "scroll 0", "scroll 0", "scroll 0", "scroll 0", "probe",
           "select 1000 3", "click 1010"});
    const WaypointChoice chosen = SelectWaypoint(*db, 7);
    // Pages of 7 and lines of 1; the scroll bar keeps its thumb on the last
    // page (20 - 10 + 1) and the list shows no empty rows past its end.
    const std::vector<std::pair<int, int>> expected = {{7, 7}, {11, 10}, {11, 10}, {4, 4}, {5, 5}, {0, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(chosen.index, 16) << "WP03 was stored 17th";
    EXPECT_EQ(chosen.code, 0);

    // Exit (1005) ignores the selection and returns the starting index passed in.
    Queue({"select 1000 3", "click 1005"});
    EXPECT_EQ(SelectWaypoint(*db, 7).index, 7) << "\"Exit\" keeps the current waypoint";
    Queue({"click 1006"});
    EXPECT_EQ(SelectWaypoint(*db, 7).code, 41);
    Queue({"click 1010"});
    EXPECT_EQ(SelectWaypoint(*db, 7).index, 19) << "no name touched: WP00, stored last, sorted in at the top";
    // The probe command captures seen by reference, so it is removed before seen goes out of
    // scope.
    RegisterScriptCommand("scroll", nullptr);
    RegisterScriptCommand("probe", nullptr);
}

}  // namespace
