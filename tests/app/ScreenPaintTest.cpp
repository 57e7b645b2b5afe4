// The distance box's remaining legs when the task is followed to the finish.
#include <gtest/gtest.h>

#include "app/ScreenPaint.h"

namespace {

// Legs of 0, 10, 20 and 30 km: at index 0 all legs count (60 km), at index 1 those after it (50
// km), and within 10 s of a switch one leg fewer (30 km).
TEST(RemainingLegs, LegsAfterTheTargetAndOneLaterJustAfterASwitch) {
    task::Task t;
    t.pointCount = 4;
    const float legs[] = {0, 10000, 20000, 30000};
    for (int i = 0; i < 4; ++i) t.points[static_cast<size_t>(i)].legDistance = legs[i];
    const struct {
        int taskIndex, switchTime, now;
        double metres;
        const char* legend;
    } cases[] = {
        {0, -100000, 5000, 60000, "before the start: every leg"},
        {1, -100000, 5000, 50000, "flying the first leg: the two after it"},
        {3, -100000, 5000, 0, "the last leg: none after it"},
        {1, 4990, 5000, 30000, "10 s after a switch: one leg later"},
        {1, 4989, 5000, 50000, "11 s after a switch: counted normally"},
        {3, 4995, 5000, 0, "past the finish: nothing"},
    };
    // Only taskIndex changes between cases; the leg table stays the same.
    for (const auto& c : cases) {
        t.taskIndex = c.taskIndex;
        EXPECT_DOUBLE_EQ(RemainingLegs(t, c.switchTime, c.now), c.metres) << c.legend;
    }
}

}  // namespace
