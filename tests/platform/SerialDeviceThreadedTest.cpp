#include <gtest/gtest.h>

#include <atomic>

#include "platform/Clock.h"
#include "platform/SerialDevice.h"
#include "platform/Thread.h"
#include "tests/support/Pty.h"

namespace {

// Read time-outs run on the program clock, so link tests on a manual clock
// decide when a silent line times out.
struct ManualClockSerial : testsupport::PtyFixture {
    platform::ManualClock clock;
    void SetUp() override {
        PtyFixture::SetUp();
        platform::InstallClock(&clock);
    }
    void TearDown() override { platform::InstallClock(nullptr); }
};

TEST_F(ManualClockSerial, ASilentReadEndsWhenProgramTimeReachesItsTimeOut) {
    auto device = platform::OpenSerialDevice(PortPath());
    ASSERT_TRUE(device);
    std::atomic<bool> done{false};
    platform::SerialTransfer result;
    platform::Thread reader;
    ASSERT_TRUE(reader.Start([&] {
        char buf[4];
        result = device->Read(buf, sizeof buf, 5000);
        done = true;
    }));
    // Real time passes, program time does not: the read keeps waiting.
    pty.ReadUntilQuiet(60, 60);
    EXPECT_FALSE(done.load());
    clock.AdvanceMs(4999);
    pty.ReadUntilQuiet(30, 30);
    EXPECT_FALSE(done.load());
    clock.AdvanceMs(1);
    reader.Join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(result.status, platform::SerialStatus::TimedOut);
    EXPECT_EQ(result.count, 0u);
}

TEST_F(ManualClockSerial, DataEndsAReadWithoutAnyClockAdvance) {
    auto device = platform::OpenSerialDevice(PortPath());
    ASSERT_TRUE(device);
    platform::SerialTransfer result;
    platform::Thread reader;
    char buf[3];
    ASSERT_TRUE(reader.Start([&] { result = device->Read(buf, sizeof buf, 5000); }));
    Feed("abc");
    reader.Join();
    EXPECT_EQ(result.status, platform::SerialStatus::Ok);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

}  // namespace
