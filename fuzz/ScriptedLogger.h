#pragma once
// Shared by the fuzz targets that play a logger: a serial device that answers
// every read with the next bytes of the input (and times out once they are
// used up), and a clock on which every wait ends at once, so the protocol's
// pauses and time-outs cost nothing.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "link/SerialPort.h"
#include "platform/Clock.h"
#include "platform/SerialDevice.h"

namespace fuzzing {

class InstantClock final : public platform::Clock {
public:
    int64_t MonotonicMs() const override { return now_; }
    int64_t UtcEpochMs() const override { return 1'700'000'000'000 + now_; }
    int LocalOffsetSeconds() const override { return 0; }
    bool WaitUntil(std::condition_variable&, std::unique_lock<std::mutex>&, int64_t deadlineMs,
                   const std::function<bool()>& ready) override {
        if (ready()) return true;
        now_ = std::max(now_, deadlineMs);
        return ready();
    }

private:
    int64_t now_ = 0;  // one thread only
};

class ScriptedDevice final : public platform::SerialDevice {
public:
    ScriptedDevice(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    platform::SerialTransfer Read(void* buffer, size_t max, int64_t) override {
        const size_t n = std::min(max, size_ - at_);
        if (n > 0) std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return {n, n == max ? platform::SerialStatus::Ok : platform::SerialStatus::TimedOut};
    }
    platform::SerialTransfer Write(const void*, size_t size, int64_t) override {
        return {size, platform::SerialStatus::Ok};
    }
    int BytesWaiting() override { return static_cast<int>(std::min<size_t>(size_ - at_, 4096)); }
    bool Purge() override { return true; }  // the logger's answer is still to come
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int) override { return true; }
    platform::LineResult SetLine(platform::ModemLine, bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetBreak(bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetTransmitStopped(bool) override { return platform::LineResult::NotSupported; }
    bool Gone() const override { return false; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A port opened on the input's bytes.
inline std::unique_ptr<SerialPort> PortOn(const uint8_t* data, size_t size) {
    auto port = std::make_unique<SerialPort>(
        [data, size](const std::string&) { return std::make_unique<ScriptedDevice>(data, size); });
    (void)port->Open("COM1:", 4800, 200);
    return port;
}

inline void InstallInstantClock() {
    static InstantClock clock;
    static bool installed = (platform::InstallClock(&clock), true);
    (void)installed;
}

}  // namespace fuzzing
