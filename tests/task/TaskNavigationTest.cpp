// Starting, switching, stepping and finishing along a task.
#include <gtest/gtest.h>

#include <numbers>

#include "link/InstrumentLink.h"
#include "nav/Geodesy.h"
#include "task/TaskStatistics.h"
#include "TaskFixture.h"

namespace {

// Five points due north of each other, 0.5 degrees (about 55.6 km) apart.
struct TaskNavigation : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        // Waypoints at -36, -35.5, -35, -34.5 and -34 on 146E. AddWaypoint numbers them 1 to 5.
        for (int i = 0; i < 5; ++i) AddWaypoint(-36.0f + 0.5f * static_cast<float>(i), 146.0f);
        MakeTask({0, 1, 2, 3, 4});
        current = 0;
        // 10 hours, 36000 s into the day.
        At(10 * 3600);
    }
    // One paint's switch check with the glider `metres` from the target.
    void Paint(float metres) {
        auto nav = Nav();
        // Passing true for recording means only the distance decides the switch in these tests.
        task::AutoSwitch(nav, metres, true);
    }
};

TEST_F(TaskNavigation, StartRecordsTheStartTimeAndTargetsTheFirstTurnpoint) {
    auto nav = Nav();
    ASSERT_TRUE(task::StartOffered(nav));
    // Starting stamps point 0 with the clock time and makes point 1 the target. After that, a
    // start is no longer offered.
    task::StartTask(nav);
    EXPECT_EQ(t->taskIndex, 1);
    EXPECT_EQ(t->points[0].reachedTime, 10 * 3600);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(task::StartOffered(nav));
}

TEST_F(TaskNavigation, EnteringTheCylinderSwitchesTheTargetAtOnceAndThePointElevenSecondsLater) {
    auto nav = Nav();
    task::StartTask(nav);
    task::StepBack(nav);  // fly to turnpoint 2 from turnpoint 1
    // The index and target are set by hand to fly leg 2 to 3.
    t->taskIndex = 2;
    current = 2;
    At(36000 + 100);
    // 499 m is inside the arrival radius. At 500 m there is no switch (see the cases below), so
    // the edge is exclusive.
    Paint(499);
    EXPECT_EQ(current, 3);  // at once
    EXPECT_EQ(t->taskIndex, 2);
    EXPECT_TRUE(state.switchPending);
    // Between 1 and 10 s after entry the point is held back, even with the glider 5 km out again.
    // The pending switch does not need the glider to stay inside.
    for (int s = 1; s <= 10; ++s) {
        At(36100 + s);
        Paint(5000);
        EXPECT_EQ(t->taskIndex, 2) << s;
    }
    At(36111);
    Paint(5000);
    EXPECT_EQ(t->taskIndex, 3);
    // The point counts as reached at the moment it advances, 36111, not at entry (36100).
    EXPECT_EQ(t->points[2].reachedTime, 36111);
    EXPECT_EQ(current, 3);
    EXPECT_FALSE(state.switchPending);
}

