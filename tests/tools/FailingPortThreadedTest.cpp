// Block mode on a port whose i-th read or write fails, for every i: the read
// always ends, never claims success it did not have, and leaves the port at
// 4800 baud.
#include <gtest/gtest.h>

#include "logger/BlockMode.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

// Passes everything to a real device except the i-th transfer (reads and
// writes counted together), which fails.
class FailingDevice final : public platform::SerialDevice {
public:
    FailingDevice(std::unique_ptr<platform::SerialDevice> inner, int failAt, std::atomic<int>& counter)
        : inner_(std::move(inner)), failAt_(failAt), counter_(counter) {}
    platform::SerialTransfer Read(void* b, size_t max, int64_t timeoutMs) override {
        if (counter_++ == failAt_) return {0, platform::SerialStatus::Failed};
        return inner_->Read(b, max, timeoutMs);
    }
    platform::SerialTransfer Write(const void* d, size_t size, int64_t timeoutMs) override {
        if (counter_++ == failAt_) return {0, platform::SerialStatus::Failed};
        return inner_->Write(d, size, timeoutMs);
    }
    int BytesWaiting() override { return inner_->BytesWaiting(); }
    bool Purge() override { return inner_->Purge(); }
    bool Drain(int64_t ms) override { return inner_->Drain(ms); }
    bool SetBaudRate(int baud) override { return inner_->SetBaudRate(baud); }
    platform::LineResult SetLine(platform::ModemLine l, bool on) override { return inner_->SetLine(l, on); }
    platform::LineResult SetBreak(bool on) override { return inner_->SetBreak(on); }
    platform::LineResult SetTransmitStopped(bool s) override { return inner_->SetTransmitStopped(s); }
    bool Gone() const override { return inner_->Gone(); }

private:
    std::unique_ptr<platform::SerialDevice> inner_;
    int failAt_;
    std::atomic<int>& counter_;
};

class FailingPort : public EmulatorFixture {};

TEST_F(FailingPort, EveryFailedTransferOfABlockReadLeavesThePortAt4800) {
    // A clean run counts the transfers.
    int transfers = 0;
    for (int failAt = -1; failAt < transfers; ++failAt) {
        auto options = Logger(emulator::DeviceKind::GpsNav);
        options.patternSetSize = 1500;
        emulator::Emulator logger(options);
        ASSERT_TRUE(logger.Start());
        std::atomic<int> counter{0};
        SerialPort failing([&](const std::string& name) -> std::unique_ptr<platform::SerialDevice> {
            auto inner = platform::OpenSerialDevice(name);
            if (!inner) return nullptr;
            return std::make_unique<FailingDevice>(std::move(inner), failAt, counter);
        });
        ASSERT_TRUE(failing.Open(logger.PortPath(), 4800, 1000));
        std::vector<uint8_t> data;
        const long result = ReadDataSet(failing, emulator::kPatternDataSet, data, nullptr, nullptr);
        if (failAt < 0) {
            ASSERT_EQ(result, 1500);
            transfers = counter.load();
            ASSERT_GT(transfers, 10);
        } else if (result == 1500) {
            // A failure the retries absorbed: the data must still be right.
            for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], emulator::PatternByte(i)) << failAt;
        } else {
            EXPECT_LE(result, 0) << "failing transfer " << failAt;
        }
        EXPECT_EQ(failing.BaudRate(), 4800) << "failing transfer " << failAt;
        failing.Close();
        logger.Stop();
    }
}

}  // namespace
