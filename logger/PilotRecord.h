#pragma once
// A GPS-NAV's pilot record: read with "x", written as the "x," line.
//
// "x" reply payload:
//   0 units (0 nm ft kt, 1 km m m/s, 2 km ft kt, 3 mi ft kt)
//   2-3 logger identification (big-endian), 4 pilot name (24),
//   28 glider type (9), 37 glider identification (3), 41 datum (100 WGS-84),
//   42 approach radius, 43 arrival radius (hundreds of metres),
//   44 arrival fix interval, 45 en-route fix interval (coded), 46 user bytes (8)
#include <array>
#include <cstdint>
#include <string>

class SerialPort;

struct PilotRecord {
    int units = 0;
    int loggerId = 0;
    std::string pilotName;   // at most 24 characters
    std::string gliderType;  // at most 9
    std::string gliderId;    // at most 3
    int datum = 100;
    int approachRadius = 0;  // hundreds of metres
    int arrivalRadius = 0;
    int arrivalInterval = 0;  // seconds
    int enrouteInterval = 0;
    std::array<uint8_t, 8> user{};
};

// The logger keeps intervals in one byte: seconds up to 30 as they are, then
// steps of 5 s up to 180 s, then steps of 30 s. Seconds outside what a byte
// can hold are taken as the nearest that fits.
int EncodeFixInterval(int seconds);
int DecodeFixInterval(int code);

inline constexpr int kPilotPayloadLength = 106;
PilotRecord DecodePilotRecord(const uint8_t* payload);

// "x," units "," name(24) "," type(9) id(3) "," datum(3) "," approach ","
// arrival "," en-route code + 256 * arrival code "\r".
std::string PilotRecordLine(const PilotRecord& record);

// A break of 4, upload mode without "p", "x".
[[nodiscard]] bool ReadPilotRecord(SerialPort& port, PilotRecord& record);
// A break of 4, download mode and the line (no pauses).
[[nodiscard]] bool WritePilotRecord(SerialPort& port, const PilotRecord& record);
