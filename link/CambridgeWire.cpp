#include "link/CambridgeWire.h"

#include <algorithm>
#include <string>

#include "link/SerialPort.h"
#include "platform/Clock.h"

bool SendAndExpect(SerialPort& port, std::string_view command, int expected, int delayMs, WireReply* reply) {
    WireReply local;
    WireReply& r = reply ? *reply : local;
    r.count = 0;
    (void)port.BytesWaiting();  // clears the error state
    port.Purge();
    if (!port.Write(command.data(), command.size())) return false;
    if (delayMs > 0) platform::SleepMs(delayMs);
    if (expected <= 0) return true;
    const int wanted = std::min(expected, kWireReplyCapacity);
    size_t got = 0;
    if (!port.Read(r.bytes, static_cast<size_t>(wanted), got)) return false;
    r.count = static_cast<int>(got);
    return r.count >= expected;
}

bool SendBreaks(SerialPort& port, int n) {
    const std::string breaks(static_cast<size_t>(std::clamp(n, 1, 16)), '\x03');
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SendAndExpect(port, breaks, kBreakReplyLength, 0)) return true;
    }
    return false;
}

bool EnterPnpMode(SerialPort& port) {
    if (!SendBreaks(port, 1)) return false;
    return SendAndExpect(port, "pnp\r\n", 0, 0);
}

// Up to 30 attempts of a break and "Log\r" (50 bytes answered) at a 2000 ms
// read time-out. A GPS-NAV still busy after 40 s is given one more break
// after each attempt, and abandoned as soon as that break goes unanswered.
bool StartLogOutput(SerialPort& port) {
    platform::SleepMs(200);
    (void)port.SetReadTimeout(2000);
    const int64_t start = platform::MonotonicMs();
    bool answered = false;
    for (int attempt = 0; attempt < 30 && !answered; ++attempt) {
        (void)SendBreaks(port, 1);
        answered = SendAndExpect(port, "Log\r", 50, 0);
        if (!answered && platform::MonotonicMs() - start > 40000 && !SendBreaks(port, 1)) break;
    }
    (void)port.SetReadTimeout(200);
    (void)SendBreaks(port, 1);
    platform::SleepMs(200);
    return answered;
}

void SendBaudResetProbe(SerialPort& port) {
    // Written without discarding the input: on a silent line that starts
    // talking again the bytes waiting are the first fix.
    static constexpr char kEndBlock[] = {0x03, 0x1B};
    (void)port.SetBaudRate(57600);
    (void)port.Write(kEndBlock, sizeof kEndBlock);
    (void)port.SetBaudRate(4800);
}
