// The simulator thread: one step and one synchronous new-data message per
// second of program time, stopped within a step, the listener stopped first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <vector>

#include "link/InstrumentLink.h"
#include "link/Simulator.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {

struct Sent {
    platform::MessageId message;
    platform::WParam w;
    platform::LParam l;
    float latitude;
};

class SimulatorThreadTest : public ::testing::Test {
protected:
    void SetUp() override { platform::InstallClock(&clock_); }
    void TearDown() override { platform::InstallClock(nullptr); }

    // Moves program time in small steps until the thread has taken one step;
    // a step needs a whole second of program time.
    bool StepOnce(const Simulator& sim) {
        int before = sim.Steps();
        int64_t moved = 0;
        for (int i = 0; i < 4000 && sim.Steps() == before; ++i) {
            clock_.AdvanceMs(50);
            moved += 50;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GE(moved, Simulator::kStepMs - 50);
        return sim.Steps() == before + 1;
    }

    platform::ManualClock clock_{1262300000000LL};
};

TEST_F(SimulatorThreadTest, StepsOnceASecondAndSendsNewDataWithZeros) {
    InstrumentLink link([](const std::string&) { return nullptr; });
    std::mutex mutex;
    std::vector<Sent> sent;
    {
        Simulator sim(link);
        sim.SetNotifier([&](platform::MessageId m, platform::WParam w, platform::LParam l) {
            float lat = link.Flight().latitude;
            std::lock_guard lock(mutex);
            sent.push_back({m, w, l, lat});
        });
        sim.SetSimulatorParameters(0.0f, 150.0f);
        ASSERT_TRUE(sim.StartSimulator(47.0f, 8.0f));
        EXPECT_TRUE(link.simulatorRunning.load());
        EXPECT_EQ(link.Flight().latitude, 47.0f);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(StepOnce(sim));
        sim.StopSimulator();
        EXPECT_FALSE(link.simulatorRunning.load());
        ASSERT_TRUE(sim.StopAndWait(2000));
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].message, platform::kMsgNewData);
        EXPECT_EQ(sent[i].w, 0u);
        EXPECT_EQ(sent[i].l, 0);
        // 150 knots shown, 300 flown: 1/12 nm, 1/720 degree a second.
        EXPECT_NEAR(sent[i].latitude, 47.0f + (i + 1) / 720.0f, 1e-4);
    }
}

TEST_F(SimulatorThreadTest, TakesNewParametersAtTheNextStep) {
    InstrumentLink link([](const std::string&) { return nullptr; });
    Simulator sim(link);
    sim.SetNotifier([](platform::MessageId, platform::WParam, platform::LParam) {});
    sim.SetSimulatorParameters(0.0f, 150.0f);
    ASSERT_TRUE(sim.StartSimulator(0.0f, 0.0f));
    ASSERT_TRUE(StepOnce(sim));
    sim.SetSimulatorParameters(90.0f, 60.0f);
    ASSERT_TRUE(StepOnce(sim));
    FlightData f = link.Flight();
    EXPECT_EQ(f.track, 90.0f);
    EXPECT_EQ(f.groundSpeed, 60.0f);
    EXPECT_NEAR(f.longitude, 1.0f / 1800.0f, 1e-5);
    ASSERT_TRUE(sim.StopAndWait(2000));
}

TEST_F(SimulatorThreadTest, StopEndsTheThreadWithinOneStep) {
    InstrumentLink link([](const std::string&) { return nullptr; });
    Simulator sim(link);
    std::atomic<int> sends{0};
    sim.SetNotifier([&](platform::MessageId, platform::WParam, platform::LParam) { ++sends; });
    ASSERT_TRUE(sim.StartSimulator(0.0f, 0.0f));
    sim.StopSimulator();
    // No program time passes: the stop alone ends it.
    ASSERT_TRUE(sim.StopAndWait(0) || sim.StopAndWait(Simulator::kStepMs));
    EXPECT_EQ(sends.load(), 0);
    // And it starts again.
    ASSERT_TRUE(sim.StartSimulator(1.0f, 1.0f));
    ASSERT_TRUE(StepOnce(sim));
    ASSERT_TRUE(sim.StopAndWait(2000));
    EXPECT_EQ(sends.load(), 1);
}

TEST_F(SimulatorThreadTest, RestartServesTheSendTheOldThreadIsWaitingIn) {
    // A real main window: the thread's new-data message is a send that only
    // this (the user-interface) thread can complete.
    int newData = 0;
    platform::WindowOptions options;
    options.display = platform::Display::Headless;
    ASSERT_TRUE(platform::OpenMainWindow(options, [&](platform::WindowHandle, platform::MessageId id,
                                                      platform::WParam, platform::LParam) {
        if (id == platform::kMsgNewData) ++newData;
        return platform::LResult{0};
    }));
    InstrumentLink link([](const std::string&) { return nullptr; });
    {
        Simulator sim(link);
        ASSERT_TRUE(sim.StartSimulator(0.0f, 0.0f));
        ASSERT_TRUE(StepOnce(sim));  // now blocked in its send: nothing pumps
        sim.StopSimulator();
        ASSERT_TRUE(sim.StartSimulator(1.0f, 1.0f));
        EXPECT_EQ(newData, 1) << "the old thread's send was served";
        EXPECT_EQ(link.Flight().latitude, 1.0f) << "and it took no step after the stop";
        ASSERT_TRUE(sim.StopAndWait(2000));
    }
    platform::CloseMainWindow();
}

}  // namespace
