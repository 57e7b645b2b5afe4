// The listener on a receiver whose fixes arrive several to a read, as they
// do from an adapter that buffers or on a machine too busy to read each line
// as it comes: every fix still gets its own new-data cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/InstrumentLink.h"
#include "link/NmeaNumbers.h"
#include "platform/Clock.h"
#include "platform/Event.h"

namespace {

// Hands out `text` in reads as large as asked for, then stays silent.
class BurstDevice final : public platform::SerialDevice {
public:
    explicit BurstDevice(std::string text) : text_(std::move(text)) {}
    platform::SerialTransfer Read(void* d, size_t size, int64_t timeoutMs) override {
        const size_t n = std::min(size, text_.size() - sent_);
        if (n == 0) {
            platform::AutoResetEvent never;
            never.Wait(timeoutMs);  // on the program clock
            return {0, platform::SerialStatus::TimedOut};
        }
        text_.copy(static_cast<char*>(d), n, sent_);
        sent_ += n;
        return {n, platform::SerialStatus::Ok};
    }
    platform::SerialTransfer Write(const void*, size_t size, int64_t) override {
        return {size, platform::SerialStatus::Ok};
    }
    int BytesWaiting() override { return static_cast<int>(text_.size() - sent_); }
    bool Purge() override { return true; }
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int) override { return true; }
    platform::LineResult SetLine(platform::ModemLine, bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetBreak(bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetTransmitStopped(bool) override { return platform::LineResult::NotSupported; }
    bool Gone() const override { return false; }

private:
    std::string text_;
    size_t sent_ = 0;
};

TEST(InstrumentLinkBurst, EveryFixOfOneReadGetsItsOwnCycle) {
    // Four fixes a second apart: the listener reads the first byte, then the
    // rest at once.
    std::string burst;
    for (int i = 0; i < 4; ++i) {
        std::string rmc = "$GPRMC,12000" + std::to_string(i) + ",A,4847.790,N,00748.840,E,010.0,090.0,130626,,";
        AppendChecksum(rmc);
        burst += rmc;
    }

    platform::ManualClock clock;
    platform::InstallClock(&clock);
    std::mutex mutex;
    std::vector<int> seconds;
    {
        InstrumentLink link([&](const std::string&) { return std::make_unique<BurstDevice>(burst); });
        link.state.mode = LinkMode::NmeaOnly;
        link.SetNotifier([&](platform::MessageId, platform::WParam bytes, platform::LParam) {
            if (bytes == 0) return;
            const FlightData d = link.Flight();
            std::lock_guard lock(mutex);
            seconds.push_back(d.utc.second);
        });
        ASSERT_EQ(link.Init(platform::kMainWindow, "COM1:"), 0);
        ASSERT_TRUE(link.Listen(true));
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (seconds.size() >= 4) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        link.Listen(false);
        while (!link.WaitStopped(0) && platform::MonotonicMs() < 30000) {
            clock.AdvanceMs(2);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    platform::InstallClock(nullptr);

    std::lock_guard lock(mutex);
    EXPECT_EQ(seconds, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
