#pragma once
// The Cambridge command-mode primitives that the instrument link itself needs
// (to wake, probe and resume an instrument) and that the logger's protocol
// builds on. They work on a SerialPort that nobody else reads meanwhile.
#include <cstdint>
#include <string_view>

class SerialPort;

inline constexpr int kBreakReplyLength = 22;
// Room for the longest reply: a long frame of 2048 bytes, a block of 1026.
inline constexpr int kWireReplyCapacity = 2100;

struct WireReply {
    uint8_t bytes[kWireReplyCapacity];
    int count = 0;
};

// Clears the port's errors and discards its buffers, writes `command`,
// sleeps `delayMs` when not 0, then reads `expected` bytes within the port's
// read time-out. True when at least that many came (an expectation of 0
// succeeds once written). The bytes land in `reply` when given.
[[nodiscard]] bool SendAndExpect(SerialPort& port, std::string_view command, int expected, int delayMs,
                                 WireReply* reply = nullptr);
// n bytes of 0x03, expecting the 22-byte attention answer; up to 3 attempts.
[[nodiscard]] bool SendBreaks(SerialPort& port, int n);
// Live-command mode: a break, then "pnp\r\n" expecting nothing.
[[nodiscard]] bool EnterPnpMode(SerialPort& port);
// The "Log" exchange that starts a GPS-NAV's sentence output (see the .cpp
// for its retries and the 40-second rule). True when "Log" was answered.
bool StartLogOutput(SerialPort& port);
// Ends any block mode a logger may be stuck in: 0x03 0x1B at 57600 baud, and
// the port back at 4800.
void SendBaudResetProbe(SerialPort& port);
