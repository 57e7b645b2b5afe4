#pragma once
// The records an emulated Cambridge logger answers with, built from its
// memory: sentences, reply payloads, data sets and the flight directory.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "tools/emulator/DeviceMemory.h"

namespace emulator {

// A sentence or reply body ("$GPRMC,..." or "!w,...") with "*HH\r\n" added.
std::string WithChecksum(const std::string& body);

struct LiveValues {
    double latitude = 47.5, longitude = 8.25;  // degrees
    double groundSpeedKnots = 52.0, trackDegrees = 45.0;
    int pressureAltitude = 1200;               // metres
};

// One sentence cycle: GPRMC, GPRMB, (PCAIC for a GPS-NAV,) PCAID.
std::string SentenceCycle(const LiveValues& v, const DeviceMemory& m, const platform::DateTime& utc, bool gpsNav);
std::string ReplyF(const LiveValues& v);
std::string ReplyH();
std::string ReplyW(const DeviceMemory& m, const LiveValues& v);
std::string ReplyG(const DeviceMemory& m);

// Payloads of the short frames.
std::string CountPayload(const DeviceMemory& m);     // "c": count, record length, first offset
std::string StatusPayload(bool gpsNav);              // "w": logger type 3 for a CAI-302
std::string PilotPayload(const DeviceMemory& m);     // "x"
std::string TaskTablePayload(const DeviceMemory& m); // "t": ten entries of nine numbers
std::string GpsNavDeclarationPayload(const DeviceMemory& m);  // "d" on a GPS-NAV
std::string CaiDeclarationReply(const DeviceMemory& m);       // the whole 321-byte "d" reply
std::string SignatureRecord();                      // payload of "b 128"

// GPS-NAV data sets read in block mode.
inline constexpr int kWaypointRecordLength = 43;
inline constexpr int kWaypointFirstOffset = 32;
std::string WaypointDataSet(const DeviceMemory& m);  // data set 130
std::string GpsNavFlightLog(int flight);             // data set 1.. (nibble records)
std::string GpsNavFlightList(int flights);           // the bytes after "b 129"

// CAI-302 flight directory and flights.
std::string CaiDirectoryGroupPayload(int group, int flights);
std::string CaiFlightText(int flight);  // IGC text of flight index i (0 newest)

}  // namespace emulator
