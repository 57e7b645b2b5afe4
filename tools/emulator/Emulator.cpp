#include "tools/emulator/Emulator.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/TerminalSpeed.h"

namespace emulator {

Emulator::Emulator(DeviceOptions options) : device_(options), paceLine_(options.paceLine) {}

Emulator::~Emulator() { Stop(); }

bool Emulator::Start(const std::string& linkPath) {
    if (!pty_.Open(linkPath)) return false;
    stop_ = false;
    return thread_.Start([this] { Run(); }, platform::ThreadPriority::Normal, "emulator");
}

void Emulator::Stop() {
    stop_ = true;
    if (thread_.Joinable()) thread_.Join();
    pty_.Close();
}

bool Emulator::WaitForProgram(int realMs) {
    return pty_.WaitForPeer(platform::PeerState::Open, realMs) == platform::PeerState::Open;
}

void Emulator::SetFaults(const Faults& faults) {
    std::lock_guard lock(mutex_);
    device_.SetFaults(faults);
}

DeviceMemory Emulator::Memory() const {
    std::lock_guard lock(mutex_);
    return device_.Memory();
}

std::string Emulator::Describe() const {
    std::lock_guard lock(mutex_);
    return DescribeMemory(device_.Memory());
}

int Emulator::DeviceBaud() const {
    std::lock_guard lock(mutex_);
    return device_.Baud();
}

void Emulator::Run() {
    uint8_t buffer[1024];
    std::string pending;     // answered, not yet on the line
    int64_t lineFreeMs = 0;  // when a paced line has sent everything before `pending`
    int64_t sendAtMs = 0;    // when the last byte of `pending` would reach the program
    while (!stop_) {
        long n = pty_.Read(buffer, sizeof buffer, 2);
        if (n < 0) {
            // Nobody holds the port: nothing is heard and nothing is sent.
            pending.clear();
            pty_.WaitForPeer(platform::PeerState::Open, 20);
            continue;
        }
        const int portBaud = platform::TerminalBaudRate(pty_.MasterFd());
        std::string out;
        {
            std::lock_guard lock(mutex_);
            if (n > 0) device_.Receive(buffer, static_cast<int>(n), portBaud);
            device_.Tick(platform::MonotonicMs());
            out = device_.TakeOutput(portBaud);
        }
        bytesReceived_ += n;
        const int64_t now = platform::MonotonicMs();
        if (!out.empty()) {
            // A pseudo-terminal moves bytes at once; a paced line takes ten
            // bit times for each, and the answer is complete only after the
            // last. The device keeps hearing the program meanwhile.
            if (paceLine_ && portBaud > 0) {
                sendAtMs = std::max({sendAtMs, lineFreeMs, now}) + static_cast<int64_t>(out.size()) * 10000 / portBaud;
            }
            pending += out;
        }
        if (pending.empty() || (paceLine_ && now < sendAtMs)) continue;
        if (pty_.Write(pending, 200)) bytesSent_ += static_cast<long>(pending.size());
        lineFreeMs = sendAtMs;
        pending.clear();
    }
}

}  // namespace emulator
