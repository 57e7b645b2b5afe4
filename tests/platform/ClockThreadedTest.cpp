// Whoever moves the manual clock can wait for the workers it woke to
// answer, so a worker kept from running by a busy machine still takes every
// step of program time instead of waiting again from a later one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Thread.h"

namespace {

using namespace std::chrono_literals;

struct ManualClockAnswers : ::testing::Test {
    platform::ManualClock clock;
    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }

    // Steps of 100 ms, each followed by the wait for the workers' answers.
    void Advance(int64_t ms) {
        for (int64_t done = 0; done < ms; done += 100) {
            clock.AdvanceMs(100);
            while (!clock.Settled()) std::this_thread::sleep_for(100us);
        }
    }
};

// A ticker like the simulator: one tick per second of program time, each
// taking real time (here 20 ms, as long as 20 steps once were).
TEST_F(ManualClockAnswers, ASlowWorkerTakesEverySecond) {
    platform::AutoResetEvent stop;
    std::atomic<int> ticks{0};
    std::atomic<int64_t> lastTickAt{-1};
    platform::Thread ticker;
    ASSERT_TRUE(ticker.Start([&] {
        while (!stop.Wait(1000)) {
            lastTickAt = platform::MonotonicMs();
            std::this_thread::sleep_for(20ms);
            ticks.fetch_add(1);
        }
    }));
    while (clock.TimedWaits() == 0) std::this_thread::sleep_for(100us);
    Advance(6000);
    EXPECT_EQ(ticks.load(), 6);
    EXPECT_EQ(lastTickAt.load(), 6000);
    stop.Set();
    ticker.Join();
    EXPECT_TRUE(clock.Settled());
}

// A thread whose timed wait ends and which then ends itself has answered.
TEST_F(ManualClockAnswers, AThreadThatEndsAfterItsWaitHasAnswered) {
    std::atomic<bool> waiting{false};
    platform::Thread sleeper;
    ASSERT_TRUE(sleeper.Start([&] {
        waiting = true;
        platform::SleepMs(500);
    }));
    while (!waiting.load()) std::this_thread::sleep_for(1ms);
    Advance(500);
    sleeper.Join();
    EXPECT_TRUE(clock.Settled());
}

}  // namespace
