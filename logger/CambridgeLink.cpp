/*
 * Drives a Cambridge logger through a borrowed SerialPort pointer, with Exchange as the single
 * write-and-read step that all other methods build on. Baud handling runs in a fixed order:
 * FindLoggerBaud tries rates until one answers, SetLoggerBaud sends "bau" and moves the port after
 * it, and ConnectAtBaud runs both. Each public method answers false, -1 or 0 when no port is set,
 * either through its own test or through Exchange.
 */
#include "logger/CambridgeLink.h"

#include <string>

#include "link/SerialPort.h"
#include "logger/CambridgeFrames.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

bool CambridgeLink::Exchange(std::string_view command, int expected, WireReply* reply) {
    if (!port_) return false;
    WireReply local;
    // Without a caller's reply, the bytes land in a local and are dropped.
    WireReply& r = reply ? *reply : local;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) platform::SleepMs(10);
        // The count is reset on each attempt, so a partial read from an earlier try cannot pass.
        r.count = 0;
        (void)port_->BytesWaiting();
        // Pending input is discarded before each write, so the read sees only this command's
        // answer.
        port_->Purge();
        // A failed write ends the call without a retry.
        if (!port_->Write(command.data(), command.size())) return false;
        platform::SleepMs(30);
        // When nothing is expected, the first successful write is enough.
        if (expected <= 0) return true;
        size_t got = 0;
        const int wanted = expected < kWireReplyCapacity ? expected : kWireReplyCapacity;
        if (port_->Read(r.bytes, static_cast<size_t>(wanted), got)) r.count = static_cast<int>(got);
        if (r.count >= expected) return true;
    }
    return false;
}

bool CambridgeLink::TestConnection(int n) {
    // An n below 1 still sends one 0x03 byte.
    return Exchange(std::string(static_cast<size_t>(n < 1 ? 1 : n), '\x03'), kBreakReplyLength);
}

bool CambridgeLink::ConnectUploadMode() {
    if (!TestConnection(4)) {
        platform::ShowPrompt("Failed to connect.", "Error, check connections");
        return false;
    }
    // Each of the two tries sends one more 0x03 byte, ignoring its answer, and then "upl 1". The
    // tries are 3 seconds apart.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) platform::SleepMs(3000);
        (void)TestConnection(1);
        if (Exchange("upl 1\r", 25)) return true;
    }
    platform::ShowPrompt("Failed upload mode.", "Error");
    return false;
}

bool CambridgeLink::QueryStatus() {
    if (!port_) {
        platform::ShowPrompt("You have to set the comm port before calling this.", "Error");
        return false;
    }
    WireReply reply;
    if (!Exchange("w\r", 41, &reply) || !CheckShortReply(reply.bytes, 41, "w\r", 1)) return false;
    // The 38 payload bytes follow the 3-byte frame header: bytes 3 to 40 of the 41.
    for (int i = 0; i < kStatusPayloadLength; ++i) status_[static_cast<size_t>(i)] = reply.bytes[3 + i];
    return true;
}

bool CambridgeLink::TestAtBaud(int baud) {
    // A rate the port cannot be set to cannot be tried.
    return port_->SetBaudRate(baud) && TestConnection(1);
}

int CambridgeLink::FindLoggerBaud() {
    if (!port_) return -1;
    static constexpr int kOrder[] = {4800, 57600, 19200, 115200, 9600, 38400, 300, 600, 1200, 2400};
    for (int baud : kOrder) {
        if (TestAtBaud(baud)) return baud;
    }
    return -1;
}

bool CambridgeLink::SetLoggerBaud(int baud) {
    if (!port_) return false;
    // A rate outside the table sends code 255; for example, 14400 gives "bau 255\r".
    const std::string command = "bau " + std::to_string(BaudCode(baud)) + "\r";
    for (int attempt = 0; attempt < 3; ++attempt) {
        (void)Exchange(command, 1);  // the answer is not checked
        platform::SleepMs(100);
        // If the port cannot take the rate, the attempt is used up and the command is sent again.
        if (!port_->SetBaudRate(baud)) continue;
        // Both tests run even when the first one passes, and either answering is enough.
        bool first = TestConnection(1);
        bool second = TestConnection(1);
        if (first || second) return true;
    }
    return false;
}

int CambridgeLink::ConnectAtBaud(int wanted, int guess) {
    if (!port_) return 0;
    // When the guess fails, the full search starts again from 4800 and may test the guess a second
    // time.
    int found = TestAtBaud(guess) ? guess : FindLoggerBaud();
    // A logger that answers at no rate cannot be moved to another.
    if (found < 0) return 0;
    // The found rate is returned, not the wanted one. For example, a logger found at 4800 and
    // moved to 57600 gives 4800.
    return SetLoggerBaud(wanted) ? found : 0;
}