TEST_F(TaskNavigation, NoSwitchAtStartFinishOutsideTheCylinderOrOffTheTask) {
    struct Case {
        const char* legend;
        int taskIndex;
        int target;
        float distance;
        bool recording;
        bool autoSwitch;
    } cases[] = {
        {"start", 0, 0, 10, true, true},
        {"finish", 4, 4, 10, true, true},
        {"at the arrival radius", 2, 2, 500, true, true},
        {"another waypoint chosen", 2, 1, 10, true, true},
        {"logger not recording", 2, 2, 10, false, true},
        {"AutoSwitchTPs off", 2, 2, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        t->taskIndex = c.taskIndex;
        current = c.target;
        // The state is cleared each time, so a pending switch cannot carry from one case into the
        // next.
        state = {};
        settings.AutoSwitchTPs = c.autoSwitch;
        auto nav = Nav();
        task::AutoSwitch(nav, c.distance, c.recording);
        EXPECT_FALSE(state.switchPending);
        EXPECT_EQ(current, c.target);
    }
}

TEST_F(TaskNavigation, FinishButtonWithinTenKilometres) {
    t->taskIndex = 4;
    current = 4;
    const float finishLat = db->waypoints[4].latitude;
    // Metres south of the finish along the meridian.
    auto southBy = [&](double metres) { return static_cast<float>(finishLat - metres / 6371000.0 * 180 / std::numbers::pi); };
    struct Case {
        double metres;
        bool offered;
    } cases[] = {{9990, true}, {10010, false}, {0, true}};
    for (const Case& c : cases) {
        const float lat = southBy(c.metres);
        auto nav = Nav();
        SCOPED_TRACE(nav::GreatCircleDistance(lat, 146.0, finishLat, 146.0));
        EXPECT_EQ(task::FinishOffered(nav, lat, 146.0f), c.offered);
    }
    auto nav = Nav();
    EXPECT_TRUE(task::FinishOfferedAt(nav, 9999));
    // The 10 km edge is exclusive: 9999 m passes and 10000 m does not.
    EXPECT_FALSE(task::FinishOfferedAt(nav, 10000));
    t->taskIndex = 3;
    EXPECT_FALSE(task::FinishOffered(nav, finishLat, 146.0f));  // not on the last leg
    t->taskIndex = 4;
    task::FinishTask(nav);
    EXPECT_FALSE(task::FinishOffered(nav, finishLat, 146.0f));  // finished
}

TEST_F(TaskNavigation, SteppingStaysWithinTheTask) {
    auto nav = Nav();
    // Seven steps forward stop at index 4, the last of five points. Seven steps back stop at 0.
    for (int i = 0; i < 7; ++i) task::AdvancePoint(nav);
    EXPECT_EQ(t->taskIndex, 4);
    for (int i = 0; i < 7; ++i) task::StepBack(nav);
    EXPECT_EQ(t->taskIndex, 0);
    task::SetTarget(nav, 3, task::SendTarget::No);
    task::SetTarget(nav, 3, task::SendTarget::No);
    // Setting the target it already has does not move it into `previous`.
    EXPECT_EQ(previous, 0);  // the same target keeps the previous one
    state.glideToFinish = true;
    task::SetTarget(nav, 2, task::SendTarget::No);
    // A new target records the old one, 3, as previous and turns final glide off.
    EXPECT_EQ(previous, 3);
    EXPECT_FALSE(state.glideToFinish);
}

TEST_F(TaskNavigation, AreaTaskDistanceGoesToTheAreaTarget) {
    settings.PrescrAreaTaskOn = true;
    for (int i = 0; i < 5; ++i) t->points[static_cast<size_t>(i)].areaTarget = db->waypoints[static_cast<size_t>(i)];
    // Only point 2's target moves, 0.2 degrees east of its waypoint.
    t->points[2].areaTarget.longitude = 146.2f;
    t->taskIndex = 2;
    current = 2;
    auto nav = Nav();
    const float lat = db->waypoints[2].latitude;
    EXPECT_NEAR(task::TargetDistance(nav, lat, 146.0f).distance, nav::GreatCircleDistance(lat, 146, lat, 146.2f), 1);
    current = 3;  // another target: its waypoint
    // Waypoint 3 is 0.5 degrees north of the glider, about 55597 m.
    EXPECT_NEAR(task::TargetDistance(nav, lat, 146.0f).distance, 55597, 100);
}

TEST(GateAltitude, WarnsFromTheRoundedLimit) {
    task::TaskSettings s;
    // 5000 ft is 1524 m, and 1524 - 30.48 = 1493.52 rounds to 1494. So 1493.9 m stays quiet while
    // 1494 m warns.
    s.GateAltLimitOn = true;  // 5000 feet, margin 30.48 m: limit 1494 m
    EXPECT_FALSE(task::GateAltitudeWarning(s, 1493.9f));
    EXPECT_TRUE(task::GateAltitudeWarning(s, 1494.0f));
    EXPECT_TRUE(task::GateAltitudeWarning(s, 1600.0f));
    s.GateAltLimitOn = false;
    // With the limit off there is never a warning, however high the glider is.
    EXPECT_FALSE(task::GateAltitudeWarning(s, 1600.0f));
}

}  // namespace

namespace {

// A new target goes to the instrument only with "Exchange Active Waypoint" on.
TEST_F(TaskNavigation, TargetGoesToTheInstrumentOnlyWhenExchangingTheActiveWaypoint) {
    for (bool exchange : {true, false}) {
        InstrumentLink link;
        link.listening = true;
        link.loggerWaypointCount = 10;
        auto nav = Nav();
        nav.link = &link;
        nav.exchangeActiveWaypoint = exchange;
        task::SetTarget(nav, 2, task::SendTarget::Yes);
        // Index 2 is waypoint number 3, and that number is what goes into pendingWaypoint. With
        // the exchange off, nothing is pending.
        EXPECT_EQ(link.state.pendingWaypoint.load(), exchange ? 3u : kNothingPending) << exchange;
        link.listening = false;
    }
}

}  // namespace
