#pragma once
// A serial device on the host: raw 8N1, no flow control, exclusive. Every
// wait is bounded by a total time-out in program milliseconds (see Clock.h),
// so a silent or stalled peer never blocks a caller for longer than asked.
// The interface is abstract so that tests can put a scripted or failing
// device behind the serial port.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class SerialStatus {
    Ok,        // every byte asked for was transferred
    TimedOut,  // the total time-out ended the transfer; `count` says how far it got
    Gone,      // the device went away (unplugged, peer closed): reopen it
    Failed,    // any other error
};

struct SerialTransfer {
    size_t count = 0;
    SerialStatus status = SerialStatus::Ok;
};

// DTR and RTS and the break state are not available on every device (a
// pseudo-terminal has none): NotSupported is no error for the callers.
enum class LineResult { Done, NotSupported, Failed };
enum class ModemLine { Dtr, Rts };

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Waits until `max` bytes arrived or `timeoutMs` passed (0: takes only
    // what is already there). Bytes that arrived are always returned, even
    // with TimedOut or Gone.
    virtual SerialTransfer Read(void* buffer, size_t max, int64_t timeoutMs) = 0;
    virtual SerialTransfer Write(const void* data, size_t size, int64_t timeoutMs) = 0;
    // Received bytes waiting to be read; -1 on failure.
    virtual int BytesWaiting() = 0;
    // Discards both the receive and the transmit buffers.
    virtual bool Purge() = 0;
    // Waits until the transmit buffer has been sent, at most `timeoutMs`.
    virtual bool Drain(int64_t timeoutMs) = 0;
    virtual bool SetBaudRate(int baud) = 0;
    virtual LineResult SetLine(ModemLine line, bool on) = 0;
    virtual LineResult SetBreak(bool on) = 0;
    // Suspends or resumes transmission as if XOFF or XON had been received.
    virtual LineResult SetTransmitStopped(bool stopped) = 0;
    // True once the device was seen going away.
    virtual bool Gone() const = 0;
};

enum class SerialOpenError { None, NotFound, Busy, NotATerminal, Failed };

// Opens a host device (for example /dev/ttyUSB0) for reading and writing,
// exclusively (a second opener gets Busy), raw 8N1 with no flow control and
// with its speed unchanged. nullptr on failure, with the reason in `error`.
std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& hostPath, SerialOpenError* error = nullptr);

// The speeds a port can be set to: 1200 to 230400 baud, standard steps.
bool IsSupportedBaudRate(int baud);

}  // namespace platform
