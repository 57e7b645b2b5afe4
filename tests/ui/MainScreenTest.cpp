// The main screen's paint on a white back buffer: which boxes it draws, in
// which cells and with which texts, and the state it writes for the touch
// handling.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "tests/ui/ScreenTestSupport.h"
#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "ui/NavigationBoxes.h"

namespace {

using platform::Rect;
using screentest::ScreenFixture;

// Paints the main screen through ScreenFixture, whose `in`, `state`, `task`, `target`, `hooks` and
// `record` members hold the inputs, the state the paint writes back for touch handling, and what
// was drawn. Each test sets some inputs, calls Paint, then finds drawn items by title with Last or
// by shown text with Value and checks their cells and texts, or checks the rectangles and flags
// the paint leaves in `state`. Hooks are replaced with recording lambdas where the order of calls
// matters. The free tests at the end check ScaleText and TrackError on their own.
class MainScreenTest : public ::testing::Test, public ScreenFixture {};

// The lower numbers' cells as the layout table gives them, row by row.
struct Cells {
    // Track Error takes the track cell, so it has no field of its own.
    Rect bearing, track, netto, stf;
};

// Rebuilds the expected cells from the five flags. With final glide info off the numbers fill row
// 2 left to right, each taking the next free cell; for example with bearing, track and netto on,
// bearing is (2,1,3), track (2,4,3), netto (2,9,4) and speed-to-fly drops to (3,1,3).
Cells ExpectedCells(bool b, bool t, bool e, bool n, bool f) {
    // Track Error counts like Track here: with only it on, netto moves from (2,1,3) to (2,4,3).
    const bool any = b || t || e;
    if (f) {
        // With final glide info on, the first shown number takes (2,9,4) and the rest go to
        // (3,9,4) or to row 3 on the left; bearing is always (2,9,4) there.
        return {CellRect(2, 9, 4), b ? CellRect(3, 9, 4) : CellRect(2, 9, 4),
                any ? CellRect(3, 1, 3) : CellRect(2, 9, 4),
                any ? (n ? CellRect(3, 4, 3) : CellRect(3, 1, 3)) : (n ? CellRect(3, 1, 3) : CellRect(2, 9, 4))};
    }
    Rect stf;
    if (b && t) {
        stf = n ? CellRect(3, 1, 3) : CellRect(2, 9, 4);
    } else if (any) {
        stf = n ? CellRect(2, 9, 3) : CellRect(2, 4, 3);
    } else {
        stf = n ? CellRect(2, 4, 3) : CellRect(2, 1, 3);
    }
    return {CellRect(2, 1, 3), b ? CellRect(2, 4, 3) : CellRect(2, 1, 3),
            (b && t) ? CellRect(2, 9, 4) : any ? CellRect(2, 4, 3) : CellRect(2, 1, 3), stf};
}

TEST_F(MainScreenTest, LowerNumbersTakeTheirCellsForEveryCombination) {
    in.settings.showSpeedToFly = true;
    // Each bit of mask is one flag, so the 32 values cover every combination; speed-to-fly stays
    // on and is drawn in every case.
    for (int mask = 0; mask < 32; ++mask) {
        const bool b = mask & 1, t = mask & 2, e = mask & 4, n = mask & 8, f = mask & 16;
        ScreenSettings& s = in.settings;
        s.showBearing = b;
        s.showTrack = t;
        s.showTrackError = e;
        s.showAverageNetto = n;
        s.finalGlideInfoOn = f;
        Paint();
        const Cells want = ExpectedCells(b, t, e, n, f);
        const struct {
            const char* title;
            bool on;
            Rect cell;
        } numbers[] = {{"Bearing", b, want.bearing}, {"Track", t, want.track}, {"Track Error", e, want.track},
                       {"Avg. Netto", n, want.netto}, {"Speed-to-fly", true, want.stf}};
        for (const auto& number : numbers) {
            const DrawnItem* item = Last(number.title);
            // An item must be drawn exactly when its flag is on.
            ASSERT_EQ(item != nullptr, number.on) << number.title << " mask " << mask;
            if (item) {
                EXPECT_EQ(item->rect, number.cell) << number.title << " mask " << mask;
            }
        }
        // Track Error is drawn after Track: in a shared cell it covers it.
        if (t && e) {
            // Each index ends as the last record entry with that title.
            size_t track = 0, error = 0;
            for (size_t i = 0; i < record.Count(); ++i) {
                if (std::string_view(record[i].title) == "Track") track = i;
                if (std::string_view(record[i].title) == "Track Error") error = i;
            }
            EXPECT_LT(track, error) << mask;
        }
    }
}

TEST_F(MainScreenTest, LowerNumberValues) {
    in.settings.showTrackError = in.settings.showAverageNetto = in.settings.showSpeedToFly = true;
    const struct {
        double bearing;
        int track;
        double netto;
        const char* error;
        const char* nettoText;
    } cases[] = {
        {10, 350, -1.5, "20", "-1.5"},
        {350, 10, 2.96, "-20", "3.0"},
        {359.9, 0, 0.04, "-1", "0.0"},  // the bearing is truncated to whole degrees
    };
    in.speedToFly = 30;  // metres per second: 108 km/h
    // Track error is bearing minus track within plus or minus 180: 10 - 350 gives 20, 350 - 10
    // gives -20, and 359.9 cut to 359 against 0 gives -1. Netto shows one decimal, so 2.96 gives
    // "3.0".
    for (const auto& c : cases) {
        target.bearing = c.bearing;
        in.trackDegrees = c.track;
        in.nettoVario = c.netto;
        Paint();
        EXPECT_STREQ(Last("Track Error")->value, c.error) << c.bearing;
        EXPECT_STREQ(Last("Avg. Netto")->value, c.nettoText) << c.netto;
        EXPECT_STREQ(Last("Speed-to-fly")->value, "108");
    }
}

TEST_F(MainScreenTest, GlideBoxesShowTheirValuesAndFormats) {
    const struct {
        double metres;
        const char* text;
    } distances[] = {{50, "0.05"}, {9960, "10.0"}, {12300, "12"}, {999, "1.0"}};
    in.mcCready = 1.5;
    // With lift in knots an MC of 1.5 m/s shows as "2.9", at about 1.944 knots per m/s.
    in.settings.units.lift = nav::LiftUnit("kts");
    for (const auto& d : distances) {
        target.shownDistance = d.metres;
        Paint();
        EXPECT_STREQ(Last("Distance")->value, d.text) << d.metres;
    }
    EXPECT_EQ(Last("Distance")->rect, CellRect(1, 9, 4));
    EXPECT_STREQ(Last("MC")->value, "2.9");
    EXPECT_STREQ(Last("Alt. Differential")->value, "300") << "800 m now, 500 m required";
    // With differentialAlt off the required altitude box takes row 1, columns 1 to 5.
    in.settings.differentialAlt = false;
    Paint();
    EXPECT_STREQ(Last("Alt. Required")->value, "500");
    EXPECT_EQ(Last("Alt. Required")->rect, CellRect(1, 1, 5));

    // Final glide info off removes MC and the altitude boxes but keeps Distance.
    in.settings.finalGlideInfoOn = false;
    Paint();
    EXPECT_EQ(Last("MC"), nullptr);
    EXPECT_EQ(Last("Alt. Required"), nullptr);
    EXPECT_NE(Last("Distance"), nullptr);
}

TEST_F(MainScreenTest, McCreadyAdjustmentMovesTheBoxBetweenItsArrows) {
    // While MC adjustment is shown, the box sits in row 2 between its up arrow in row 1 and its
    // down arrow in row 3, and the three rectangles are kept in state.rects for the touch
    // handling.
    state.mcAdjustShown = true;
    Paint();
    EXPECT_EQ(Last("MC")->rect, CellRect(2, 6, 3));
    EXPECT_EQ(state.rects.mcCready, CellRect(2, 6, 3));
    EXPECT_EQ(state.rects.mcUp, CellRect(1, 6, 3));
    EXPECT_EQ(state.rects.mcDown, CellRect(3, 6, 3));
    EXPECT_NE(record.Find(DrawnKind::UpButton, ""), nullptr);
}

TEST_F(MainScreenTest, StartAndFinishButtons) {
    const struct {
        PaintTaskState task;
        bool taskList;
        bool start, finish;
        Rect cell;
        const char* legend;
    } cases[] = {
        {{0, 0, false, 0, false}, false, false, false, {}, "no task"},
        {{4, 0, false, 50000, false}, false, true, false, CellRect(2, 9, 4), "before the start"},
        {{4, 0, false, 50000, false}, true, true, false, CellRect(3, 9, 4), "below the open task list"},
        {{4, 3, true, 9999, false}, false, false, true, CellRect(2, 9, 4), "last leg within 10 km"},
        {{4, 3, true, 10000, false}, false, false, false, {}, "last leg 10 km out"},
        {{4, 2, false, 5000, false}, false, false, false, {}, "not the last leg"},
        {{4, 3, true, 5000, true}, false, false, false, {}, "task finished"},
    };
    // The finish button needs the last leg within 10 km: 9999 shows it, 10000 does not. An open
    // task list moves the start button from row 2 down to row 3.
    for (const auto& c : cases) {
        task = c.task;
        state.taskListShown = c.taskList;
        Paint();
        EXPECT_EQ(state.startButtonShown, c.start) << c.legend;
        EXPECT_EQ(state.finishButtonShown, c.finish) << c.legend;
        EXPECT_EQ(Last("Start Task") != nullptr, c.start) << c.legend;
        EXPECT_EQ(Last("Finish Task") != nullptr, c.finish) << c.legend;
        if (c.start) {
            EXPECT_EQ(state.rects.startTask, c.cell) << c.legend;
        }
        if (c.finish) {
            EXPECT_EQ(state.rects.finishTask, c.cell) << c.legend;
        }
    }
}

TEST_F(MainScreenTest, GpsStatusBoxByFixStatus) {
    in.simulating = false;
    const struct {
        FixStatus status;
        const char* caption;
        const char* subtitle;
    } cases[] = {
        {FixStatus::NoData, "GPS off", "Check cables"},
        {FixStatus::NoFix, "GPS wait", "Acquiring satellites"},
        {FixStatus::Connecting, "GPS wait", "Connecting to GPS"},
        {static_cast<FixStatus>(7), "GPS broke", "Unknown GPS error"},
        {FixStatus::Fix, nullptr, nullptr},
        {FixStatus::Fix3d, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        in.fixStatus = c.status;
        Paint();
        // The status box is found by its cell, row 3 from column 3 over 8 columns, because its
        // caption changes with the status.
        const DrawnItem* box = nullptr;
        for (const DrawnItem& item : record) {
            if (item.rect == CellRect(3, 3, 8)) box = &item;
        }
        // With a fix nothing is drawn in that cell.
        if (!c.caption) {
            EXPECT_EQ(box, nullptr) << static_cast<int>(c.status);
            continue;
        }
        ASSERT_NE(box, nullptr) << c.caption;
        EXPECT_STREQ(box->value, c.caption);
        EXPECT_STREQ(box->title, c.subtitle);
    }
    in.simulating = true;
    in.fixStatus = FixStatus::NoData;
    Paint();
    EXPECT_EQ(Value("GPS off"), nullptr) << "the simulator needs no receiver";
}

TEST_F(MainScreenTest, PositionPageReplacesTheNavigationBoxes) {
    // The position page puts Latitude across row 1 and an OK button at (1,9,4), with no Distance
    // or MC boxes.
    state.positionPageShown = true;
    Paint();
    EXPECT_EQ(Last("Distance"), nullptr);
    EXPECT_EQ(Last("MC"), nullptr);
    EXPECT_EQ(Last("Latitude")->rect, CellRect(1, 1, 8));
    EXPECT_EQ(state.rects.positionOk, CellRect(1, 9, 4));
    EXPECT_EQ(Value("OK")->rect, CellRect(1, 9, 4));
}

TEST_F(MainScreenTest, PickedWaypointAndAirspaceLastFiveSeconds) {
    Waypoint w;
    w.number = 12;
    std::snprintf(w.name, sizeof w.name, "VANTFELD");
    SuaArea area;
    area.closed = true;
    std::snprintf(area.classText, sizeof area.classText, "CLASS D");
    std::snprintf(area.name, sizeof area.name, "VANTFELD CTR");
    in.pickedWaypoint = &w;
    // A pick shows for five seconds inclusive: picked at 1000, still shown with Go To at (2,9,4)
    // at 1005, gone at 1006.
    state.pickedWaypoint = 0;
    state.pickTime = 1000;
    in.nowSecond = 1005;
    Paint();
    EXPECT_TRUE(state.goToShown);
    EXPECT_EQ(Value("Go To")->rect, CellRect(2, 9, 4));
    EXPECT_NE(Value("#12, VANTFELD"), nullptr);

    in.nowSecond = 1006;
    Paint();
    EXPECT_FALSE(state.goToShown);
    EXPECT_EQ(Value("#12, VANTFELD"), nullptr);

    state.pickedWaypoint = -1;
    in.pickedWaypoint = nullptr;
    in.pickedSua = &area;
    state.pickedSua = 3;
    // With anyShutOff set, an Off button shows at (3,9,4) beside List at (2,9,4), and the outline
    // hook gets the picked area's index, 3.
    state.anyShutOff = true;
    state.pickTime = 1006;
    int outlined = -1;
    hooks.drawSuaOutline = [&outlined](const Painter&, int index) { outlined = index; };
    Paint();
    EXPECT_NE(Value("VANTFELD CTR"), nullptr);
    EXPECT_EQ(Value("Off")->rect, CellRect(3, 9, 4));
    EXPECT_EQ(Value("List")->rect, CellRect(2, 9, 4));
    EXPECT_EQ(outlined, 3);
    area.closed = false;
    Paint();
    EXPECT_EQ(Value("VANTFELD CTR"), nullptr) << "an open outline gets no panel";
}

TEST_F(MainScreenTest, HooksRunInThePaintOrder) {
    std::vector<std::string> calls;
    // `note` makes a hook that takes any arguments and only logs its name, so one helper fits
    // hooks of different signatures.
    auto note = [&calls](const char* name) { return [&calls, name](auto&&...) { calls.push_back(name); }; };
    in.settings.autoSwitchTPs = in.settings.autoZoomTPs = true;
    // autoSwitch returns true below, so the paint calls computeTarget a second time, as the
    // expected order shows.
    hooks.computeTarget = [&] {
        calls.push_back("target");
        return target;
    };
    hooks.autoSwitch = [&] {
        calls.push_back("switch");
        return true;  // just switched: the target is computed again
    };
    hooks.autoZoom = note("zoom");
    hooks.blitMapFrame = note("blit");
    hooks.drawTargetHeader = note("header");
    hooks.drawTaskList = note("list");
    // Returning true puts the "Gate Alt. Warn." box across row 1.
    hooks.checkStartGateAltitude = [&] {
        calls.push_back("gate");
        return true;
    };
    hooks.checkSuaWarnings = note("warnings");
    hooks.markTaskAreas = note("areas");
    hooks.drawTaskStats = note("stats");
    // The stats page with three task points draws the altitude box at (3,1,4), and drawTaskStats
    // runs last.
    state.statsPageShown = true;
    task.pointCount = 3;
    Paint();
    EXPECT_EQ(calls, (std::vector<std::string>{"target", "switch", "target", "zoom", "blit", "header", "list", "gate",
                                               "warnings", "areas", "stats"}));
    EXPECT_EQ(Last("Altitude, m")->rect, CellRect(3, 1, 4));
    EXPECT_EQ(Value("Gate Alt. Warn.")->rect, CellRect(1, 1, 8));

    calls.clear();
    // Circling drops autoZoom, and the area editor drops the header, the task list and the gate
    // check; blit, warnings, areas and stats still run.
    in.circling = true;
    in.areaEditorActive = true;
    Paint();
    EXPECT_EQ(calls, (std::vector<std::string>{"target", "switch", "target", "blit", "warnings", "areas", "stats"}))
        << "no zoom while circling; the editor leaves out the flight boxes";
}

TEST_F(MainScreenTest, ZoomArrowsAreErasedOnceWhenHidden) {
    state.zoomButtonsShown = true;
    Paint();
    EXPECT_TRUE(state.zoomButtonsDrawn);
    EXPECT_EQ(record.Find(DrawnKind::UpButton, "")->rect, kZoomOutRect);
    EXPECT_EQ(record.Find(DrawnKind::DownButton, "")->rect, kZoomInRect);
    state.zoomButtonsShown = false;
    std::string calls;
    // A second string records only the paints that follow.
    canvas.Record(&calls);
    Paint();
    EXPECT_FALSE(state.zoomButtonsDrawn);
    // On the first paint after hiding, both arrow rectangles are filled white and zoomButtonsDrawn
    // is cleared.
    EXPECT_NE(calls.find("FillRect 100,271,150,314 white\nFillRect 196,271,246,314 white"), std::string::npos);
    calls.clear();
    Paint();
    // With zoomButtonsDrawn already false the next paint erases nothing.
    EXPECT_EQ(calls.find("FillRect 100,271,150,314"), std::string::npos);
    // Recording stops before the local `calls` goes out of scope, since the fixture's canvas lives
    // on after the test body.
    canvas.Record(nullptr);
}

TEST(ScaleText, TwoDecimalsBelowOneElseWhole) {
    // Below one the scale gets two decimals; from one up it is rounded to a whole number, so 1.6
    // gives "2".
    EXPECT_STREQ(ScaleText(0.5).c_str(), "0.50");
    EXPECT_STREQ(ScaleText(0.2).c_str(), "0.20");
    EXPECT_STREQ(ScaleText(10).c_str(), "10");
    EXPECT_STREQ(ScaleText(1.6).c_str(), "2");
}

}  // namespace

namespace {

TEST(TrackError, BroughtIntoPlusMinus180) {
    // 888 is 168 plus 720, so 10 - 168 gives -158; -720 is two whole turns, leaving 359 - 0, which
    // wraps to -1. 190 - 10 stays +180 and 10 - 190 gives -180, so both ends are kept.
    const struct {
        int bearing, track, error;
    } cases[] = {{10, 350, 20}, {350, 10, -20}, {190, 10, 180}, {10, 190, -180},
                 {0, 0, 0},     {10, 888, -158}, {359, -720, -1}};
    for (const auto& c : cases) EXPECT_EQ(TrackError(c.bearing, c.track), c.error) << c.bearing << " " << c.track;
}

}  // namespace
