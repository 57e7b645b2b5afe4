#pragma once
// Shared by the link and logger tests: a device emulator on a pseudo-terminal
// with the program's serial port opened on it, under a sped-up clock whose
// time of day a test can also move on.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "link/SerialPort.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "tools/emulator/Emulator.h"

// A SystemClock running `scale` times fast, whose wall clock can jump ahead.
class JumpingClock final : public platform::Clock {
public:
    explicit JumpingClock(double scale) : system_(scale) {}
    int64_t MonotonicMs() const override { return system_.MonotonicMs(); }
    int64_t UtcEpochMs() const override { return system_.UtcEpochMs() + jumpMs_.load(); }
    int LocalOffsetSeconds() const override { return 0; }
    bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int64_t deadlineMs,
                   const std::function<bool()>& ready) override {
        return system_.WaitUntil(cv, lock, deadlineMs, ready);
    }
    void JumpWallClock(int64_t ms) { jumpMs_ += ms; }
    double Scale() const { return system_.Scale(); }

private:
    platform::SystemClock system_;
    std::atomic<int64_t> jumpMs_{0};
};

struct PromptLog {
    std::mutex mutex;
    std::vector<std::string> lines;  // "text / title"
    void Add(const std::string& s) {
        std::lock_guard lock(mutex);
        lines.push_back(s);
    }
    std::vector<std::string> Copy() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

class EmulatorFixture : public ::testing::Test {
protected:
    // Program time runs ten times as fast: the 5000 ms read time-out is half
    // a second, generous for answers on a busy machine; tests that expect
    // silence set a shorter one.
    static constexpr double kScale = 10.0;

    void SetUp() override {
        platform::InstallClock(&clock);
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            prompts.Add(text + " / " + title);
            return platform::kAnswerOk;
        });
    }
    void TearDown() override {
        port.Close();
        if (device) device->Stop();
        platform::InstallPromptHandler({});
        platform::InstallClock(nullptr);
    }

    void StartDevice(emulator::DeviceOptions options, int readTimeoutMs = 5000) {
        device = std::make_unique<emulator::Emulator>(options);
        ASSERT_TRUE(device->Start());
        ASSERT_TRUE(port.Open(device->PortPath(), 4800, readTimeoutMs));
        ASSERT_TRUE(device->WaitForProgram(2000));
    }

    static emulator::DeviceOptions Logger(emulator::DeviceKind kind) {
        emulator::DeviceOptions o;
        o.kind = kind;
        o.rateHz = 0;  // command-mode tests: no sentence output in between
        return o;
    }

    // The emulator takes what it was sent on its own thread: on a busy
    // machine the last bytes may still be on their way when the host is done.
    // Polls for up to about three seconds of real time.
    static bool Eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            platform::SleepMs(static_cast<int64_t>(10 * kScale));
        }
        return done();
    }

    int Count(const std::string& received) {
        int n = 0;
        for (const std::string& r : device->Memory().received) n += r == received;
        return n;
    }

    JumpingClock clock{kScale};
    PromptLog prompts;
    std::unique_ptr<emulator::Emulator> device;
    SerialPort port;
};
