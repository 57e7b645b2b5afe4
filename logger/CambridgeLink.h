#pragma once
// A connection to a Cambridge logger over a port borrowed from the
// instrument link for the time of a transfer: baud negotiation and the
// CAI-302 flight-log download run on it. The program keeps two for its whole
// run, one for the baud rate and one for the download.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/CambridgeWire.h"

class SerialPort;

struct CaiFlightEntry {
    int year = 0, month = 0, day = 0;  // full year
    int startHour = 0, startMinute = 0, startSecond = 0;
    int endHour = 0, endMinute = 0, endSecond = 0;
    std::string name;      // the logger's 24-character name
    std::string fileName;  // the IGC short file name
};

inline constexpr int kMaxCaiFlights = 64;
inline constexpr int kStatusPayloadLength = 38;
inline constexpr int kUnknownLoggerType = 7;

class CambridgeLink {
public:
    CambridgeLink() = default;
    virtual ~CambridgeLink() = default;
    CambridgeLink(const CambridgeLink&) = delete;
    CambridgeLink& operator=(const CambridgeLink&) = delete;

    void SetPort(SerialPort* port) { port_ = port; }
    SerialPort* Port() const { return port_; }

    // Like SendAndExpect, but a short write fails at once and the read
    // follows a fixed 30 ms pause; up to 3 attempts, 10 ms apart.
    [[nodiscard]] bool Exchange(std::string_view command, int expected, WireReply* reply = nullptr);
    // n bytes of 0x03 expecting 22 bytes, one Exchange.
    [[nodiscard]] bool TestConnection(int n);
    // A break and "upl 1"; tells the pilot when the logger cannot be reached.
    [[nodiscard]] bool ConnectUploadMode();
    // "w": the status record, copied into status(); refuses without a port.
    [[nodiscard]] bool QueryStatus();

    // The first rate of 4800, 57600, 19200, 115200, 9600, 38400, 300, 600,
    // 1200, 2400 at which the logger answers; -1 when none.
    int FindLoggerBaud();
    // Tells the logger to change to `baud` and follows it; true when it
    // answers at the new rate.
    [[nodiscard]] bool SetLoggerBaud(int baud);
    // Finds the logger (trying `guess` first) and moves it to `wanted`: the
    // rate at which it was found, or 0 when the change failed.
    int ConnectAtBaud(int wanted, int guess);

    const std::array<uint8_t, kStatusPayloadLength>& Status() const { return status_; }

    // Filled by the status query and the flight directory (download code).
    int loggerType = kUnknownLoggerType;
    std::string loggerId;       // three characters, type-3 loggers only
    std::string serialNumber;   // six characters
    int flightCount = 0;
    std::array<CaiFlightEntry, kMaxCaiFlights> flights{};
    int blockNumber = 0;

private:
    bool TestAtBaud(int baud);

    SerialPort* port_ = nullptr;
    std::array<uint8_t, kStatusPayloadLength> status_{};
};
