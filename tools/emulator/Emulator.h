#pragma once
// The device emulator on a pseudo-terminal: a thread plays a Device on the
// master side while the program (or a test) opens the slave as its port.
// Tests start one in-process; `vantora emulate` runs one until stopped.
#include <atomic>
#include <mutex>
#include <string>

#include "platform/PseudoTerminal.h"
#include "platform/Thread.h"
#include "tools/emulator/Device.h"

namespace emulator {

class Emulator {
public:
    explicit Emulator(DeviceOptions options);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Opens the pseudo-terminal (with a symbolic link at `linkPath` when
    // given) and starts the device thread.
    [[nodiscard]] bool Start(const std::string& linkPath = {});
    void Stop();

    // The path the program opens as its serial port.
    const std::string& PortPath() const { return pty_.PortPath(); }
    // Waits up to `realMs` for the program to hold the port open.
    bool WaitForProgram(int realMs);

    // Changes the faults while running (for example: go silent now).
    void SetFaults(const Faults& faults);
    DeviceMemory Memory() const;
    std::string Describe() const;
    int DeviceBaud() const;
    // Bytes written to and read from the program so far.
    long BytesSent() const { return bytesSent_.load(); }
    long BytesReceived() const { return bytesReceived_.load(); }

private:
    void Run();

    platform::PseudoTerminal pty_;
    mutable std::mutex mutex_;
    Device device_;  // guarded by mutex_
    std::atomic<bool> stop_{false};
    std::atomic<long> bytesSent_{0};
    std::atomic<long> bytesReceived_{0};
    const bool paceLine_;
    platform::Thread thread_;
};

}  // namespace emulator
