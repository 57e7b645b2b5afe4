#pragma once
// A GPS-NAV's flight list and the transfer of one flight, with the records
// that make up its log image, over the instrument link's port (the caller
// holds the port: the listener is stopped).
#include <vector>

#include "logger/BlockMode.h"
#include "logger/LogImage.h"
#include "logger/NibbleRecords.h"

class SerialPort;

// Progress kind after the log: the waypoints are read next.
inline constexpr int kProgressWaypoints = 97;

// "b 129": the list's length and check byte in a short frame, then the list
// itself after "b"; up to 3 attempts. Empty when the logger has none or
// cannot be reached.
std::vector<GpsNavListEntry> ReadGpsNavFlightList(SerialPort& port);

// The pilot record the transfer dialog shows ("x" after breaks and upload
// mode without "p"). False when it could not be read.
[[nodiscard]] bool ReadPilotPayload(SerialPort& port, std::vector<uint8_t>& payload);

enum class GpsNavTransferResult { Done = 0, RecordFailed = 2, NoLog = 5, Cancelled = 6 };

// Reads data set `dataSet` (1 = the list's first flight) with the pilot
// record, waypoint layout, declaration, signature record, status and the
// waypoint set into `image`. Progress as BlockMode reports it, plus 97
// before the waypoints and 98 on failure.
GpsNavTransferResult TransferGpsNavLog(SerialPort& port, int dataSet, LogImage& image, const BlockProgress& progress,
                                       platform::AutoResetEvent* cancel);
