/*
 * Runs the platform time functions against a manual clock that moves only when the test advances
 * it, and a scaled system clock against a real one. The fixture installs its manual clock before
 * each test and removes it after, so every call to MonotonicMs, UtcNow, LocalNow, SleepMs and the
 * event's timed wait reads that clock. The threaded tests advance it in 100 ms steps with a short
 * real pause between steps, so the waiting thread gets to run and see the new time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Thread.h"

namespace {

struct ManualClockFixture : ::testing::Test {
    // The clock starts two seconds before the year turns, so advancing 2500 ms lands on 2010-01-01
    // 00:00:00.500.
    platform::ManualClock clock{platform::EpochMsFromDateTime({2009, 12, 31, 23, 59, 58, 0, 0})};
    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }
};

TEST_F(ManualClockFixture, TimeMovesOnlyWhenAdvanced) {
    // Monotonic time starts at zero whatever calendar epoch the clock was given.
    EXPECT_EQ(platform::MonotonicMs(), 0);
    platform::DateTime t = platform::UtcNow();
    EXPECT_EQ(t.year, 2009);
    EXPECT_EQ(t.second, 58);
    clock.AdvanceMs(2500);
    t = platform::UtcNow();
    EXPECT_EQ(t.year, 2010);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.millisecond, 500);
    EXPECT_EQ(platform::MonotonicMs(), 2500);
}

TEST_F(ManualClockFixture, LocalTimeUsesTheOffset) {
    clock.SetLocalOffsetSeconds(3600);
    EXPECT_EQ(platform::LocalNow().year, 2010);
    // One hour ahead of 23:59:58 UTC is 00:59:58 local, so the second of the local day is 3600 -
    // 2.
    EXPECT_EQ(platform::LocalSecondsOfDay(), 3600 - 2);
}

// The second of the local day is counted without the calendar: it must agree
// with the calendar's time of day, before 1970 and across offsets too.
TEST_F(ManualClockFixture, SecondOfTheLocalDayAgreesWithTheCalendar) {
    // Negative epochs must round down, not toward zero: -1 ms is the last second of the day before
    // 1970, and -1001 ms is the second before that.
    const int64_t epochs[] = {0, 999, -1, -1001, -86400000, 1700000000123, 1781395199999, -2000000000500};
    // A negative offset, and one with 45 minutes in it, so both whole-hour and part-hour offsets
    // move the day's start.
    const int offsets[] = {0, 3600, -5 * 3600, 13 * 3600 + 45 * 60};
    for (int64_t epoch : epochs) {
        for (int offset : offsets) {
            clock.SetUtcEpochMs(epoch);
            clock.SetLocalOffsetSeconds(offset);
            const platform::DateTime t = platform::LocalNow();
            EXPECT_EQ(platform::LocalSecondsOfDay(), t.hour * 3600 + t.minute * 60 + t.second)
                << "epoch " << epoch << " ms, offset " << offset << " s";
        }
    }
}

TEST_F(ManualClockFixture, SleeperWakesOnlyOnceItsTimeHasPassed) {
    std::atomic<int64_t> startedAt{-1}, wokeAt{-1};
    platform::Thread sleeper;
    ASSERT_TRUE(sleeper.Start([&] {
        startedAt = platform::MonotonicMs();
        platform::SleepMs(5000);
        wokeAt = platform::MonotonicMs();
    }));
    // Without the real 1 ms pause the sleeper might not run between steps; the loop ends only once
    // SleepMs has returned on manual time.
    while (wokeAt.load() < 0) {
        clock.AdvanceMs(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sleeper.Join();
    // The clock moves in 100 ms steps, so the wake can come at or after 5000 ms, never before.
    EXPECT_GE(wokeAt - startedAt, 5000);
}

TEST_F(ManualClockFixture, EventTimesOutOnProgramTimeAndIsAutoReset) {
    platform::AutoResetEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0)) << "a wait consumes the signal";

    std::atomic<int> result{-1};
    platform::Thread waiter;
    ASSERT_TRUE(waiter.Start([&] { result = event.Wait(1000) ? 1 : 0; }));
    while (result.load() < 0) {
        clock.AdvanceMs(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter.Join();
    EXPECT_EQ(result.load(), 0) << "nobody set the event: the wait ends on program time";
}

TEST(SystemClockTest, ScaleSpeedsUpProgramTime) {
    platform::SystemClock fast(100.0);
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock lock(m);
    platform::SystemClock real;
    int64_t before = real.MonotonicMs();
    // The predicate never holds, so the wait returns only when the fast clock reaches its
    // deadline.
    fast.WaitUntil(cv, lock, fast.MonotonicMs() + 2000, [] { return false; });
    EXPECT_LT(real.MonotonicMs() - before, 1000) << "2 s of program time at 100x take 20 ms";
    EXPECT_GE(fast.MonotonicMs(), 2000);
}

}  // namespace
