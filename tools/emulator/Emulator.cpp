#include "tools/emulator/Emulator.h"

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
    while (!stop_) {
        long n = pty_.Read(buffer, sizeof buffer, 2);
        if (n < 0) {
            // Nobody holds the port: nothing is heard and nothing is sent.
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
        if (!out.empty() && pty_.Write(out, 200)) {
            bytesSent_ += static_cast<long>(out.size());
            // A pseudo-terminal moves bytes at once; a serial line takes ten
            // bit times for each.
            if (paceLine_ && portBaud > 0) platform::SleepMs(static_cast<int64_t>(out.size()) * 10000 / portBaud);
        }
    }
}

}  // namespace emulator
