// Leg speeds, distance flown, average speed and the finish.
#include <gtest/gtest.h>

#include "task/TaskStatistics.h"
#include "TaskFixture.h"

namespace {

// Three legs of 10 km each, set by hand.
struct TaskStatistics : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        t->pointCount = 4;
        for (int k = 1; k < 4; ++k) t->points[static_cast<size_t>(k)].legDistance = 10000;
        // Four points make three 10000 m legs on points 1 to 3, totalling 30000 m.
        t->taskDistance = 30000;
    }
};

TEST_F(TaskStatistics, BeforeTheStartNothingIsFlown) {
    t->distanceFlown = 1234;
    task::UpdateStatistics(*t, 5000, 1000);
    // With no start time recorded, the stale 1234 m is reset to 0.
    EXPECT_EQ(t->distanceFlown, 0);
    // Nothing is flown yet, so with 0 m left on the current leg the whole 30000 m remains.
    EXPECT_EQ(task::DistanceToGo(*t, 0), 30000);
}

TEST_F(TaskStatistics, LegSpeedsAndAverageAlongTheTask) {
    t->points[0].reachedTime = 1000;
    t->points[1].reachedTime = 1500;  // 20 m/s
    t->taskIndex = 2;
    // Leg 2 has 4000 m left, so 6000 m flown in 1800 - 1500 = 300 s gives 20 m/s. Distance flown
    // is 10000 + 6000, and the average is 16000 / 800 s.
    task::UpdateStatistics(*t, 4000, 1800);  // 6 km in 300 s
    EXPECT_DOUBLE_EQ(t->points[1].legSpeed, 20);
    EXPECT_DOUBLE_EQ(t->points[2].legSpeed, 20);
    EXPECT_DOUBLE_EQ(t->distanceFlown, 16000);
    EXPECT_EQ(t->elapsedTime, 800);
    EXPECT_DOUBLE_EQ(t->averageSpeed, 20);
    // The 4000 m left on leg 2 plus the 10000 m of leg 3.
    EXPECT_DOUBLE_EQ(task::DistanceToGo(*t, 4000), 14000);

    t->taskIndex = 2;
    // At 1500 the leg has just begun. With no time to divide by, the earlier 20 m/s is kept.
    task::UpdateStatistics(*t, 4000, 1500);  // no time on the leg yet: its speed stays
    EXPECT_DOUBLE_EQ(t->points[2].legSpeed, 20);
}

TEST_F(TaskStatistics, TheFinishFreezesTimesWhileTheGliderFliesOn) {
    t->points[0].reachedTime = 1000;
    t->points[1].reachedTime = 1500;
    t->points[2].reachedTime = 2000;
    t->taskIndex = 3;
    t->finished = true;
    // The last leg: 10000 - 200 = 9800 m in 2490 - 2000 = 490 s gives 20 m/s. The finish time is
    // taken from this call's clock.
    task::UpdateStatistics(*t, 200, 2490);  // 9.8 km in 490 s
    EXPECT_EQ(t->finishTime, 2490);
    EXPECT_EQ(t->points[3].reachedTime, 2490);
    EXPECT_DOUBLE_EQ(t->points[3].legSpeed, 20);
    EXPECT_EQ(t->elapsedTime, 1490);
    EXPECT_DOUBLE_EQ(t->distanceFlown, 29800);
    // Once finished, later calls with other distances and times change neither the times nor the
    // distance flown.
    for (int later : {2600, 4000}) {
        task::UpdateStatistics(*t, 9000, later);
        EXPECT_EQ(t->finishTime, 2490);
        EXPECT_EQ(t->elapsedTime, 1490);
        EXPECT_DOUBLE_EQ(t->distanceFlown, 29800);
    }
    // A second task finished later records its own finish.
    task::ResetProgress(*t);
    t->taskIndex = 3;
    t->finished = true;
    task::UpdateStatistics(*t, 0, 5000);
    EXPECT_EQ(t->finishTime, 5000);
}

TEST_F(TaskStatistics, EstimateFollowsTheAverageUntilEdited) {
    task::TaskStats stats;
    t->averageSpeed = 25;
    task::FollowAverage(stats, *t);
    EXPECT_EQ(stats.estimateSpeed, 25);
    t->taskIndex = 1;
    // From index 1: 5000 m left, plus legs 2 and 3, is 25000 m. At 25 m/s that is 1000 s.
    EXPECT_EQ(task::RemainingSeconds(*t, stats, 5000), 1000);  // 25 km at 25 m/s
    stats.estimateSpeed = 0;
    t->averageSpeed = 0;
    // With both the estimate and the average at zero, the result is 0 rather than a division by
    // zero.
    EXPECT_EQ(task::RemainingSeconds(*t, stats, 5000), 0);
    stats.followAverage = false;
    stats.estimateSpeed = 40;
    t->averageSpeed = 25;
    // With followAverage off, the edited estimate of 40 is kept.
    task::FollowAverage(stats, *t);
    EXPECT_EQ(stats.estimateSpeed, 40);
}

}  // namespace
