/*
 * Checks final-glide heights for a single point and for a task, and arrival altitude at a
 * waypoint, using a default polar with L/D 40. The fixture installs a manual clock fixed at noon
 * before each test and removes it afterwards, so the task switch timing is measured against a
 * known time of day.
 */
#include <gtest/gtest.h>

#include <vector>

#include "nav/Constants.h"
#include "nav/FinalGlide.h"
#include "platform/Clock.h"

namespace {

struct FinalGlideFixture : ::testing::Test {
    platform::ManualClock clock{platform::EpochMsFromDateTime({2009, 7, 4, 12, 0, 0, 0, 0})};
    nav::GlidePolar polar;  // default: L/D 40, no wind, McCready 0 -> 1 m per 40 m
    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }
};

TEST_F(FinalGlideFixture, HeightInTheAltitudeUnitIsTruncated) {
    // 10 km at L/D 40 needs 250 m. In feet that is 820.21, returned truncated as 820.
    EXPECT_EQ(nav::FinalGlideHeight(polar, 10000, 90, {}, 1.0), 250);
    EXPECT_EQ(nav::FinalGlideHeight(polar, 10000, 90, {}, 3.28084), 820);  // 820.21 ft
    EXPECT_EQ(nav::FinalGlideHeight(polar, 10000, 90, {40, 270, 0, 0}, 1.0), 15300);
}

// The current leg is charged as 250 m, and each later leg costs its length / 40: 1000 m into point
// 2 and 2000 m into point 3. Within 10 s of a switch the leg into point 2 is left out.
TEST_F(FinalGlideFixture, TaskAddsTheRemainingLegsAndSkipsOneJustAfterASwitch) {
    // Points 0..3; legs into 1, 2, 3 of 20, 40 and 80 km.
    const std::vector<nav::TaskLeg> legs{{0, 0}, {20000, 0.5}, {40000, 1.0}, {80000, 2.0}};
    const int now = 12 * 3600;
    struct Case {
        const char* legend;
        int switchTime;
        int expected;
    };
    const Case cases[] = {
        {"no switch", -100000, 250 + 1000 + 2000},
        {"switched 5 s ago: the target is already point 2", now - 5, 250 + 2000},
        {"switched exactly 10 s ago", now - 10, 250 + 2000},
        {"switched 11 s ago: the task index has caught up", now - 11, 250 + 1000 + 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        const nav::TaskGlide task{legs, 1, c.switchTime};
        EXPECT_EQ(nav::TaskFinalGlideHeight(polar, 10000, 45, task, {}, 1.0), c.expected);
    }
    const nav::TaskGlide last{legs, 3, -100000};
    EXPECT_EQ(nav::TaskFinalGlideHeight(polar, 10000, 45, last, {}, 1.0), 250);
}

TEST_F(FinalGlideFixture, ArrivalMarginOrRequiredAltitude) {
    nav::ArrivalInputs in;
    in.altitude = 1500;
    // 10 km at L/D 40 needs 250 m; 1000 ft elevation; 304.8 m margin.
    const float bearing = static_cast<float>(1.2);
    // The result is altitude minus required height, 1000 ft of elevation (304.8 m) and a 304.8 m
    // margin.
    EXPECT_NEAR(nav::WaypointArrival(polar, 10000, bearing, 1000, in), 1500 - 250 - 304.8 - 304.8, 0.01);
    in.differential = nav::DifferentialAlt::Off;
    // With the differential off, the required altitude itself comes back.
    EXPECT_NEAR(nav::WaypointArrival(polar, 10000, bearing, 1000, in), 250 + 304.8 + 304.8, 0.01);
    in.differential = nav::DifferentialAlt::On;
    in.glide = {10, 1.2 / nav::kDegToRad + 180, 0, 0};  // air moving against the bearing
    EXPECT_NEAR(nav::WaypointArrival(polar, 10000, bearing, 1000, in),
                1500 - 10000 * 0.6945 / (27.78 - 10) - 609.6, 0.05);
    in.altitude = 500;
    EXPECT_LT(nav::WaypointArrival(polar, 100000, bearing, 0, in), 0);  // out of reach
}

}  // namespace
