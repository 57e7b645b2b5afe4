// The listener on a receiver that never says anything, on the manual clock:
// the timings of the connection states and the probes it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/InstrumentLink.h"
#include "platform/Clock.h"
#include "platform/Event.h"

namespace {

// What the silent device saw, shared with the test.
struct Wire {
    std::mutex mutex;
    std::string written;          // every byte, with "<B>" marks at speed changes
    std::vector<int> speeds;
    void Note(const std::string& s) {
        std::lock_guard lock(mutex);
        written += s;
    }
    std::string Written() {
        std::lock_guard lock(mutex);
        return written;
    }
};

class SilentDevice final : public platform::SerialDevice {
public:
    explicit SilentDevice(Wire& wire) : wire_(wire) {}
    platform::SerialTransfer Read(void*, size_t, int64_t timeoutMs) override {
        platform::AutoResetEvent never;
        never.Wait(timeoutMs);  // on the program clock
        return {0, platform::SerialStatus::TimedOut};
    }
    platform::SerialTransfer Write(const void* d, size_t size, int64_t) override {
        wire_.Note(std::string(static_cast<const char*>(d), size));
        return {size, platform::SerialStatus::Ok};
    }
    int BytesWaiting() override { return 0; }
    bool Purge() override { return true; }
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int baud) override {
        wire_.Note("<" + std::to_string(baud) + ">");
        return true;
    }
    platform::LineResult SetLine(platform::ModemLine, bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetBreak(bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetTransmitStopped(bool) override { return platform::LineResult::NotSupported; }
    bool Gone() const override { return false; }

private:
    Wire& wire_;
};

struct Notice {
    int64_t atMs;
    FixStatus status;
};

TEST(InstrumentLinkSilence, OffAfterThreeEmptyReadsThenProbesAtTheShortTimeOut) {
    platform::ManualClock clock;
    platform::InstallClock(&clock);
    Wire wire;
    std::mutex mutex;
    std::vector<Notice> notices;
    {
        InstrumentLink link([&](const std::string&) { return std::make_unique<SilentDevice>(wire); });
        link.state.mode = LinkMode::NmeaOnly;
        link.SetNotifier([&](platform::MessageId, platform::WParam, platform::LParam) {
            const FixStatus status = link.Flight().fixStatus;
            std::lock_guard lock(mutex);
            notices.push_back({platform::MonotonicMs(), status});
        });
        ASSERT_EQ(link.Init(platform::kMainWindow, "COM1:"), 0);
        ASSERT_TRUE(link.Listen(true));
        // The clock stands still until the listener has announced itself, so
        // a slow thread start on a busy machine does not move the timings.
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (!notices.empty()) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Program time moves in 2 ms steps, each after a short real pause in
        // which the listener catches up (the manual clock wakes waiters
        // within a millisecond).
        auto step = [&] {
            clock.AdvanceMs(2);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        };
        while (platform::MonotonicMs() < 14000) step();
        link.Listen(false);
        while (!link.WaitStopped(0) && platform::MonotonicMs() < 30000) step();
    }
    platform::InstallClock(nullptr);

    std::lock_guard lock(mutex);
    ASSERT_GE(notices.size(), 3u);
    EXPECT_EQ(notices[0].status, FixStatus::Connecting);
    EXPECT_LE(notices[0].atMs, 10);
    // Two 5 s reads, a probe of three 244 ms attempts, a 200 ms read: 10.9 s.
    EXPECT_EQ(notices[1].status, FixStatus::NoData);
    EXPECT_GE(notices[1].atMs, 10900);
    EXPECT_LE(notices[1].atMs, 11400);
    EXPECT_EQ(notices[2].status, FixStatus::NoData);
    const int64_t gap = notices[2].atMs - notices[1].atMs;
    EXPECT_GE(gap, 1000) << "a 200 ms read, the baud reset and the break probe";
    EXPECT_LE(gap, 1500);

    const std::string w = wire.Written();
    EXPECT_EQ(w.rfind("<4800>", 0), 0u) << "opened at the configured rate";
    const size_t reset = w.find("<57600>\x03\x1B<4800>");
    ASSERT_NE(reset, std::string::npos) << "the baud-reset probe";
    EXPECT_NE(w.find("\x03\x03\x03\x03"), std::string::npos) << "the command-mode probe";
    EXPECT_LT(w.find("\x03\x03\x03\x03"), reset) << "the probe starts at the second empty read";
}

}  // namespace
