/*
 * Drives CheckSuaWarnings against square areas laid out in screen pixels around a glider at (1000,
 * 1000). Each check compares the glider's altitude plus the warning margin with each area's parsed
 * floor, and tests the position against the outline widened by the beep margin in pixels. It
 * records the areas it shows in state and keeps link.alarmRequested raised only while one is
 * shown. Off silences an area until the glider clears it and its margin; a snooze silences every
 * area for 300 seconds of the day clock. A check is skipped after a scale change until a new frame
 * has been copied.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/SuaDb.h"
#include "link/LinkState.h"
#include "task/SuaWarning.h"

namespace {

constexpr float kScale = 66671.6f;  // 0.1 km per 60 pixels: 100 m is 60 pixels
// 899 m is 2949.5 ft, within 100 ft of a 3000 ft floor; 880 m is 2887.1 ft, 113 ft short of it.
constexpr int kFeet2950 = 899;      // 2950 ft in whole metres
constexpr int kFeet2890 = 880;

// Areas drawn as pixel squares, the way the map thread leaves them.
struct SuaWarningFixture : ::testing::Test {
    std::unique_ptr<SuaDb> sua = std::make_unique<SuaDb>();
    SuaWarningState state;
    SuaWarningSettings settings;
    LinkState link;
    // In order: the glider pixel, the latitude scale, the frame-just-copied flag, the altitude in
    // whole metres and the day second 36000, which is 10:00.
    SuaCheckInputs in{{1000, 1000}, kScale, true, kFeet2950, 36000};

    // Fills the slot at count, so areas are numbered in the order added, and returns that index.
    // ParseFloor turns baseText into the floor that the check compares.
    int AddSquare(int left, int top, int right, int bottom, const char* base) {
        SuaArea& a = sua->areas[static_cast<size_t>(sua->count)];
        const int xs[] = {left, right, right, left, left}, ys[] = {top, top, bottom, bottom, top};
        for (int i = 0; i < 5; ++i) {
            a.pixels[i].Set(xs[i], ys[i]);
        }
        a.pixelCount = 5;
        a.pixelBox[0] = left, a.pixelBox[1] = top, a.pixelBox[2] = right, a.pixelBox[3] = bottom;
        std::strncpy(a.baseText, base, sizeof a.baseText - 1);
        (void)ParseFloor(a);
        // An area can warn only with all three flags set; AreasThatNeverWarn clears them one at a
        // time.
        a.active = a.closed = a.drawn = true;
        return sua->count++;
    }

    // Returns false when the check was skipped and nothing was updated.
    bool Check() { return CheckSuaWarnings(*sua, state, in, settings, link); }
    // Runs a check that must not be skipped and returns the index of the last area shown, or -1
    // when none is shown.
    int Warned() {
        EXPECT_TRUE(Check());
        return state.shownCount > 0 ? state.LastShown() : -1;
    }
};

TEST_F(SuaWarningFixture, FloorComparedWithAltitudePlusMargin) {
    struct Case {
        const char* legend;
        int altitude;
        double warningMargin;
        const char* base;
        bool warns;
    } cases[] = {
        {"2950 ft under a 3000 ft floor with 100 ft margin", kFeet2950, 30.48, "3000ALT", true},
        {"2890 ft under a 3000 ft floor", kFeet2890, 30.48, "3000ALT", false},
        {"2950 ft without a margin", kFeet2950, 0, "3000ALT", false},
        {"FL65 at 6497 ft with the margin", 1950, 30.48, "FL65", false},
        {"FL65 at 6500 ft with the margin", 1951, 30.48, "FL65", true},
        {"far above the floor: no upper limit", 20000, 30.48, "SFC", true},
    };
    // FL65 is 6500 ft, which is 1981.2 m. 1950 m plus 30.48 m is 1980.48, short of it, while 1951
    // m gives 1981.48 and warns. Likewise 3000 ft is 914.4 m: 899 + 30.48 = 929.48 warns and 880 +
    // 30.48 = 910.48 does not.
    for (const Case& c : cases) {
        sua->Clear();
        // Clearing the areas and the state in each case keeps an earlier warning or silence from
        // carrying into the next.
        state = {};
        settings.warningMargin = c.warningMargin;
        in.altitudeSource = c.altitude;
        AddSquare(900, 900, 1100, 1100, c.base);
        EXPECT_EQ(Warned(), c.warns ? 0 : -1) << c.legend;
        EXPECT_EQ(link.alarmRequested.load(), c.warns) << c.legend;
    }
}

TEST_F(SuaWarningFixture, HorizontalMarginAroundTheOutline) {
    AddSquare(1010, 900, 1100, 1100, "SFC");  // 10 pixels right of the glider
    struct Case {
        const char* legend;
        double beepMargin;  // metres; 100 m is 60 pixels here
        int expected;
    } cases[] = {
        {"16.7 m margin is 10 pixels", 16.67, 0},
        {"15 m margin is 8 pixels", 15, -1},
        {"no margin: only inside warns", 0, -1},
    };
    for (const Case& c : cases) {
        settings.beepMargin = c.beepMargin;
        EXPECT_EQ(Warned(), c.expected) << c.legend;
    }
    settings.beepMargin = 0;
    // x 1011 lies just inside the square's left edge at 1010, so it warns with no margin.
    in.glider = {1011, 1000};
    EXPECT_EQ(Warned(), 0) << "inside with no margin";
    EXPECT_EQ(MarginPixels(kScale, 100), 59) << "truncated";
}

TEST_F(SuaWarningFixture, OffSilencesUntilTheGliderHasLeft) {
    AddSquare(900, 900, 1100, 1100, "SFC");
    ASSERT_EQ(Warned(), 0);
    // Off clears warnedSua and the alarm and marks the area silenced until the glider has left it
    // and its margin.
    SilenceWarnedArea(*sua, state, link);
    EXPECT_EQ(state.warnedSua, -1);
    EXPECT_FALSE(link.alarmRequested.load());
    EXPECT_EQ(Warned(), -1) << "silent while inside";
    in.glider = {1140, 1000};
    EXPECT_EQ(Warned(), -1) << "silent within the margin (59 pixels)";
    in.glider = {1200, 1000};
    EXPECT_EQ(Warned(), -1) << "clear of the area and its margin";
    EXPECT_FALSE(sua->areas[0].silenced);
    in.glider = {1000, 1000};
    // Re-entry warns only because leaving cleared the silenced flag checked above.
    EXPECT_EQ(Warned(), 0) << "entering again warns again";
    EXPECT_TRUE(link.alarmRequested.load());
}

TEST_F(SuaWarningFixture, FiveMinutesSilenceEveryAreaFor300Seconds) {
    AddSquare(900, 900, 1100, 1100, "SFC");
    AddSquare(3000, 900, 3200, 1100, "SFC");
    struct Case {
        int snoozeAt, enterAt;
        bool warns;
    } cases[] = {
        {36000, 36300, false},
        {36000, 36301, true},
        {86300, 200, false},  // across midnight: 300 s later
        {86300, 201, true},
    };
    // Times are day seconds and the silence covers snooze time plus 300 inclusive. 86300 + 300
    // wraps past 86400 to 200, so second 200 is silent and 201 warns.
    for (const Case& c : cases) {
        state = {};
        in.glider = {1000, 1000};
        in.nowSecond = c.snoozeAt;
        ASSERT_EQ(Warned(), 0);
        SnoozeWarnings(*sua, state, link, c.snoozeAt);
        in.glider = {3100, 1000};
        in.nowSecond = c.enterAt;
        EXPECT_EQ(Warned(), c.warns ? 1 : -1) << c.snoozeAt << " -> " << c.enterAt;
        EXPECT_EQ(link.alarmRequested.load(), c.warns);
        in.glider = {2000, 1000};  // clear of both: the first area's silence ends
        EXPECT_EQ(Warned(), -1);
    }
    // A snooze is forgotten once over: a day later the same minute warns.
    state = {};
    in.glider = {1000, 1000};
    in.nowSecond = 36000;
    ASSERT_EQ(Warned(), 0);
    SnoozeWarnings(*sua, state, link, 36000);
    in.glider = {2000, 1000};
    // A check at 36400, after the 300 s are over, ends the snooze. The later check at 36100 then
    // warns, so the snooze is not kept as a window of day seconds.
    in.nowSecond = 36400;
    EXPECT_EQ(Warned(), -1);
    in.glider = {3100, 1000};
    in.nowSecond = 36100;
    EXPECT_EQ(Warned(), 1);
}

TEST_F(SuaWarningFixture, SeveralAreasWarnAndTheAlarmFollowsTheScreen) {
    AddSquare(900, 900, 1100, 1100, "SFC");
    AddSquare(950, 950, 1050, 1050, "SFC");
    AddSquare(800, 800, 1200, 1200, "SFC");
    sua->areas[2].silenced = true;  // silenced by "Off" earlier, after the two that warn
    EXPECT_EQ(Warned(), 1) << "the last one drawn stays on screen";
    EXPECT_EQ(state.shownCount, 2);
    EXPECT_EQ(state.warnedSua, 1);
    EXPECT_TRUE(link.alarmRequested.load()) << "a silenced area does not cancel another's alarm";

    // At -500 m the altitude plus the margin stays below even the SFC floors, so no area is shown.
    in.altitudeSource = -500;  // below every floor while still inside
    EXPECT_EQ(Warned(), -1);
    EXPECT_FALSE(link.alarmRequested.load()) << "no warning on screen, no alarm";
}

TEST_F(SuaWarningFixture, AreasThatNeverWarn) {
    AddSquare(900, 900, 1100, 1100, "SFC");
    AddSquare(900, 900, 1100, 1100, "SFC");
    AddSquare(900, 900, 1100, 1100, "SFC");
    AddSquare(900, 900, 1100, 1100, "SFC");
    sua->areas[0].active = false;  // above "Ignore SUAs above" or shut off
    sua->areas[1].closed = false;  // an open outline
    sua->areas[2].drawn = false;   // off screen in the last frame: stale pixels
    // firstTaskArea makes area 3 a task area, so it is silenced rather than shown, and it stays
    // silenced after the glider leaves.
    in.firstTaskArea = 3;          // the start cylinder
    EXPECT_EQ(Warned(), -1);
    in.glider = {5000, 5000};
    EXPECT_EQ(Warned(), -1);
    EXPECT_TRUE(sua->areas[3].silenced) << "task areas stay silenced after the glider leaves";
}

TEST_F(SuaWarningFixture, AfterAScaleChangeTheCheckWaitsForANewFrame) {
    AddSquare(900, 900, 1100, 1100, "SFC");
    ASSERT_EQ(Warned(), 0);
    // With the scale doubled and no new frame copied, the stored pixels still belong to the old
    // scale, so the check must be skipped rather than trust them.
    in.latScale = kScale * 2;
    in.frameJustCopied = false;
    in.glider = {5000, 5000};  // the old outlines would say clear
    EXPECT_FALSE(Check());
    EXPECT_TRUE(link.alarmRequested.load()) << "a skipped check changes nothing";
    EXPECT_EQ(state.warnedSua, 0);
    // Once a frame is copied the check runs on the new pixels, and the glider at (5000, 5000) is
    // clear of the area, so the warning ends.
    in.frameJustCopied = true;
    EXPECT_EQ(Warned(), -1);
    in.frameJustCopied = false;
    EXPECT_TRUE(Check()) << "the new scale is remembered";
}

TEST(DayAltitude, DueFromTheLimitLessTheMargin) {
    SuaWarningSettings s;  // 2150 m less 30.48 m: RoundHalf(2119.52) = 2120
    struct Case {
        double altitude;
        bool due;
    } cases[] = {{2119.5, false}, {2119.51, true}, {2500, true}, {0, false}};
    for (const Case& c : cases) EXPECT_EQ(DayAltitudeDue(c.altitude, s), c.due) << c.altitude;
}

}  // namespace
