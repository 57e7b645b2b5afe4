#pragma once
// The COM port through which the instrument link and the Cambridge protocol
// talk to the instrument: a named port ("COM1:".."COM9:") opened at a baud
// rate with fixed framing (8N1, binary), total read and write time-outs, and
// byte reads and writes. No protocol knowledge lives here.
//
// Reads and writes follow the device's COM semantics: a read waits until the
// buffer is full or its total time-out (2 ms a byte plus the constant) ends,
// and then succeeds with whatever arrived; a write succeeds only when every
// byte went out within 1 ms a byte plus its constant. Every time-out and
// pause is program time (platform/Clock.h): on a manual test clock a silent
// read ends, and SetBaudRate's 50 ms settle pause passes, only as the test
// advances the clock.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/SerialDevice.h"

// The extended functions of EscapeFunction, numbered as the device's COM API.
enum class EscapeCode : int {
    SetXoff = 1,
    SetXon = 2,
    SetRts = 3,
    ClrRts = 4,
    SetDtr = 5,
    ClrDtr = 6,
    SetBreak = 8,
    ClrBreak = 9,
};

struct CommTimeouts {
    long readInterval = 0;     // ms between bytes; 0: not used
    long readMultiplier = 0;   // ms per byte asked for
    long readConstant = 0;     // ms
    long writeMultiplier = 0;  // ms per byte written
    long writeConstant = 0;    // ms
};

enum class DtrControl { Enable, Disable };

class SerialPort {
public:
    // Opens the device for a port name; nullptr when it cannot be opened.
    using DeviceOpener = std::function<std::unique_ptr<platform::SerialDevice>(const std::string& portName)>;

    // Maps "COM1:".."COM9:" through platform/PortMap.h; a name starting with
    // '/' is taken as a host device path (tests, tools).
    SerialPort();
    explicit SerialPort(DeviceOpener opener);
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // The configured equipment type decides the DTR line: '2' (Zander) keeps
    // DTR off, every other type raises it. Takes effect at the next Open.
    void SetEquipmentType(char equipmentType);

    // Closes an open port first. False when the device cannot be opened (the
    // wrapper stays closed) or configured (the port stays open).
    [[nodiscard]] bool Open(const std::string& name, int baudRate, int readTimeoutMs);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }

    bool SetBaudRate(int baudRate);
    bool SetReadTimeout(int constantMs);
    bool SetWriteTimeout(int seconds);

    // True only when every byte was written; a count of 0 succeeds at once.
    [[nodiscard]] bool Write(const void* bytes, size_t count);
    // Up to maxCount bytes, returning when they came or the read time-out
    // ended; count is 0 when nothing arrived. A maximum of 0 succeeds at once.
    // False (count 0, after the time-out) once the device has gone away.
    [[nodiscard]] bool Read(void* buffer, size_t maxCount, size_t& count);
    // Received bytes waiting; 0 when closed or on an error.
    int BytesWaiting();
    // Discards both the receive and the transmit buffers.
    void Purge();
    // False when closed, or when the device has no such line (a pty has no DTR).
    bool EscapeFunction(EscapeCode code);
    // "RIT:..\nRTTM:..\nRTTC:..\nWTTM:..\nWTTC:.." or "Can't get timeouts" when closed.
    std::string DescribeTimeouts() const;

    // True once the device went away (unplugged, emulator ended) since the
    // last Open; any thread may ask. The link reopens the port to recover.
    bool DeviceGone() const { return gone_.load(std::memory_order_relaxed); }

    const std::string& PortName() const { return portName_; }
    int BaudRate() const { return baudRate_.load(std::memory_order_relaxed); }
    DtrControl Dtr() const { return dtr_; }
    const CommTimeouts& Timeouts() const { return timeouts_; }

private:
    void NoteStatus(platform::SerialStatus status);

    DeviceOpener opener_;
    std::unique_ptr<platform::SerialDevice> device_;
    std::string portName_;
    // Read by the screen and the settings while the listener changes them.
    std::atomic<int> baudRate_{4800};
    std::atomic<char> equipmentType_{'3'};
    DtrControl dtr_ = DtrControl::Enable;
    CommTimeouts timeouts_;
    std::atomic<bool> gone_{false};
};
