/*
 * Tests the time helpers against a manual program clock that is installed in SetUp and removed in
 * TearDown. The clock starts at 13:05:09 UTC on 4 July 2009 with a two-hour local offset.
 * Advancing it shows that the helpers read the clock on each call, not once.
 */
#include <gtest/gtest.h>

#include "nav/TimeHelpers.h"
#include "platform/Clock.h"

namespace {

struct ClockFixture : ::testing::Test {
    // 7200 s is the local offset, which makes 13:05:09 UTC read as 15:05:09 local.
    platform::ManualClock clock{platform::EpochMsFromDateTime({2009, 7, 4, 13, 5, 9, 0, 0}), 7200};
    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }
};

TEST_F(ClockFixture, UtcAndLocalTimeComeFromTheProgramClock) {
    const nav::UtcStamp now = nav::UtcNow();
    // The stamp keeps the year as two digits: 2009 is stored as 9.
    EXPECT_EQ(now.year, 9);
    EXPECT_EQ(now.month, 7);
    EXPECT_EQ(now.hour, 13);
    EXPECT_EQ(nav::SecondsOfDay(now), 13 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(nav::SecondsOfLocalDay(), 15 * 3600 + 5 * 60 + 9);
    // Advancing 61 s moves local time from 15:05:09 to 15:06:10.
    clock.AdvanceMs(61000);
    EXPECT_EQ(nav::SecondsOfLocalDay(), 15 * 3600 + 6 * 60 + 10);
}

TEST_F(ClockFixture, TwelveHourWindowOfLocalTime) {
    const platform::DateTime local = platform::LocalNow();
    EXPECT_TRUE(nav::StillWithin12Hours(local));
    // 43200 s is exactly 12 hours, and that boundary still counts as within the window. One more
    // second falls outside it.
    clock.AdvanceMs(43200 * 1000LL);
    EXPECT_TRUE(nav::StillWithin12Hours(local));  // exactly 12 hours: not yet earlier
    clock.AdvanceMs(1000);
    EXPECT_FALSE(nav::StillWithin12Hours(local));
}

TEST(TimeHelpers, AddSecondsCrossesMonthAndYear) {
    // 23:59:30 plus 45 s carries through minute, hour, day, month and year to 00:00:15 on 1
    // January.
    const platform::DateTime t = nav::AddSeconds({2009, 12, 31, 23, 59, 30, 0, 0}, 45);
    EXPECT_EQ(t.year, 2010);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 15);
    // Going back 20 s from 1 March 2008 at 00:00:10 lands on 29 February, because 2008 is a leap
    // year.
    const platform::DateTime back = nav::AddSeconds({2008, 3, 1, 0, 0, 10, 0, 0}, -20);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);  // leap year
}

TEST(TimeHelpers, StampTexts) {
    const nav::UtcStamp s{9, 7, 4, 3, 5, 9};
    // The date comes out day first, then month, then the two-digit year.
    EXPECT_EQ(nav::FormatStamp(s), "04/07/09  03:05:09");
    EXPECT_EQ(nav::FormatTime(s), "030509");
    EXPECT_EQ(nav::FormatDate(s), "040709");
}

}  // namespace
