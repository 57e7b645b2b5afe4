/*
 * Tests switching single SUA areas off by hand. ShutOffArea clears an area's active flag, marks it
 * shut off and sets state.anyShutOff. ExpireShutOffs, given the current local time, switches back
 * on each area whose twelve hours have passed and returns how many it switched on. SwitchOnArea
 * restores one area directly. The fixture holds three areas; the third has an FL200 floor and
 * starts inactive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/WaypointDb.h"
#include "task/SuaWarning.h"
#include "task/SuaWarningShutOff.h"

namespace {

// Only day, hour, minute and second vary; the month is fixed, so day 31 is its last day.
platform::DateTime Local(int day, int hour, int minute, int second) {
    platform::DateTime t;
    t.year = 2026, t.month = 12, t.day = day;
    t.hour = hour, t.minute = minute, t.second = second;
    return t;
}

struct ShutOffFixture : ::testing::Test {
    std::unique_ptr<SuaDb> sua = std::make_unique<SuaDb>();
    SuaWarningState state;

    void SetUp() override {
        sua->count = 3;
        for (int i = 0; i < 3; ++i) {
            std::strcpy(sua->areas[i].baseText, i == 2 ? "FL200" : "2000ALT");
            sua->areas[i].active = i != 2;
        }
    }
};

TEST_F(ShutOffFixture, TwelveHoursOfLocalTimeAcrossMidnightToo) {
    struct Case {
        const char* legend;
        platform::DateTime off, now;
        bool stillOff;
    } cases[] = {
        {"10:00 until 21:59:59", Local(13, 10, 0, 0), Local(13, 21, 59, 59), true},
        {"10:00 ends at 22:00", Local(13, 10, 0, 0), Local(13, 22, 0, 0), false},
        {"20:00 until 07:59:59 the next day", Local(13, 20, 0, 0), Local(14, 7, 59, 59), true},
        {"20:00 ends at 08:00 the next day", Local(13, 20, 0, 0), Local(14, 8, 0, 0), false},
        {"23:30 on the last of the month", Local(31, 23, 30, 0), Local(31, 23, 59, 0), true},
    };
    for (const Case& c : cases) {
        // The off time restarts each case from the given time: 20:00 on the 13th plus twelve hours
        // is 08:00 on the 14th, so 07:59:59 is still off.
        ShutOffArea(*sua, state, 0, c.off);
        EXPECT_FALSE(sua->areas[0].active);
        EXPECT_TRUE(state.anyShutOff);
        EXPECT_EQ(ExpireShutOffs(*sua, state, c.now), c.stillOff ? 0 : 1) << c.legend;
        EXPECT_EQ(sua->areas[0].shutOff.load(), c.stillOff) << c.legend;
        EXPECT_EQ(sua->areas[0].active.load(), !c.stillOff) << c.legend;
        EXPECT_EQ(state.anyShutOff, c.stillOff) << c.legend;
        // Switching area 0 back on resets it and anyShutOff for the next case.
        SwitchOnArea(*sua, state, 0);
    }
}

TEST_F(ShutOffFixture, ListAndFilterKeepTheOthersOff) {
    ShutOffArea(*sua, state, 0, Local(13, 10, 0, 0));
    ShutOffArea(*sua, state, 1, Local(13, 11, 0, 0));
    ShutOffArea(*sua, state, 7, Local(13, 11, 0, 0));  // no such area
    // At 22:30 only area 0, off since 10:00, has passed twelve hours; area 1 stays off until
    // 23:00. Index 7 lies past count.
    EXPECT_EQ(ExpireShutOffs(*sua, state, Local(13, 22, 30, 0)), 1);
    EXPECT_TRUE(state.anyShutOff) << "the second is still off";

    auto waypoints = std::make_unique<WaypointDb>();
    // A 3047.9 m limit keeps the 2000ALT floors and drops FL200. The filter must leave area 1 off
    // even though its floor is below the limit.
    ApplySuaAltitudeFilter(*sua, *waypoints, 3047.9, MetresRounding::RoundHalf);
    EXPECT_TRUE(sua->areas[0].active);
    EXPECT_FALSE(sua->areas[1].active) << "still switched off after the filter";
    EXPECT_FALSE(sua->areas[2].active) << "above the limit";

    // Switching on the last area that is off clears anyShutOff.
    SwitchOnArea(*sua, state, 1);
    EXPECT_TRUE(sua->areas[1].active);
    EXPECT_FALSE(state.anyShutOff);
}

}  // namespace
